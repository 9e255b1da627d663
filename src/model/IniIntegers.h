#pragma once

#include <QByteArray>
#include <QHash>

// The small records the program keeps beside its settings ("[Section]" then "Key=value" lines)
// hold only whole numbers. Keys come back lower-cased, since the files may have been edited by
// hand on a system that ignores case; a line that is not a key with a whole number is skipped.
class IniIntegers {
public:
    static QHash<QByteArray, qint32> Read(const QByteArray& bytes);
};
