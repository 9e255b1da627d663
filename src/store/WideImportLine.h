#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Turns one decoded line of a number file, whatever characters it holds, into the bytes of a
// pool record, written into the caller's buffer: the rules of SplitAtSeparator, the backslash-n
// line breaks and the upper-case flag, and the pool's checks of what it can store. The lines that
// PlainImportLine leaves (accented names, other scripts) come here, so that no line of a large
// file builds strings of its own.
class WideImportLine {
public:
    WideImportLine(const QString& separator, bool makeUpper, qsizetype maxNumberUnits);

    enum class Outcome { NoNumber, Record, Refused };
    struct Record {
        qsizetype numberUnits = 0;
        qsizetype infoUnits = 0;
    };

    // The most bytes a record made from a line of that many units takes.
    static constexpr qsizetype MaxRecordBytes(qsizetype units) { return 2 * units + 8; }

    // out has room for MaxRecordBytes(line.size()) bytes. Record: out holds the whole record.
    // NoNumber: the line holds no number and is skipped. Refused: it holds a number the pool
    // cannot store (too long, or a character the record form reserves).
    Outcome Make(QStringView line, char16_t* out, Record& record) const;

private:
    QString m_separator;
    bool m_bUpper;
    qsizetype m_maxNumberUnits;
};
