#include "model/AnsiCodec.h"

#include <QStringEncoder>

#include <array>

namespace AnsiCodec {

namespace {

constexpr const char* kCodePage = "windows-1252";

// The code page differs from Latin-1 only in 0x80 to 0x9F; the five bytes it leaves undefined
// stand for the control characters of the same value, as the system's converter reads them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeTable() {
    std::array<char16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b);
    return table;
}

constexpr std::array<char16_t, 256> kTable = makeTable();

} // namespace

bool isAvailable() {
    return QStringEncoder(kCodePage).isValid();
}

char16_t* toUnicode(QByteArrayView bytes, char16_t* out) {
    for (const char b : bytes)
        *out++ = kTable[quint8(b)];
    return out;
}

QString toUnicode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    toUnicode(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QByteArray fromUnicode(const QString& text) {
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Default);
    if (!encoder.isValid())
        return text.toLatin1();
    // The converter puts its own substitute byte (0x1A) for a missing character; a '?' is what
    // every reader of these files expects instead.
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const QByteArray b = encoder(QString(c));
        out += (b.size() == 1 && b[0] != '\x1A') || c.unicode() == 0x1A ? b : QByteArray("?");
    }
    return out;
}

} // namespace AnsiCodec
