#include "store/PlainImportLine.h"
#include "StoreTestUtil.h"
#include "common/RecordingPrompter.h"
#include "model/AnsiCodec.h"
#include "store/ImportLineReader.h"
#include "store/NuFileDeal.h"
#include "store/PoolRecord.h"
#include "store/SplitAtSeparator.h"
#include "store/WideImportLine.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// What the general path makes of a line: split, backslash-n to CR LF, upper case; empty when the
// line gives no number.
void generalSplit(const QString& line, const QString& separator, bool upper, QString& number,
                  QString& info) {
    SplitAtSeparator(line, separator, number, info);
    info.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    if (upper) {
        for (QChar& c : number) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
        }
    }
}

// `bytes` as a file open for reading.
void OpenOn(QBuffer& file, const QByteArray& bytes) {
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
}

QByteArray generalRecord(const QString& line, const QString& separator, bool upper) {
    QString number, info;
    generalSplit(line, separator, upper, number, info);
    QByteArray record;
    if (!number.isEmpty())
        PoolRecord::Append(record, number, info);
    return record;
}

QByteArray plainRecord(const PlainImportLine& plain, const QString& line, bool wide) {
    std::vector<char16_t> out(size_t(PlainImportLine::MaxRecordBytes(line.size()) / 2) + 1);
    PlainImportLine::Record made;
    PlainImportLine::Outcome o;
    if (wide) {
        o = plain.Make(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), out.data(),
                       made);
    } else {
        const QByteArray bytes = line.toLatin1();
        o = plain.Make(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size(), out.data(),
                       made);
    }
    EXPECT_NE(o, PlainImportLine::Outcome::NotPlain) << line.toStdString();
    if (o != PlainImportLine::Outcome::Record)
        return {};
    const qsizetype bytes = 2 * (made.numberUnits + made.infoUnits) + 8;
    return QByteArray(reinterpret_cast<const char*>(out.data()), bytes);
}

// Lines of plain pieces that meet every rule: blanks at the ends and around the separator,
// separators of one and more units, backslashes, letters to upper-case.
QString randomPlainLine(QRandomGenerator& random, int pieces) {
    static const char* kPieces[] = {"A",  "b12", "x",  "Row 3", " ",    "  ", "\t",  "\v",
                                    "\f", "\r",  ",",  ";",     "--",   "-",  "\\n", "\\",
                                    "n",  "0",   "zq", "~",     "\x1f", "ab"};
    QString line;
    for (int i = 0; i < pieces; ++i)
        line += QLatin1String(kPieces[random.bounded(int(std::size(kPieces)))]);
    return line;
}

// The pool an import should leave, worked out line by line through the reader and the general
// path, with the reader's blocks cut elsewhere than the import's.
QPair<QByteArray, QByteArray> generalPool(const QByteArray& file, const QString& separator,
                                          bool upper) {
    QBuffer buf;
    OpenOn(buf, file);
    ImportLineReader reader(buf, 4093);
    QByteArray data, index;
    QString line;
    for (;;) {
        const ImportLineReader::Result r = reader.Next(line);
        if (r == ImportLineReader::Result::End)
            break;
        if (r == ImportLineReader::Result::TooLong)
            continue;
        QString number, info;
        generalSplit(line, separator, upper, number, info);
        if (number.isEmpty() || !PoolRecord::IsStorable(number, info))
            continue;
        PoolRecord::Entry e;
        e.offset = quint32(data.size());
        e.numberBytes = quint16(2 * number.size());
        e.infoBytes = quint16(2 * info.size());
        PoolRecord::AppendEntry(index, e);
        PoolRecord::Append(data, number, info);
    }
    return {data, index};
}

} // namespace

// Every length the plain path treats its own way (short numbers, 8 and 16 unit pieces, the
// 16-to-64 byte scan, longer lines), in both file encodings, against the general path.
TEST(PlainImportLine, MakesTheBytesOfTheGeneralPath) {
    QRandomGenerator random(7);
    const QStringList separators = {",", ";", "--", "", " ", "\\n", "n", "ab", "\u00e9"};
    for (const QString& separator : separators) {
        for (const bool upper : {false, true}) {
            const PlainImportLine plain(separator, upper);
            for (int i = 0; i < 1500; ++i) {
                const QString line = randomPlainLine(random, random.bounded(0, 40));
                const QByteArray expected = generalRecord(line, separator, upper);
                ASSERT_EQ(plainRecord(plain, line, false), expected)
                    << "separator " << separator.toStdString() << " line " << line.toStdString();
                ASSERT_EQ(plainRecord(plain, line, true), expected)
                    << "separator " << separator.toStdString() << " line " << line.toStdString();
            }
        }
    }
}

