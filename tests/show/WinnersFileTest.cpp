/*
 * Tests the winners text file: its UTF-16LE bytes with a byte-order mark, header and CR LF line
 * ends, the order in which prize levels and their taken numbers are listed, when and where the
 * file is written during a draw, and how a number still being revealed is left out. A DrawFixture
 * from the fakes supplies a status with prize levels and a number list. Tests fill the levels'
 * taken lists, then compare EncodeWinnersText over CollectWinners or a writer's Snapshot with
 * expected bytes. Tests that write files point the program folder at a temporary directory and
 * restore it at the end.
 */
#include "DrawSequenceFakes.h"

#include "base/AppPaths.h"
#include "common/FileSizeLimit.h"
#include "show/WinnersFile.h"
#include "show/WinnersFileRule.h"
#include "show/WinnersFileWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Raw bytes of the string's UTF-16 code units in host order, two per character and with no
// byte-order mark; the expected files below add the fffe mark themselves.
QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

TEST(WinnersFile, HeaderAndLinesByteForByte) {
    const QByteArray bytes = EncodeWinnersText({{"Gold", "042", "Hall A"}});
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("fffe 53004e002e002c00 50007200")));
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("41000d000a00"))); // "A" CR LF
    EXPECT_EQ(bytes, QByteArray::fromHex("fffe") +
                         Utf16("SN.,Prize level,Winning numbers,Additional information\r\n"
                               "1,Gold,042,Hall A\r\n"));
    // An empty list still gives the mark and the header line, and no numbered line.
    EXPECT_EQ(EncodeWinnersText(QList<WinnerLine>()),
              QByteArray::fromHex("fffe") +
                  Utf16("SN.,Prize level,Winning numbers,Additional information\r\n"));
}

TEST(WinnersFile, PrizeLevelsFirstThenTheDefaultLevel) {
    DrawFixture f(20, 2, {1, 2, 1});
    f.Level(2).m_base.m_strName = "Silver";
    f.Level(0).m_base.m_strName = "renamed"; // level 0 is always listed as "Default Settings"
    f.Level(0).m_taken.Add(8);
    f.Level(2).m_taken.Add(4);
    f.Level(2).m_taken.Add(5);
    // Nine infos make index 8 valid. A listed winning number is its taken index plus one (4 gives
    // 5, 5 gives 6, 8 gives 9), and its additional information is the info at that index.
    f.numbers->infos = QList<QString>(9);
    f.numbers->infos[5] = "Row 3, seat 4"; // commas stay as they are
    f.numbers->infos[8] = "line\r\nbreak"; // a line break stays on its line
    // Level 2 comes before level 0, which is listed last. Serial numbers run 1 to 3 across levels,
    // and the info's CR LF is written as a literal backslash-n, so each winner stays on one line
    // of the file.
    const QByteArray bytes =
        EncodeWinnersText(WinnersFileWriter::CollectWinners(f.status, *f.numbers));
    EXPECT_EQ(bytes, QByteArray::fromHex("fffe") +
                         Utf16("SN.,Prize level,Winning numbers,Additional information\r\n"
                               "1,Silver,5,\r\n"
                               "2,Silver,6,Row 3, seat 4\r\n"
                               "3,Default Settings,9,line\\nbreak\r\n"));
}

