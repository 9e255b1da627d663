/*
 * Turns each "key=whole number" line into a lower-cased key and its value; a later duplicate key
 * overwrites an earlier one.
 */
#include "model/IniIntegers.h"

#include <QList>

QHash<QByteArray, qint32> IniIntegers::Read(const QByteArray& bytes) {
    QHash<QByteArray, qint32> values;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        // No '=', or one in first place: section headers and empty keys.
        if (eq <= 0)
            continue;
        bool ok = false;
        const qint32 value = line.mid(eq + 1).trimmed().toInt(&ok);
        if (ok)
            values.insert(line.left(eq).trimmed().toLower(), value);
    }
    return values;
}
