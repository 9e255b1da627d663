/*
 * Tests the export of drawn numbers. BuildRows walks the prize levels of a TumoStatus and asks a
 * supplied reader for each pool index drawn, numbering the rows across all levels. BuildText makes
 * comma-separated CRLF text under a fixed header, FileBytes encodes it as UTF-16 little endian
 * with a byte order mark, and WriteFile writes those bytes in pieces while reporting to a progress
 * sink that can ask it to stop. The path helpers place a bare file name in the program folder.
 */
#include "settings/WinningList.h"
#include "base/AppPaths.h"
#include "model/TumoStatus.h"
#include "store/StoreTestUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pool index i holds the number "N<i>" with the information "I<i>".
LoNuInfo ReadFake(quint32 index) {
    // Gives a record that can be told apart for each index, so the number and information columns
    // show which index was read.
    return LoNuInfo(qint32(index), QStringLiteral("N%1").arg(index),
                    QStringLiteral("I%1").arg(index));
}

// Prize levels First (indexes 4 and 9 drawn) and Second (index 2), an empty third level, and the
// default level with index 7.
void NoFiles(TumoStatus& status) {
    // Neither the folder nor the scheme exists, so LoadAll finds nothing;
    // NoWinnersGiveTheHeaderAlone shows that this leaves no numbers drawn.
    status.m_strDataFolder = QStringLiteral("/nonexistent");
    status.LoadAll(QStringLiteral("/nonexistent/none.TumoScheme"));
}

void FillLevels(TumoStatus& status) {
    NoFiles(status);
    // Copies level 0 as a template. AddLevel appends, so First, Second and Third become levels 1,
    // 2 and 3, and level 0 stays the default level.
    GradeInfo level = status.Level(0);
    for (const char* name : {"First", "Second", "Third"}) {
        level.m_base.m_strName = QString::fromLatin1(name);
        status.AddLevel(level);
    }
    // Indexes are added in the order 4 then 9, which the rows keep: N4 comes before N9.
    status.Level(1).m_taken.Add(4);
    status.Level(1).m_taken.Add(9);
    status.Level(2).m_taken.Add(2);
    status.Level(0).m_taken.Add(7);
}

TEST(WinningList, RowsRunAcrossTheLevelsWithTheNameInTheFirstRowOfEachBlock) {
    TumoStatus status;
    FillLevels(status);
    // The empty Third level gives no rows, and the default level comes last, so there are 4 rows.
    // The level column is blank after a block's first row, but the text repeats the name on every
    // line.
    const QList<WinningList::Row> rows = WinningList::BuildRows(status, ReadFake);
    ASSERT_EQ(rows.size(), 4);
    const QStringList serials = {"1", "2", "3", "4"};
    const QStringList levels = {"First", "", "Second", "Other Winning numbers"};
    const QStringList numbers = {"N4", "N9", "N2", "N7"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].serial, serials[i]);
        EXPECT_EQ(rows[i].level, levels[i]);
        EXPECT_EQ(rows[i].number, numbers[i]);
    }
    EXPECT_EQ(WinningList::BuildText(rows), "SN.,Name,Number,Additional information\r\n"
                                            "1,First,N4,I4\r\n"
                                            "2,First,N9,I9\r\n"
                                            "3,Second,N2,I2\r\n"
                                            "4,Other Winning numbers,N7,I7\r\n");
}

// An older settings file may hold a level without a name: its winners must not read as the
// level above's.
TEST(WinningList, ANamelessLevelIsListedUnderANameOfItsOwn) {
    TumoStatus status;
    FillLevels(status);
    // A name of spaces only counts as no name, and the label uses the level's index: Level(2)
    // gives "Level 2".
    status.Level(2).m_base.m_strName = QStringLiteral("  ");
    status.Level(2).m_taken.Add(3);
    const QList<WinningList::Row> rows = WinningList::BuildRows(status, ReadFake);
    EXPECT_EQ(rows[2].level, "Level 2");
    EXPECT_TRUE(WinningList::BuildText(rows).contains("3,Level 2,N2,I2\r\n4,Level 2,N3,I3\r\n"));
}

TEST(WinningList, NoWinnersGiveTheHeaderAlone) {
    TumoStatus status;
    NoFiles(status);
    EXPECT_TRUE(WinningList::BuildRows(status, ReadFake).isEmpty());
    // An empty row list still gives the header line.
    EXPECT_EQ(WinningList::BuildText({}), "SN.,Name,Number,Additional information\r\n");
}