TEST(WinnersFile, WrittenToTheOutputFileAfterEachStep) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString savedFolder = g_strAppFolder;
    // The default output path is resolved against the program folder, so redirecting it here keeps
    // the test inside the temporary directory.
    SetAppFolder(dir.path());
    DrawFixture f(20, 2, {3});
    f.Level(1).m_taken.Add(0);
    WinnersFileWriter writer(f.status, *f.numbers);
    writer.WriteWinnersText(); // the default name lies in the program folder
    QFile file(dir.filePath("WinningNumbers.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Taken index 0 is listed as number 1 under the level's default name.
    EXPECT_TRUE(file.readAll().endsWith(Utf16("1,Level 1,1,\r\n")));
    file.close();

    f.status.m_options.m_strAutoOutputFile = dir.filePath("missing/folder/out.txt");
    writer.WriteWinnersText(); // cannot be created: skipped, the draw goes on
    EXPECT_FALSE(QFile::exists(f.status.m_options.m_strAutoOutputFile));
    // An empty path is refused and reported as false.
    EXPECT_FALSE(SaveWinnersText(QString(), QByteArray("x")));
    SetAppFolder(savedFolder);
}

TEST(WinnersFile, OnlyWithAutomaticOutput) {
    // With automatic output off, a draw records no "winners" write; with it on, exactly one.
    for (int on : {0, 1}) {
        DrawFixture f(20, 2, {3});
        f.status.m_options.m_bAutoOutput = on;
        f.Begin();
        f.seq->OnDraw();
        EXPECT_EQ(f.rec.Only("winners").size(), on);
    }
}

TEST(WinnersFile, TheKeptTextsFollowEveryChangeOfTheDrawnLists) {
    DrawFixture f(3000, 4, {2500, 10});
    f.Level(1).m_base.m_strName = "Gold";
    WinnersFileWriter writer(f.status, *f.numbers);
    // Compares the writer's kept texts with a fresh collection, so each step below checks that the
    // kept copy tracked the change.
    auto same = [&] {
        return EncodeWinnersText(writer.Snapshot()) ==
               EncodeWinnersText(WinnersFileWriter::CollectWinners(f.status, *f.numbers));
    };
    for (quint32 i = 0; i < 2100; ++i) // more than two blocks
        f.Level(1).m_taken.Add(i);
    // Snapshot returns a value copy; the Adds below must not reach it.
    const QList<WinnersLevel> before = writer.Snapshot();
    EXPECT_TRUE(same());
    f.Level(1).m_taken.Add(2999);
    f.Level(2).m_taken.Add(2998);
    EXPECT_TRUE(same());
    // A copy taken before stays as it was.
    EXPECT_EQ(before.first().Count(), 2100);
    f.Level(1).m_taken.RemoveAt(2048); // a removal cuts the list at the right place
    f.Level(1).m_taken.RemoveAt(1023);
    EXPECT_TRUE(same());
    // A rename alone must also reach the kept texts.
    f.Level(1).m_base.m_strName = "Platinum";
    f.Level(0).m_taken.Add(2997);
    EXPECT_TRUE(same());
    f.Level(1).m_taken.RemoveAll();
    EXPECT_TRUE(same());
}

TEST(WinnersFile, AFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("WinningNumbers.txt");
    ASSERT_TRUE(SaveWinnersText(path, "old"));
    // The limit holds for this scope, so the save below fails partway; the old contents must
    // survive rather than be truncated.
    FileSizeLimit full(0);
    EXPECT_FALSE(SaveWinnersText(path, EncodeWinnersText(QList<WinnerLine>{{"a", "1", ""}})));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

TEST(WinnersFile, TheStateIsSavedAfterEveryStepRemovalAndLevelChange) {
    DrawFixture f(20, 2, {1, 3});
    f.status.m_options.m_bAutoOutput = 1;
    f.status.m_options.m_bAllowDelete = 1;
    // Level 2 reveals its number one character per press.
    f.Level(2).m_takeStyle.m_nStopMode = LotteryTakeStyle::StopCharacter;
    f.Begin();
    f.seq->OnDraw(); // level 1's only winner
    EXPECT_EQ(f.rec.saves, 1);
    f.Land();
    f.seq->OnDraw(); // restarts on level 2: a level change
    EXPECT_EQ(f.rec.saves, 2);
    f.seq->OnSymbolsReady();
    // Style 1: the number is recorded with its first character, and the file follows its last.
    f.rec.log.clear();
    // First press of the character-by-character number: the state is saved, but the winners file
    // is not written until the number is complete.
    f.seq->OnDraw();
    EXPECT_EQ(f.rec.saves, 3);
    EXPECT_TRUE(f.rec.Only("winners").isEmpty());
    f.seq->OnDraw();
    EXPECT_EQ(f.rec.saves, 4);
    EXPECT_EQ(f.rec.Only("winners").size(), 1);
    // Taking the number back writes the winners file again.
    f.seq->OnDeleteWinning();
    // After the deletion is confirmed, the state is saved a fifth time and the winners file is
    // written a second time.
    f.seq->OnInfoTipResult(QStringLiteral("0"), 1);
    EXPECT_EQ(f.rec.saves, 5);
    EXPECT_EQ(f.rec.Only("winners").size(), 2);
}

// A number revealed one character per press is recorded with its first character and listed
// only once whole: the record of it hides its level's last entry, and nothing else.
TEST(WinnersFile, OnlyTheNumberStillBeingRevealedIsLeftOut) {
    const struct {
        const char* name = "";
        std::optional<PendingNumber> pending;
        QList<qsizetype> listed; // by level: default, 1, 2
    } cases[] = {
        {"no number being revealed", std::nullopt, {1, 2, 1}},
        {"the last of level 1", PendingNumber{1, 5, 2, 3}, {1, 1, 1}},
        {"the last of the default level", PendingNumber{0, 9, 1, 3}, {0, 2, 1}},
        {"an earlier entry: taken back and drawn again", PendingNumber{1, 4, 2, 3}, {1, 2, 1}},
        {"a level the list no longer has", PendingNumber{7, 5, 2, 3}, {1, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f(20, 2, {3, 3});
        // Level 1 holds 4 then 5, level 2 holds 6, the default level holds 9, so each level's last
        // entry is 5, 6 and 9.
        for (const auto& [level, number] : {std::pair{1, 4}, {1, 5}, {2, 6}, {0, 9}})
            f.Level(level).m_taken.Add(number);
        WinnersFileWriter writer(f.status, *f.numbers);
        // The snapshot orders levels 1, 2, then default, hence the index mapping used below.
        const QList<WinnersLevel> snapshot = writer.Snapshot(c.pending); // 1, 2, then default
        const WinnersFileWriter::Listing listing = writer.ListingOf(c.pending);
        qsizetype lines = 0, levels = 0;
        for (int level : {0, 1, 2}) {
            const qsizetype listed = c.listed[level];
            EXPECT_EQ(WinnersFileRule::ListedCount(f.status, level, c.pending), listed) << level;
            EXPECT_EQ(snapshot[level == 0 ? 2 : level - 1].Count(), listed) << level;
            lines += listed;
            levels += listed > 0;
        }
        EXPECT_EQ(WinnersFileWriter::CollectWinners(f.status, *f.numbers, c.pending).size(), lines);
        EXPECT_EQ(listing.levels.size(), levels);
        EXPECT_EQ(listing, writer.ListingOf(c.pending)) << "the same winners list the same";
        // A pending number matching level 2's only entry hides it, so the listing must differ.
        EXPECT_NE(listing, writer.ListingOf(PendingNumber{2, 6, 1, 3})) << "one less listed";
    }
}
