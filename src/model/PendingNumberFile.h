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

class PendingNumberFile {
public:
    static QString FileName() { return QStringLiteral("PendingNumber.ini"); }
    static QString PathIn(const QString& folder);

    // The record in the folder; nothing when there is none or it does not read as one.
    static std::optional<PendingNumber> Read(const QString& folder);

    // Empty bytes when there is no number pending.
    static QByteArray Encode(const std::optional<PendingNumber>& pending);
    // Someone else's bytes: anything but a sane record is no record.
    static std::optional<PendingNumber> Decode(const QByteArray& bytes);

    static constexpr qint64 kMaxBytes = 4096;
};