TEST(WinningList, MissingRecordsAreSafe) {
    TumoStatus status;
    FillLevels(status);
    // A reader that returns a default LoNuInfo still yields a row for each index drawn, with empty
    // text.
    const auto none = [](quint32) { return LoNuInfo(); };
    const QList<WinningList::Row> rows = WinningList::BuildRows(status, none);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[1].number.isEmpty());
    EXPECT_TRUE(rows[1].info.isEmpty());
}

TEST(WinningList, LineBreaksShowAsBackslashN) {
    // CRLF turns into a literal backslash and n: "a\r\nb\r\n" becomes "a\\nb\\n".
    EXPECT_EQ(WinningList::ShowLineBreaks(QStringLiteral("a\r\nb\r\n")), "a\\nb\\n");
    TumoStatus status;
    FillLevels(status);
    const auto broken = [](quint32) { return LoNuInfo(0, "7", "two\r\nlines"); };
    const QList<WinningList::Row> rows = WinningList::BuildRows(status, broken);
    EXPECT_EQ(rows[0].info, "two\\nlines");
    EXPECT_TRUE(WinningList::BuildText(rows).contains("1,First,7,two\\nlines\r\n"));
}

TEST(WinningList, FileIsUtf16LittleEndianWithByteOrderMark) {
    // FF FE is the byte order mark; each code unit follows low byte first, so 'A' gives 41 00,
    // U+00E9 gives E9 00 and U+4E2D gives 2D 4E, 8 bytes in all. The length is given because the
    // bytes contain zeros.
    EXPECT_EQ(WinningList::FileBytes(QStringLiteral("A\u00e9\u4e2d")),
              QByteArray("\xFF\xFE"
                         "A\x00\xE9\x00\x2D\x4E",
                         8));
}

TEST(WinningList, AutoOutputNameWithoutFolderLiesInTheProgramFolder) {
    // A bare name is joined to the program folder; a Unix absolute path and a drive-letter path
    // are both left as given.
    SetAppFolder(QStringLiteral("/opt/tumo"));
    EXPECT_EQ(WinningList::CompleteOutputPath("WinningNumbers.txt"),
              "/opt/tumo/WinningNumbers.txt");
    EXPECT_EQ(WinningList::CompleteOutputPath("/home/op/w.txt"), "/home/op/w.txt");
    EXPECT_EQ(WinningList::CompleteOutputPath("D:\\show\\w.txt"), "D:\\show\\w.txt");
    EXPECT_EQ(WinningList::AutoOutputCaption("/opt/tumo/w.txt"),
              "Output winning numbers to a TXT file \"/opt/tumo/w.txt\" at the same time.");
}

} // namespace

// The file is written a piece at a time: the same bytes as the whole text, the progress shown,
// and a quit request leaving the old file.
TEST(WinningList, WriteFileGivesTheBytesOfTheTextAPieceAtATime) {
    QList<WinningList::Row> rows;
    // 40000 rows make many write pieces. The name changes every 15000 rows and contains é to
    // exercise the encoding, appears in the level column only on a block's first row, and is given
    // again on every row.
    for (int i = 0; i < 40000; ++i) {
        const QString name = QStringLiteral("L%1 \u00e9").arg(i / 15000);
        rows.append({QString::number(i + 1), i % 15000 == 0 ? name : QString(), name,
                     QStringLiteral("N%1").arg(i), QStringLiteral("I\\n%1").arg(i)});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("winners.txt"));
    const struct {
        int quitAfterPumps;
        WinningList::WriteResult result;
    } cases[] = {{-1, WinningList::WriteResult::Written}, {1, WinningList::WriteResult::Stopped}};
    for (const auto& c : cases) {
        // The file is filled with "old" first, so a stopped write can be seen to leave the earlier
        // file as it was.
        ASSERT_TRUE(WriteBytes(path, "old"));
        RecordingSink sink;
        sink.quitAfterPumps = c.quitAfterPumps;
        EXPECT_EQ(WinningList::WriteFile(rows, path, &sink), c.result);
        // Either way there is exactly one task, ended once, with some progress text shown.
        EXPECT_EQ(sink.tasks, QStringList{QStringLiteral("Output the winning numbers to a file.")});
        EXPECT_EQ(sink.ends, 1);
        EXPECT_FALSE(sink.texts.isEmpty());
        const QByteArray expected = c.result == WinningList::WriteResult::Written
                                        ? WinningList::FileBytes(WinningList::BuildText(rows))
                                        : QByteArray("old");
        EXPECT_TRUE(ReadBytes(path) == expected);
    }
    // A path inside a folder that does not exist cannot be created; the sink may be null.
    EXPECT_EQ(
        WinningList::WriteFile(rows, dir.filePath(QStringLiteral("no/such/file.txt")), nullptr),
        WinningList::WriteResult::NotCreated);
}
