/*
 * Reads, writes and removes the layout screen record in a folder: Encode turns a size into two INI
 * lines, and Decode reads them back through IniIntegers, keeping only sizes within the side and
 * aspect bounds.
 */
#include "model/LayoutScreenFile.h"

#include "model/IniIntegers.h"

#include "model/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QList>

QString LayoutScreenFile::PathIn(const QString& folder) {
    return QDir(folder).filePath(FileName());
}

std::optional<QSize> LayoutScreenFile::Read(const QString& folder) {
    QFile file(PathIn(folder));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return std::nullopt;
    return Decode(file.read(kMaxBytes));
}

bool LayoutScreenFile::Write(const QString& folder, QSize size) {
    return SafeFileWriter::WriteWhole(PathIn(folder), Encode(size));
}

bool LayoutScreenFile::Remove(const QString& folder) {
    QFile file(PathIn(folder));
    // No file at all counts as removed.
    return !file.exists() || file.remove();
}

QByteArray LayoutScreenFile::Encode(QSize size) {
    return QByteArray("[Layout]\r\nWidth=") + QByteArray::number(size.width()) +
           "\r\nHeight=" + QByteArray::number(size.height()) + "\r\n";
}

std::optional<QSize> LayoutScreenFile::Decode(const QByteArray& bytes) {
    if (bytes.size() > kMaxBytes)
        return std::nullopt;
    const QHash<QByteArray, qint32> values = IniIntegers::Read(bytes);
    // A missing key reads as 0, which is below kMinSide and so is rejected.
    const int width = values.value("width");
    const int height = values.value("height");
    // The products are compared in 64 bits; e.g. 16384 by 4000 fails since 16384 > 4 × 4000 =
    // 16000.
    if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide ||
        qint64(width) > qint64(kMaxAspect) * height || qint64(height) > qint64(kMaxAspect) * width)
        return std::nullopt;
    return QSize(width, height);
}
