// The draw sequence's number revealed one character per press, kept across the settings
// window, design mode and a restart of the program until it stands whole.

#include "base/TumoCheck.h"
#include "model/TumoStatus.h"
#include "show/DrawScreen.h"
#include "show/DrawSequence.h"
#include "show/LevelScreen.h"
#include "show/NumberSource.h"
#include "show/SymbolCommands.h"
#include "show/WinnersOutput.h"

void DrawSequence::ResumePending(const std::optional<PendingNumber>& pending) {
    m_pending = pending;
}

GradeInfo* DrawSequence::ChooseLevel() {
    if (m_pending) {
        if (GradeInfo* level = PendingLevel()) {
            m_status.SetCurrentLevel(m_pending->level);
            return level;
        }
        // Its winner was taken back or cleared meanwhile: there is nothing left to reveal.
        m_pending.reset();
    }
    qint32 index = 0;
    return m_status.FindCurrentGrade(index);
}

// ---- a number revealed one character per press ----

GradeInfo* DrawSequence::PendingLevel() const {
    if (!m_pending || m_pending->level < 0 || m_pending->level >= m_status.LevelCount())
        return nullptr;
    GradeInfo& level = m_status.Level(m_pending->level);
    const int count = level.m_taken.Count();
    if (count <= 0 || level.m_taken.ValueAt(count - 1) != quint32(m_pending->index))
        return nullptr;
    return &level;
}

// The characters revealed so far stand again, in the order they came; false when there is no
// number to go on with here (it was taken back, or the pool no longer holds it).
bool DrawSequence::ResumeReveal() {
    if (!m_pending)
        return false;
    const LoNuInfo number = m_ports.numbers->ReadNumber(quint32(m_pending->index));
    if (PendingLevel() != CurGrade() || !number.IsValid() || Positions() <= 1) {
        m_pending.reset();
        return false;
    }
    m_curNumber = number;
    const int positions = Positions();
    // The pool's longest number may have changed meanwhile: as many characters stand as before.
    const int revealed = qMax(0, m_pending->positions - m_pending->remaining);
    m_pending->remaining = qBound(1, positions - revealed, positions);
    m_pending->positions = positions;
    for (int k = positions; k > m_pending->remaining; --k)
        StopCharacter(k);
    return true;
}

// One character of the number being revealed, k characters still to go.
void DrawSequence::StopCharacter(int k) {
    const int positions = Positions();
    const QList<int> frames = BuildFrames(m_curNumber.m_strNumber);
    TUMO_CHECK(k >= 1 && k <= positions && frames.size() == positions,
               "a character outside the number");
    // Slot 0 may be hidden on a level's last, short screen; the first visible slot is not.
    const int slot = m_status.m_nFirstSlot;
    if (CurGrade()->m_takeStyle.m_nDirection == LotteryTakeStyle::LeftToRight)
        m_ports.symbols->StopPosition(k - 1, slot, frames.at(positions - k));
    else
        m_ports.symbols->StopPosition(positions - k, slot, frames.at(k - 1));
}
