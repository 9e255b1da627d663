#include "store/PoolRecord.h"

#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The pool files are UTF-16LE and are read and written as the in-memory units.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the pool code assumes a little-endian host");

PoolRecord::TextCheck PoolRecord::Check(QStringView text) {
    if (text.size() > kMaxTextUnits)
        return TextCheck::TooLong;
    // Every line of an import is checked. Only the units 0, 0x00BA and 0x00DB can be wrong, and
    // text seldom holds them: the units before the first of them are passed eight at a time.
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i numberEnd = _mm_set1_epi16(short(kNumberEnd2));
    const __m128i recordEnd = _mm_set1_epi16(short(kRecordEnd2));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi16(v, zero), _mm_or_si128(_mm_cmpeq_epi16(v, numberEnd),
                                                                _mm_cmpeq_epi16(v, recordEnd)));
        if (_mm_movemask_epi8(hit) != 0)
            break;
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = u[i];
        const char16_t p = i > 0 ? u[i - 1] : 0;
        if (c == 0 || (p == kNumberEnd1 && c == kNumberEnd2) ||
            (p == kRecordEnd1 && c == kRecordEnd2))
            return TextCheck::BadCharacter;
    }
    return TextCheck::Ok;
}

void PoolRecord::Append(QByteArray& out, QStringView number, QStringView info) {
    static const char16_t numberEnd[2] = {kNumberEnd1, kNumberEnd2};
    static const char16_t recordEnd[2] = {kRecordEnd1, kRecordEnd2};
    out.append(reinterpret_cast<const char*>(number.utf16()), number.size() * 2);
    out.append(reinterpret_cast<const char*>(numberEnd), kMarkerBytes);
    out.append(reinterpret_cast<const char*>(info.utf16()), info.size() * 2);
    out.append(reinterpret_cast<const char*>(recordEnd), kMarkerBytes);
}

void PoolRecord::AppendEntry(QByteArray& out, const Entry& entry) {
    char bytes[kEntryBytes];
    qToLittleEndian<quint32>(entry.offset, bytes);
    qToLittleEndian<quint16>(entry.numberBytes, bytes + 4);
    qToLittleEndian<quint16>(entry.infoBytes, bytes + 6);
    out.append(bytes, kEntryBytes);
}

PoolRecord::Entry PoolRecord::ReadEntry(const char* bytes) {
    Entry e;
    e.offset = qFromLittleEndian<quint32>(bytes);
    e.numberBytes = qFromLittleEndian<quint16>(bytes + 4);
    e.infoBytes = qFromLittleEndian<quint16>(bytes + 6);
    return e;
}

bool PoolRecord::DecodeText(const char* span, qsizetype textBytes, char16_t marker1,
                            char16_t marker2, QStringView& text) {
    // Writers only store whole units, and the pool's buffers hold them aligned.
    if (textBytes % 2 != 0 || reinterpret_cast<quintptr>(span) % alignof(char16_t) != 0)
        return false;
    const auto* units = reinterpret_cast<const char16_t*>(span);
    const qsizetype count = textBytes / 2;
    if (units[count] != marker1 && units[count + 1] != marker2)
        return false;
    qsizetype length = 0;
    while (length < count && units[length] != 0)
        ++length;
    text = QStringView(units, length);
    return true;
}
