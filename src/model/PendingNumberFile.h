#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A number of a level that reveals one character per press, recorded with its first character
// and not yet shown whole: the program's own small file beside the settings files, so that a
// restart after a quit or a crash goes on with the same number rather than leave a winner the
// audience never saw. Written with the settings files of the draw step; empty once the number is
// whole.
struct PendingNumber {
    qint32 level = -1;    // list index of the level that drew it
    qint32 index = -1;    // its pool index, the last entry of that level's drawn list
    qint32 remaining = 0; // characters still to reveal, 1 to positions - 1
    qint32 positions = 0; // the number of symbol positions when it was drawn

    bool operator==(const PendingNumber&) const = default;
};

// A draw step whose numbers are recorded but were still coming to rest: the numbers standing on
// the screen then are the last `shown` entries of the level's drawn list, in the slots from
// firstSlot on; the step drew the last `step` of them.
struct PendingLanding {
    qint32 level = -1;    // list index of the level that drew them
    qint32 index = -1;    // pool index of the last of them, that level's last drawn entry
    qint32 shown = 0;     // numbers standing on the screen once it rests, 1 or more
    qint32 step = 0;      // of them, the ones the step drew, 1 to shown
    qint32 firstSlot = 0; // the screen slot of the first of them

    bool operator==(const PendingLanding&) const = default;
};

// Everything a restart must show before anything else happens.
struct PendingRecord {
    std::optional<PendingNumber> reveal;
    std::optional<PendingLanding> landing;

    bool operator==(const PendingRecord&) const = default;
};

class PendingNumberFile {
public:
    static QString FileName() { return QStringLiteral("PendingNumber.ini"); }
    static QString PathIn(const QString& folder);

    // The record in the folder; nothing when there is none or it does not read as one.
    static PendingRecord Read(const QString& folder);

    // Empty bytes when nothing is pending.
    static QByteArray Encode(const PendingRecord& record);
    // Someone else's bytes: anything but a sane record is no record. A file written before
    // landings were kept holds a reveal alone, and reads as one.
    static PendingRecord Decode(const QByteArray& bytes);

    static constexpr qint64 kMaxBytes = 4096;

private:
    static std::optional<PendingNumber> DecodeReveal(const QHash<QByteArray, qint32>& values);
    static std::optional<PendingLanding> DecodeLanding(const QHash<QByteArray, qint32>& values);
};
