#include "model/PendingNumberFile.h"

#include <QDir>
#include <QFile>
#include <QList>

QString PendingNumberFile::PathIn(const QString& folder) {
    return QDir(folder).filePath(FileName());
}

std::optional<PendingNumber> PendingNumberFile::Read(const QString& folder) {
    QFile file(PathIn(folder));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return std::nullopt;
    return Decode(file.read(kMaxBytes));
}

QByteArray PendingNumberFile::Encode(const std::optional<PendingNumber>& pending) {
    if (!pending)
        return {};
    return QByteArray("[Pending]\r\nLevel=") + QByteArray::number(pending->level) +
           "\r\nIndex=" + QByteArray::number(pending->index) +
           "\r\nRemaining=" + QByteArray::number(pending->remaining) +
           "\r\nPositions=" + QByteArray::number(pending->positions) + "\r\n";
}

std::optional<PendingNumber> PendingNumberFile::Decode(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        return std::nullopt;
    PendingNumber pending;
    int found = 0;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed().toLower();
        bool ok = false;
        const qint32 value = line.mid(eq + 1).trimmed().toInt(&ok);
        if (!ok)
            continue;
        qint32* field = key == "level"       ? &pending.level
                        : key == "index"     ? &pending.index
                        : key == "remaining" ? &pending.remaining
                        : key == "positions" ? &pending.positions
                                             : nullptr;
        if (field) {
            *field = value;
            ++found;
        }
    }
    if (found != 4 || pending.level < 0 || pending.index < 0 || pending.positions < 2 ||
        pending.remaining < 1 || pending.remaining >= pending.positions)
        return std::nullopt;
    return pending;
}
