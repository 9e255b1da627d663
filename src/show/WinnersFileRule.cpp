#include "show/WinnersFileRule.h"

#include "model/TumoStatus.h"

qsizetype WinnersFileRule::ListedCount(const TumoStatus& status, qsizetype level,
                                       const std::optional<PendingNumber>& pending) {
    if (level < 0 || level >= status.LevelCount())
        return 0;
    const TakedNu& taken = status.Level(level).m_taken;
    const qsizetype count = taken.Count();
    // A pending record that no longer names the level's last entry (its winner was taken back
    // or cleared) hides nothing.
    const bool hidden = pending && pending->level == level && count > 0 &&
                        taken.ValueAt(count - 1) == quint32(pending->index);
    return hidden ? count - 1 : count;
}
