#include "model/PendingNumberFile.h"

#include "model/IniIntegers.h"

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
    const QHash<QByteArray, qint32> values = IniIntegers::Read(bytes);
    const QByteArray keys[] = {"level", "index", "remaining", "positions"};
    for (const QByteArray& key : keys)
        if (!values.contains(key))
            return std::nullopt;
    PendingNumber pending;
    pending.level = values.value("level");
    pending.index = values.value("index");
    pending.remaining = values.value("remaining");
    pending.positions = values.value("positions");
    if (pending.level < 0 || pending.index < 0 || pending.positions < 2 || pending.remaining < 1 ||
        pending.remaining >= pending.positions)
        return std::nullopt;
    return pending;
}
