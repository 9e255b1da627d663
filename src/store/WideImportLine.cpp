/*
 * Make builds a pool record in place in the caller's buffer. It splits the line at the separator
 * and trims both halves. It copies the number, upper-casing it on request, then writes the
 * number-end markers and the info with its backslash-n pairs expanded. It asks PoolRecord whether
 * the stored pair may be kept, and only then closes the record with the record-end markers.
 */
#include "store/WideImportLine.h"

#include "store/PoolRecord.h"

#include <algorithm>

namespace {

char16_t* putMarkers(char16_t* out, char16_t first, char16_t second) {
    *out++ = first;
    *out++ = second;
    return out;
}

// Backslash-n stands for a line break, stored as CR LF; the pairs are taken from the left.
char16_t* putInfo(QStringView info, char16_t* out) {
    const qsizetype n = info.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = info[i].unicode();
        // Pairs are taken from the left, so info "a\nb" (four units) is stored as a, CR, LF, b
        // (four units). The expanded info is never longer than the info it came from.
        if (u == u'\\' && i + 1 < n && info[i + 1] == u'n') {
            *out++ = u'\r';
            *out++ = u'\n';
            ++i;
        } else {
            *out++ = u;
        }
    }
    return out;
}

} // namespace

WideImportLine::WideImportLine(const QString& separator, bool makeUpper, qsizetype maxNumberUnits)
    : m_separator(separator), m_bUpper(makeUpper), m_maxNumberUnits(maxNumberUnits) {}

WideImportLine::Outcome WideImportLine::Make(QStringView line, char16_t* out,
                                             Record& record) const {
    // With an empty separator nothing is split: the whole line is the number and the info stays
    // empty.
    const qsizetype at = m_separator.isEmpty() ? -1 : line.indexOf(m_separator);
    QStringView number = line;
    QStringView info;
    // A line that starts with the separator stores the number "0" and keeps the whole line,
    // separator included, as its info.
    if (at == 0) {
        number = u"0";
        info = line;
    } else if (at > 0) {
        number = line.left(at);
        info = line.mid(at + m_separator.size());
    }
    number = number.trimmed();
    info = info.trimmed();
    if (number.isEmpty())
        return Outcome::NoNumber;
    // The number's length is checked after trimming and before anything is written, so a number
    // that is too long leaves out untouched.
    if (number.size() > m_maxNumberUnits)
        return Outcome::Refused;

    char16_t* const numberStart = out;
    out = std::copy(number.utf16(), number.utf16() + number.size(), out);
    if (m_bUpper) {
        for (char16_t* u = numberStart; u != out; ++u) {
            // Units below 'a' wrap round to large unsigned values, so only a to z pass. Accented
            // and other letters keep their case.
            if (unsigned(*u - u'a') <= unsigned(u'z' - u'a'))
                *u = char16_t(*u - u'a' + u'A');
        }
    }
    out = putMarkers(out, PoolRecord::kNumberEnd1, PoolRecord::kNumberEnd2);
    char16_t* const infoStart = out;
    out = putInfo(info, out);
    const QStringView storedNumber(numberStart, number.size());
    const QStringView storedInfo(infoStart, out - infoStart);
    // A refusal here leaves the number and info already written in out, with no end markers and
    // record unchanged.
    if (!PoolRecord::IsStorable(storedNumber, storedInfo))
        return Outcome::Refused;
    // The pointer it returns is not needed: the record's size follows from the two counts, 2 ×
    // (numberUnits + infoUnits) + 8 bytes.
    putMarkers(out, PoolRecord::kRecordEnd1, PoolRecord::kRecordEnd2);
    record.numberUnits = storedNumber.size();
    record.infoUnits = storedInfo.size();
    return Outcome::Record;
}
