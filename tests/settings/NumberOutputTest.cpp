/*
 * Tests NumberOutput::Write, which exports every record of the number pool to a text file. The
 * file begins with the UTF-16LE byte order mark. Each record is a line of number, a comma and
 * information, ending in CRLF, and a line break inside the information is written as the two
 * characters backslash and n, so the pool's comma import reads the file back. Write returns
 * Written, OpenFailed, WriteFailed or Stopped. On a write failure, a damaged pool or a stop, the
 * old file at the path keeps its bytes. Progress is reported to the pool's progress sink as it
 * goes.
 */
#include "settings/NumberOutput.h"

#include "NumberPoolFixture.h"
#include "common/FileSizeLimit.h"
#include "store/NuFileDeal.h"
#include "store/StoreTestUtil.h"

#include <QFile>
#include <QFileDevice>
#include <gtest/gtest.h>

using numbertest::ReadFile;
using numbertest::Utf16Le;

namespace {

class NumberOutputTest : public numbertest::PoolFixture {};

} // namespace

TEST_F(NumberOutputTest, WritesEveryRecordSoThatTheImportReadsItBack) {
    // The pool starts empty, so the file holds only the two records added here.
    pool.Clear();
    // AddNumber returns 0 when the record is added. The number holds a tab, and the information
    // holds a CRLF that must survive the round trip.
    ASSERT_EQ(pool.AddNumber(QStringLiteral("A\t1"), QStringLiteral("Row 3\r\nseat 12")), 0);
    ASSERT_EQ(pool.AddNumber(QStringLiteral("B2"), QString()), 0);
    const QString path = Path(QStringLiteral("output.txt"));
    ASSERT_EQ(NumberOutput::Write(pool, path), NumberOutput::Result::Written);
    // The tab in the number is written as it is, the information's CRLF becomes backslash-n, and
    // empty information leaves a trailing comma.
    EXPECT_EQ(ReadFile(path), QByteArray("\xFF\xFE", 2) +
                                  Utf16Le(QStringLiteral("A\t1,Row 3\\nseat 12\r\nB2,\r\n")));

    // Read back: the same numbers and information.
    pool.Clear();
    // Imported with "," as the separator, the same two records come back.
    ASSERT_EQ(pool.ImportFromFile(path, QStringLiteral(","), 0), 1);
    ASSERT_EQ(pool.GetCount(), 2u);
    EXPECT_EQ(pool.ReadNumber(0).m_strNumber, QStringLiteral("A\t1"));
    // The backslash-n written out is turned back into CRLF on import.
    EXPECT_EQ(pool.ReadNumber(0).m_strInfo, QStringLiteral("Row 3\r\nseat 12"));
}

TEST_F(NumberOutputTest, ReplacesAnOldFileWhole) {
    const QString path = Path(QStringLiteral("output.txt"));
    // The old file, 100000 bytes of 'z', is much longer than the export, so any leftover 'z' would
    // show that it was written over in place rather than replaced.
    ASSERT_TRUE(numbertest::WriteFile(path, QByteArray(100000, 'z')));
    ASSERT_EQ(NumberOutput::Write(pool, path), NumberOutput::Result::Written);
    const QByteArray bytes = ReadFile(path);
    EXPECT_TRUE(bytes.startsWith(
        QByteArray(QByteArray("\xFF\xFE", 2) + Utf16Le(QStringLiteral("1,Info.1\r\n")))));
    EXPECT_TRUE(bytes.endsWith(Utf16Le(QStringLiteral("100,Info.100\r\n"))));
    EXPECT_FALSE(bytes.contains('z'));
}

TEST_F(NumberOutputTest, AFileThatCannotBeCreatedIsReported) {
    // The folder does not exist, so Write fails when opening, before any write.
    EXPECT_EQ(NumberOutput::Write(pool, Path(QStringLiteral("no/such/folder/out.txt"))),
              NumberOutput::Result::OpenFailed);
}

TEST_F(NumberOutputTest, AFullDiskIsAWriteFailureAndKeepsTheOldFile) {
    const QString path = Path(QStringLiteral("output.txt"));
    ASSERT_TRUE(numbertest::WriteFile(path, "old"));
    // The file size limit of 0 stays in force to the end of this test.
    FileSizeLimit full(0);
    EXPECT_EQ(NumberOutput::Write(pool, path), NumberOutput::Result::WriteFailed);
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
}

TEST_F(NumberOutputTest, ADamagedPoolLeavesTheOldFileInPlace) {
    const QString path = Path(QStringLiteral("output.txt"));
    ASSERT_TRUE(numbertest::WriteFile(path, "old"));
    // Break the 50th record's end marker behind the pool's back.
    QFile data(Path(QStringLiteral("data.dat")));
    ASSERT_TRUE(data.open(QIODevice::ReadWrite));
    const QByteArray all = data.readAll();
    // The first place in the data file where "50" appears in UTF-16LE; it must be found, and not
    // at offset 0.
    const qsizetype at = all.indexOf(Utf16Le(QStringLiteral("50")));
    ASSERT_GT(at, 0);
    // "50" in UTF-16LE is four bytes, so the four zero bytes are written right after it.
    data.seek(at + 4);
    data.write(QByteArray("\x00\x00\x00\x00", 4));
    data.close();
    // Reading the damaged record fails partway through, which counts as a write failure and leaves
    // the old file.
    EXPECT_EQ(NumberOutput::Write(pool, path), NumberOutput::Result::WriteFailed);
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
}

// The export shows the progress window the import shows, and a quit request stops it with the
// old file in place.
TEST_F(NumberOutputTest, ShowsItsProgressAndStopsWhenTheProgramQuits) {
    const struct {
        int quitAfterPumps;
        NumberOutput::Result result;
    } cases[] = {{-1, NumberOutput::Result::Written}, {3, NumberOutput::Result::Stopped}};
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("output.txt"));
        ASSERT_TRUE(numbertest::WriteFile(path, "old"));
        RecordingSink sink;
        sink.quitAfterPumps = c.quitAfterPumps;
        // The sink is attached for one export and detached right after, because it is a local that
        // ends with each pass while the pool lives on.
        pool.SetProgressSink(&sink);
        EXPECT_EQ(NumberOutput::Write(pool, path), c.result);
        pool.SetProgressSink(nullptr);
        EXPECT_EQ(sink.tasks, QStringList{QStringLiteral("Output the numbers to a file.")});
        // The end of the task is reported once, whether the export completes or stops.
        EXPECT_EQ(sink.ends, 1);
        ASSERT_FALSE(sink.texts.isEmpty());
        // The first progress text is 1 %, framed by dashes.
        EXPECT_EQ(sink.texts.first(), QStringLiteral("-----1%-----"));
        if (c.result == NumberOutput::Result::Written) {
            EXPECT_EQ(sink.texts.size(), 99); // 1 % to 99 %: the last record starts at 99 %
            EXPECT_TRUE(ReadFile(path).endsWith(Utf16Le(QStringLiteral("100,Info.100\r\n"))));
        } else {
            EXPECT_EQ(ReadFile(path), QByteArray("old"));
        }
    }
}
