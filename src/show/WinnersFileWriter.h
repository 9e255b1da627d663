#pragma once

#include "model/PendingNumberFile.h"
#include "model/SUINT.h"
#include "show/WinnersFile.h"

#include <QList>

#include <optional>

class NumberSource;
class TumoStatus;

// The winners text file named by the automatic output option, from the levels' drawn lists and
// the pool's texts.
//
// The texts of the numbers drawn so far are kept, so that bringing the list up to date after a
// draw step reads only the numbers drawn since; the file itself is then made from a copy, on
// whatever thread writes it.
class WinnersFileWriter {
public:
    WinnersFileWriter(const TumoStatus& status, NumberSource& numbers);

    // What the file lists, cheap to take and to compare: its path, the generation of the pool's
    // texts, and each listed level's name and drawn list with how many of its entries are listed.
    // The drawn lists are shared with the levels', not copied.
    struct Listing {
        struct Level {
            QString name;
            QList<SUINT> drawn;
            qsizetype listed = 0;
            bool operator==(const Level&) const = default;
        };
        QString path;
        quint64 texts = 0;
        QList<Level> levels; // those with a winner listed, in the file's order
        bool operator==(const Listing&) const = default;
    };

    // The levels in the file's order (prize levels 1 to n, then the default level), each with its
    // winners in the order of drawing, by WinnersFileRule (a pending number left out): a copy
    // that stays as it is while the draw goes on.
    QList<WinnersLevel> Snapshot(const std::optional<PendingNumber>& pending = std::nullopt);
    // What Snapshot(pending) would list, without reading a text.
    Listing ListingOf(const std::optional<PendingNumber>& pending) const;
    // The file's path: the automatic output option made absolute.
    QString Path() const;
    // The pool may hold other texts now: every winner is read again, here and now.
    void Refresh();
    // Writes the file at once on this thread; false when it could not be written.
    bool WriteWinnersText();

    // Prize levels 1 to n in list order, then the default level, each in the order of drawing,
    // by WinnersFileRule.
    static QList<WinnerLine>
    CollectWinners(const TumoStatus& status, NumberSource& numbers,
                   const std::optional<PendingNumber>& pending = std::nullopt);

private:
    struct Cached {
        QList<quint32> drawn; // the pool indexes whose texts are kept, in order
        WinnersLevel texts;
    };

    void Update(qsizetype index);

    const TumoStatus& m_status;
    NumberSource& m_numbers;
    QList<Cached> m_cache; // by level index
    quint64 m_nTexts = 0;  // moves on whenever the pool's texts may have changed
};