TEST(PlainImportLine, LeavesAnyOtherLineToTheGeneralPath) {
    const PlainImportLine plain(QStringLiteral(","), false);
    char16_t out[200];
    PlainImportLine::Record made;
    // A unit that is not plain anywhere in lines of every length the scan handles.
    for (const qsizetype length : {1, 5, 9, 17, 31, 64, 65, 90}) {
        for (qsizetype at = 0; at < length; ++at) {
            for (const quint8 odd : {quint8(0x00), quint8(0x80), quint8(0xE9), quint8(0xFF)}) {
                QByteArray bytes(length, 'a');
                bytes[at] = char(odd);
                EXPECT_EQ(plain.Make(reinterpret_cast<const quint8*>(bytes.constData()), length,
                                     out, made),
                          PlainImportLine::Outcome::NotPlain)
                    << length << " " << at;
            }
            for (const char16_t odd : {u'\0', u'\u0080', u'\u00fd', u'\u4e2d', u'\u0161'}) {
                std::vector<char16_t> units(size_t(length), u'a');
                units[size_t(at)] = odd;
                EXPECT_EQ(plain.Make(units.data(), length, out, made),
                          PlainImportLine::Outcome::NotPlain);
            }
        }
    }
}

// A file of plain and other lines, larger than the import's read block, so that lines of both
// kinds cross block boundaries: the pool holds exactly what the general path gives.
TEST(PlainImportLine, AnImportOfMixedLinesAcrossBlocks) {
    QTemporaryDir dir;
    RecordingPrompter prompter;
    QRandomGenerator random(11);
    const QStringList others = {"caf\u00e9", "\u4e2d", "x\u00fd\u00bay", "\u20ac"};
    QString text;
    while (text.size() < 1200000) {
        QString line = randomPlainLine(random, random.bounded(0, 30));
        if (random.bounded(8) == 0)
            line.insert(random.bounded(int(line.size()) + 1), others[random.bounded(4)]);
        text += line + (random.bounded(2) ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }
    // Windows-1252 (not valid UTF-8), UTF-8 and UTF-16 with its mark.
    const QByteArray ansi = text.toLatin1().replace('?', 'Q'); // the CJK characters become ?s
    const QByteArray wide = QByteArray("\xFF\xFE", 2) + Utf16(text);
    for (const QByteArray& file : {ansi, text.toUtf8(), wide}) {
        for (const QString& separator : {QStringLiteral(","), QStringLiteral("--")}) {
            NuFileDeal pool;
            pool.m_strFolder = dir.path();
            pool.SetPrompter(&prompter);
            ASSERT_EQ(pool.OpenStore(), 1);
            pool.Clear();
            const QString path = dir.filePath(QStringLiteral("numbers.txt"));
            ASSERT_TRUE(WriteBytes(path, file));
            ASSERT_EQ(pool.ImportFromFile(path, separator, 1), 1);
            const auto [data, index] = generalPool(file, separator, true);
            pool.Close();
            ASSERT_GT(index.size(), 8 * 10000);
            EXPECT_TRUE(ReadBytes(dir.filePath(QStringLiteral("data.dat"))) == data);
            EXPECT_TRUE(ReadBytes(dir.filePath(QStringLiteral("index.dat"))) == index);
        }
    }
}

namespace {

// What the wide path makes of a line, and the bytes of the record when it makes one.
std::pair<WideImportLine::Outcome, QByteArray> wideMake(const WideImportLine& wide,
                                                        const QString& line) {
    std::vector<char16_t> out(size_t(WideImportLine::MaxRecordBytes(line.size()) / 2) + 1);
    WideImportLine::Record made;
    const WideImportLine::Outcome outcome = wide.Make(line, out.data(), made);
    if (outcome != WideImportLine::Outcome::Record)
        return {outcome, {}};
    return {outcome, QByteArray(reinterpret_cast<const char*>(out.data()),
                                2 * (made.numberUnits + made.infoUnits) + 8)};
}

} // namespace

// Lines beyond ASCII: other blanks at the ends, separators that are not ASCII, reserved units.
TEST(WideImportLine, MakesTheBytesOfTheGeneralPath) {
    const QStringList lines = {
        QString::fromUtf8("Jos\u00e9,M\u00fcller\\nRow 5"),
        QString::fromUtf8("\u00a0 \u00e9l\u00e8ve \u3000;\u2003Z\u00fcrich\u00a0"),
        QString::fromUtf8("\u00e9,"),
        QString::fromUtf8(",\u00e9"),
        QString::fromUtf8("\u4e2d\u6587\u00e9\u00e9x\u00e9\u00e9y"),
        QString::fromUtf8("a\u00e9b\\\\n\u00e9\\"),
        QString::fromUtf8("\u00e9\u00e9"),
        QString::fromUtf8("ab\u00e9cd,\u00ff\u00fe"),
    };
    const QStringList separators = {",", ";", "", "\u00e9", "\u00e9\u00e9", " "};
    for (const QString& separator : separators) {
        for (const bool upper : {false, true}) {
            const WideImportLine wide(separator, upper, NuFileDeal::kMaxNumberUnits);
            for (const QString& line : lines)
                EXPECT_EQ(wideMake(wide, line).second, generalRecord(line, separator, upper))
                    << "separator " << separator.toStdString() << " line " << line.toStdString();
        }
    }
}

TEST(WideImportLine, RefusesWhatThePoolCannotStore) {
    const WideImportLine wide(QStringLiteral(","), false, 4);
    const struct {
        QString line;
        WideImportLine::Outcome outcome;
    } cases[] = {
        {QString::fromUtf8("\u00e9\u00e9\u00e9\u00e9,x"), WideImportLine::Outcome::Record},
        {QString::fromUtf8("\u00e9\u00e9\u00e9\u00e9\u00e9,x"), WideImportLine::Outcome::Refused},
        {QString::fromUtf8("\u00e9,a\u00fd\u00bab"), WideImportLine::Outcome::Refused},
        {QString::fromUtf8("\u00fe\u00db,\u00e9"), WideImportLine::Outcome::Refused},
        {QString::fromUtf8("\u00e9,a") + QChar(0) + QStringLiteral("b"),
         WideImportLine::Outcome::Refused},
        {QString::fromUtf8("\u00a0\u3000,\u00e9"), WideImportLine::Outcome::NoNumber},
        {QString(), WideImportLine::Outcome::NoNumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wideMake(wide, c.line).first, c.outcome) << c.line.toStdString();
}

// The reader decodes each line on its own as the whole-string conversions do, broken sequences
// included, without building a string per line.
TEST(ImportLineReader, DecodesLinesAsTheStringConversionsDo) {
    const QByteArray utf8Lines[] = {
        "caf\xC3\xA9",
        "\xEF\xBB\xBFmark",
        "cut \xC3",
        "\xE2\x82",
        "bad \xFF byte",
        "over \xC0\xAF long",
        "sur \xED\xA0\x80 x",
        "four \xF0\x9F\x98\x80",
        "\xF4\x90\x80\x80!",
        "",
        "x\xEF\xBB\xBFy",
        // Three and four bytes, at the edges of their ranges and cut or bent.
        "\xE2\x82\xAC 5",
        "\xE4\xB8\xAD\xE6\x96\x87",
        "\xE0\xA0\x80\xEF\xBF\xBF",
        "\xED\x9F\xBF\xEE\x80\x80",
        "long \xE0\x9F\xBF",
        "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
        "long \xF0\x8F\xBF\xBF",
        "cut \xF0\x9F\x98",
        "\xF0\x9F\x98 x",
        "\xF5\x80\x80\x80",
        "\x80 alone",
        "\xC3( lead",
        "\xE2\x28\xA1",
        // Runs of ASCII longer than a word between the sequences.
        "0123456789abcdef\xC3\xA9 0123456789\xF0\x9F\x98\x80 tail12345678\xE2\x82\xAC",
        "12345678\xC3\xA9\xC3\xA9 xyzwvuts\xC3",
        "1234567,Jos\xC3\xA9 M\xC3\xBCller\\nRow 7",
    };
    // Marked as UTF-8, so that broken lines are read as UTF-8 too; one reader for all, as an
    // import has.
    QByteArray file("\xEF\xBB\xBF");
    for (const QByteArray& line : utf8Lines)
        file += line + "\r\n";
    QBuffer utf8;
    OpenOn(utf8, file);
    ImportLineReader lines(utf8);
    for (const QByteArray& line : utf8Lines) {
        QByteArrayView bytes;
        ASSERT_EQ(lines.NextRaw(bytes), ImportLineReader::Result::Line);
        EXPECT_EQ(lines.DecodeView(bytes).toString(), QString::fromUtf8(line)) << line.data();
    }
    // Windows-1252: every byte, against the system's converter.
    ASSERT_TRUE(AnsiCodec::isAvailable());
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += char(b == '\n' ? ' ' : b);
    QBuffer buf;
    OpenOn(buf, all);
    ImportLineReader reader(buf);
    QByteArrayView bytes;
    ASSERT_EQ(reader.NextRaw(bytes), ImportLineReader::Result::Line);
    ASSERT_FALSE(reader.IsUtf8());
    EXPECT_EQ(reader.DecodeView(bytes).toString(), QStringDecoder("windows-1252")(all));
}
