/*
 * Tests `TumoStatus`, the root that holds the level list, the number pool, the options and the
 * draw state, and that saves them to a status file and a scheme file. The fixture points the
 * global program folder at a fresh temporary directory for each test and restores it afterwards.
 * Its helpers build roots that report messages to a recording prompter, so tests can check exactly
 * what the user would be told. The tests pin the byte layout of both files and check that saved
 * files load back unchanged. They also cover the rules for missing, damaged or unreadable files,
 * saves that hit a size limit or follow `DeleteFiles`, edits to the level list, and the
 * drawn-number index, which is checked against a plain scan.
 */
#include "model/TumoStatus.h"
#include "LevelTestUtil.h"
#include "RecordTestUtil.h"
#include "common/FileSizeLimit.h"
#include "common/RecordingPrompter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <sys/resource.h>

using namespace recordtest;
using namespace leveltest;

namespace {

// Compared character for character with what the prompter records, so the text must stay exactly
// as the code under test shows it.
const QString kIncompatible = QStringLiteral("The system detect a incompatible data file!");
const QString kWriteError = QStringLiteral("Write Error!");

class Status : public ::testing::Test {
protected:
    // `SetAppFolder` changes process-wide state, so the old value is kept and put back in
    // `TearDown`; otherwise later tests would see a deleted temporary folder.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_savedFolder = g_strAppFolder;
        SetAppFolder(m_dir.path());
    }
    void TearDown() override { g_strAppFolder = m_savedFolder; }

    QString folder() const { return m_dir.path(); }
    QString statusPath() const { return folder() + QStringLiteral("/TumoStatus.dat"); }
    QString schemePath() const { return folder() + QStringLiteral("/default.TumoScheme"); }

    // A status root as the main window sets it up, before LoadAll.
    std::unique_ptr<TumoStatus> fresh() {
        // The root keeps a pointer to the fixture's prompter; the test's root is destroyed at the
        // end of the test body, before the fixture.
        auto s = std::make_unique<TumoStatus>(&m_prompter);
        s->m_strDataFolder = folder();
        return s;
    }
    std::unique_ptr<TumoStatus> loaded() {
        auto s = fresh();
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that
        // yields a value.
        EXPECT_TRUE(s->LoadAll());
        return s;
    }

    // A root with the default level and three prize levels that use every record.
    std::unique_ptr<TumoStatus> threeLevels() {
        auto s = fresh();
        // Level 0 is the default level; `RecomputeDefaultGradeTotal` runs last so level 0 takes
        // whatever part of the pool of 100 the prize levels leave over.
        s->SetLevels({loadedDefaultLevel(), fullLevel(1), fullLevel(2), fullLevel(3)});
        s->SetCurrentLevel(2);
        s->m_nuBase.m_nCount = 100;
        s->m_nuBase.m_nDigits = 3;
        s->m_nuBase.m_strChars = QStringLiteral("0123456789");
        s->m_options.m_nMonitor = 2;
        s->m_options.m_bShowButtons = 0;
        // Both output paths lie inside the folder, so a save stores them relative to it.
        s->m_options.m_strOutputFile = inFolder(QStringLiteral("exports/w.txt"));
        s->m_options.m_strAutoOutputFile = inFolder(QStringLiteral("WinningNumbers.txt"));
        s->m_options.m_accel[2] = AccelEntry{AccelEntry::FVIRTKEY, 0x0D, 110};
        s->RecomputeDefaultGradeTotal();
        return s;
    }

    // The status file's current level (its second field) set to a value no save would write.
    void patchStoredCurrent(qint32 current) {
        // The field is 32 bits little-endian at byte offset 4; the size check makes sure those
        // bytes exist before they are overwritten.
        QByteArray bytes = read(statusPath());
        ASSERT_GE(bytes.size(), 8);
        qToLittleEndian(current, bytes.data() + 4);
        write(statusPath(), bytes);
    }

    // A file that cannot be opened reads as empty, so tests use `QFile::exists` where absence
    // matters.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A plain `QFile` write, deliberately not through the save path, to plant damaged or foreign
    // contents; `WriteOnly` truncates the old bytes.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    RecordingPrompter m_prompter;

private:
    QTemporaryDir m_dir;
    QString m_savedFolder;
};

// Levels of one root compared with those of another, 0 to LastGrade().
void expectSameLevels(const TumoStatus& a, const TumoStatus& b) {
    // Both counts are checked because the level list can hold more entries than `LastGrade()`
    // reaches.
    ASSERT_EQ(a.LastGrade(), b.LastGrade());
    ASSERT_EQ(a.LevelCount(), b.LevelCount());
    for (qsizetype i = 0; i < a.LevelCount(); ++i)
        EXPECT_TRUE(a.Level(i) == b.Level(i)) << "level " << i;
}

} // namespace

// ---- File contents -----------------------------------------------------------------------------

TEST_F(Status, StatusFileBytes) {
    auto s = threeLevels();
    // With level 3 removed and level 1 current, the expected bytes are seven 32-bit little-endian
    // fields followed by the stored character set.
    s->RemoveLevel(3);
    s->SetCurrentLevel(1);
    ASSERT_TRUE(s->SaveAll());
    EXPECT_EQ(read(statusPath()),
              hex("02000000 01000000 01000000 03000000 64000000 00000000 00000000") +
                  str(QStringLiteral("0123456789")));
}

TEST_F(Status, SchemeFileStartsWithTheOptionsThenTaggedLevels) {
    auto s = threeLevels();
    OtherOption options = s->m_options;
    // The options are serialized on their own to get the exact prefix the scheme file must start
    // with.
    const QByteArray optionBytes = store(options);
    ASSERT_TRUE(s->SaveAll());
    const QByteArray file = read(schemePath());
    ASSERT_TRUE(
        file.startsWith(QByteArray(optionBytes + hex("0400 ffff 0100 0900") + "GradeInfo")));

    // The second level carries the class reference to "GradeInfo" (index 1).
    Archive ar(file);
    OtherOption o;
    o.Serialize(ar);
    EXPECT_EQ(ar.ReadCount(), 4u);
    ar.ReadObjectTag("GradeInfo");
    GradeInfo first;
    first.Serialize(ar);
    // The archive's remaining bytes give the offset where the second level's tag starts.
    const qsizetype at = file.size() - ar.remaining();
    EXPECT_EQ(file.mid(at, 2), hex("0180"));
}

TEST_F(Status, ThreeLevelSchemeRoundTrips) {
    auto original = threeLevels();
    // A second, untouched build is the reference, because `SaveAll` changes the original's media
    // paths.
    auto expected = threeLevels(); // the original's paths turn relative when it is saved
    ASSERT_TRUE(original->SaveAll());
    const QByteArray statusBytes = read(statusPath());
    const QByteArray schemeBytes = read(schemePath());

    auto back = loaded();
    expectSameLevels(*back, *expected);
    EXPECT_EQ(back->m_options, expected->m_options);
    EXPECT_EQ(back->m_nuBase, expected->m_nuBase);
    // The current level index comes back from the status file.
    EXPECT_EQ(back->CurGradeIndex(), 2);
    EXPECT_TRUE(m_prompter.messages.isEmpty());

    // Saving what was loaded reproduces both files byte for byte, which shows the load dropped
    // nothing.
    ASSERT_TRUE(back->SaveAll());
    EXPECT_EQ(read(statusPath()), statusBytes);
    EXPECT_EQ(read(schemePath()), schemeBytes);
}

// Enough winners in the default level that the classes the prize levels enter next take indexes
// of 0x7FFF and above, so their later references take the long form.
TEST_F(Status, ManyWinnersRoundTripByteForByte) {
    constexpr quint32 kWinners = 40000;
    auto build = [this] {
        auto s = threeLevels();
        for (quint32 i = 0; i < kWinners; ++i)
            s->Level(0).m_taken.Add(i * 3);
        return s;
    };
    auto original = build();
    auto expected = build();
    ASSERT_TRUE(original->SaveAll());
    const QByteArray scheme = read(schemePath());

    // The default level's list: its count twice (the record's, the list's), the first entry, then
    // every later entry as the same two-byte class reference, the flag 1 and the pool index.
    const qsizetype counts = scheme.indexOf(hex("409c0000 409c"));
    ASSERT_GT(counts, 0);
    // Skips the two counts, 4 + 2 bytes.
    qsizetype at = counts + 6;
    // The first entry carries the full new-class tag, 11 bytes.
    ASSERT_EQ(scheme.mid(at, 11), QByteArray(hex("ffff 0100 0500") + "SUINT"));
    at += 11;
    // The first entry's flag is 1 and its value is 0 × 3.
    EXPECT_EQ(scheme.mid(at, 8), hex("01000000 00000000"));
    at += 8;
    const QByteArray reference = scheme.mid(at, 2);
    // Later entries refer back to the class; the high bit of the second tag byte marks a
    // reference.
    EXPECT_EQ(quint8(reference[1]) & 0x80, 0x80);
    // Each later entry is 10 bytes: a 2-byte reference, a 4-byte flag and a 4-byte value at offset
    // 6, which is i × 3.
    for (quint32 i = 1; i < kWinners; ++i, at += 10) {
        QByteArray entry = QByteArray(reference + hex("01000000") + QByteArray(4, '\0'));
        qToLittleEndian(i * 3, entry.data() + 6);
        ASSERT_EQ(scheme.mid(at, 10), entry) << "entry " << i;
    }
    // The text panels' class is first entered by the first prize level, past index 0x7FFF: the
    // next level refers to it in the long form.
    const qsizetype panel = scheme.indexOf(QByteArray("APanel"));
    // The long-form marker is searched for only after the panel class name, so it belongs to a
    // later reference to that class.
    const qsizetype longTag = scheme.indexOf(hex("ff7f"), panel);
    // Both ASSERTs guard the layout: the panel class is first entered after the winners' list, and
    // its long reference comes later still.
    ASSERT_GT(panel, at);
    ASSERT_GT(longTag, panel);
    // The 32-bit tag after the marker has its top bit set as a reference, and its index reaches
    // 0x7FFF or more.
    const quint32 tag = qFromLittleEndian<quint32>(scheme.constData() + longTag + 2);
    EXPECT_EQ(tag & 0x80000000u, 0x80000000u);
    EXPECT_GE(tag & 0x7FFFFFFFu, 0x7FFFu);

    auto back = loaded();
    expectSameLevels(*back, *expected);
    EXPECT_TRUE(m_prompter.messages.isEmpty());
    // Saving again must reproduce the long-form references exactly.
    ASSERT_TRUE(back->SaveAll());
    EXPECT_EQ(read(schemePath()), scheme);
}

TEST_F(Status, SchemeToAnotherPath) {
    auto s = threeLevels();
    const QString other = folder() + QStringLiteral("/backup.TumoScheme");
    // A bare file name is saved inside the folder; 1 means the scheme was written.
    EXPECT_EQ(s->SaveScheme(QStringLiteral("backup.TumoScheme")), 1);
    auto back = fresh();
    // `LoadScheme` takes the full path and also returns 1 on success.
    EXPECT_EQ(back->LoadScheme(other), 1);
    EXPECT_EQ(back->LastGrade(), 3);
    EXPECT_EQ(back->Level(2), fullLevel(2));
}

// ---- Loading and its failure rules -------------------------------------------------------------

TEST_F(Status, FirstRunWithoutFiles) {
    auto s = loaded();
    // With neither file present, the load yields only the default level and reports nothing.
    ASSERT_EQ(s->LevelCount(), 1);
    EXPECT_EQ(s->LastGrade(), 0);
    EXPECT_EQ(s->Level(0).m_base.m_strName, QStringLiteral("Default Settings"));
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, 0); // the pool count known then
    EXPECT_EQ(s->CurrentLevel(), &s->Level(0));
    EXPECT_TRUE(m_prompter.messages.isEmpty());
    // Loading alone never creates the status file.
    EXPECT_FALSE(QFile::exists(statusPath()));
}

TEST_F(Status, SchemeWithoutStatusFileIsDeleted) {
    ASSERT_TRUE(threeLevels()->SaveAll());
    QFile::remove(statusPath());
    auto s = loaded();
    // A scheme with no status file beside it is removed without a message, and the root falls back
    // to one level.
    EXPECT_FALSE(QFile::exists(schemePath()));
    EXPECT_EQ(s->LevelCount(), 1);
    EXPECT_TRUE(m_prompter.messages.isEmpty());
}

TEST_F(Status, StatusWithoutSchemeKeepsItsValues) {
    auto saved = threeLevels();
    saved->m_bShowGuide = 0;
    ASSERT_TRUE(saved->SaveAll());
    QFile::remove(schemePath());
    auto s = loaded();
    EXPECT_EQ(s->LevelCount(), 1);
    EXPECT_EQ(s->LastGrade(), 0);
    // Values stored in the status file survive the missing scheme; the default level takes the
    // whole pool of 100.
    EXPECT_EQ(s->m_bShowGuide, 0);
    EXPECT_EQ(s->m_nuBase.m_nCount, 100);
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, 100);
    EXPECT_EQ(s->CurGradeIndex(), 0); // the stored 2 is outside the list now
    EXPECT_TRUE(m_prompter.messages.isEmpty());
}

TEST_F(Status, DamagedStatusFileIsReportedAndDeletedButTheSchemeLoads) {
    ASSERT_TRUE(threeLevels()->SaveAll());
    const QByteArray bytes = read(statusPath());
    // 18 bytes keep the current level field at offset 4 and the digit count, but cut the pool
    // count short.
    write(statusPath(), bytes.left(18)); // cut inside the pool count
    auto s = loaded();
    EXPECT_EQ(m_prompter.messages, QStringList{kIncompatible});
    // Only the damaged status file is deleted; the scheme still loads its three prize levels.
    EXPECT_FALSE(QFile::exists(statusPath()));
    EXPECT_TRUE(QFile::exists(schemePath()));
    EXPECT_EQ(s->LastGrade(), 3);
    EXPECT_EQ(s->m_nuBase.m_nDigits, 3); // read before the cut
    EXPECT_EQ(s->m_nuBase.m_nCount, 0);  // default
    EXPECT_EQ(s->CurGradeIndex(), 2);
}

TEST_F(Status, UnreadableStatusFileIsNotMissing) {
    ASSERT_TRUE(threeLevels()->SaveAll());
    QFile::remove(statusPath());
    // A folder at the status file's name exists but cannot be read as a file; the load must not
    // treat it as missing, so the scheme is not deleted.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("TumoStatus.dat"))); // exists, cannot be read
    auto s = loaded();
    EXPECT_TRUE(QFile::exists(schemePath()));
    EXPECT_EQ(s->LastGrade(), 3);
    EXPECT_EQ(s->Level(1), fullLevel(1)); // winners kept
    EXPECT_TRUE(QFileInfo(statusPath()).isDir());
}

TEST_F(Status, DamagedSchemeIsReportedAndMovedAside) {
    auto saved = threeLevels();
    ASSERT_TRUE(saved->SaveAll());
    const QByteArray bytes = read(schemePath());
    // Cut inside the third level: find where the fourth level (index 3) begins.
    Archive ar(bytes);
    OtherOption o;
    o.Serialize(ar);
    ar.ReadCount();
    for (int i = 0; i < 3; ++i) {
        ar.ReadObjectTag("GradeInfo");
        GradeInfo g;
        g.Serialize(ar);
    }
    // Cutting 40 bytes before that point leaves the file ending inside the level before it.
    const QByteArray cut = bytes.left(bytes.size() - ar.remaining() - 40);
    write(schemePath(), cut);
    write(schemePath() + ".bad", "an older damaged scheme");
    // A dangling link where a copy could go is a taken name, never written through.
    ASSERT_TRUE(QFile::link(folder() + "/elsewhere.txt", schemePath() + ".bad.2"));

    auto s = loaded();
    EXPECT_EQ(m_prompter.messages, QStringList{kIncompatible});
    EXPECT_FALSE(QFile::exists(schemePath()));
    // Its levels and winners are not lost: the cut file is kept whole beside the older copies.
    EXPECT_EQ(read(schemePath() + ".bad"), "an older damaged scheme");
    // The link's target was never created, which shows nothing was written through the link.
    EXPECT_FALSE(QFile::exists(folder() + "/elsewhere.txt"));
    EXPECT_EQ(read(schemePath() + ".bad.3"), cut);
    ASSERT_EQ(s->LevelCount(), 1);
    EXPECT_EQ(s->LastGrade(), 0);
    // Options read before the damage are not trusted: the defaults stand, as on a first run.
    EXPECT_EQ(s->m_options, OtherOption());
    // The pool count still comes from the intact status file, so the default level takes all 100.
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, 100);
}

TEST_F(Status, EmptySchemeFileIsDamaged) {
    ASSERT_TRUE(threeLevels()->SaveAll());
    write(schemePath(), QByteArray());
    auto s = loaded();
    EXPECT_EQ(m_prompter.messages, QStringList{kIncompatible});
    EXPECT_FALSE(QFile::exists(schemePath()));
    // An empty scheme is damage, not absence: it is reported and moved aside.
    EXPECT_TRUE(QFile::exists(schemePath() + ".bad"));
    EXPECT_EQ(s->LevelCount(), 1);

    // A second damaged scheme is kept beside the first, under the next name.
    write(schemePath(), "short");
    // The load runs only for its side effect on the files; its result is not used.
    loaded();
    EXPECT_EQ(read(schemePath() + ".bad"), QByteArray());
    EXPECT_EQ(read(schemePath() + ".bad.2"), "short");
}

TEST_F(Status, SchemeWithoutLevelsGetsOneDefaultLevelForThePool) {
    auto s = fresh();
    s->m_nuBase.m_nCount = 75;
    Archive ar;
    OtherOption().Serialize(ar);
    ar.WriteCount(0);
    write(schemePath(), ar.data());
    // A scheme with zero levels returns 0 yet is not damage: no message, the file stays, and one
    // default level is built from the pool of 75.
    EXPECT_EQ(s->LoadScheme(schemePath()), 0);
    ASSERT_EQ(s->LevelCount(), 1);
    EXPECT_EQ(s->LastGrade(), 0);
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, 75);
    EXPECT_TRUE(m_prompter.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(schemePath()));
    // A path that does not exist also returns 0 and leaves the level list as it was.
    EXPECT_EQ(s->LoadScheme(folder() + QStringLiteral("/none.TumoScheme")), 0);
    EXPECT_EQ(s->LevelCount(), 1);
}

TEST_F(Status, ForeignElementInTheLevelListIsDamage) {
    Archive ar;
    OtherOption().Serialize(ar);
    ar.WriteCount(1);
    // An object of another class where a level tag is expected.
    ar.WriteObjectTag("SUINT");
    ar << qint32(1) << quint32(5);
    write(schemePath(), ar.data());
    auto s = fresh();
    EXPECT_EQ(s->LoadScheme(schemePath()), 0);
    EXPECT_EQ(m_prompter.messages, QStringList{kIncompatible});
    EXPECT_EQ(s->LevelCount(), 1);
}

TEST_F(Status, LoadedValuesAreMadeSafe) {
    auto saved = threeLevels();
    ASSERT_TRUE(saved->SaveAll());
    // 7 is past `LastGrade` of 3; on load the index falls back to the default level.
    patchStoredCurrent(7);
    auto s = loaded();
    EXPECT_EQ(s->CurGradeIndex(), 0);
    EXPECT_EQ(s->CurrentLevel(), &s->Level(0));

    ASSERT_TRUE(saved->SaveAll());
    // A negative stored index is also reset to 0.
    patchStoredCurrent(-1);
    EXPECT_EQ(loaded()->CurGradeIndex(), 0);
}

TEST_F(Status, StatusFileIsFoundWhateverTheCaseOfItsName) {
    ASSERT_TRUE(threeLevels()->SaveAll());
    // Only the case of the file name changes; the load still finds the status file and keeps the
    // scheme.
    ASSERT_TRUE(QFile::rename(statusPath(), folder() + QStringLiteral("/tumostatus.dat")));
    auto s = loaded();
    EXPECT_TRUE(QFile::exists(schemePath()));
    EXPECT_EQ(s->LastGrade(), 3);
    EXPECT_EQ(s->m_nuBase.m_nCount, 100);
}

// ---- Saving ------------------------------------------------------------------------------------

TEST_F(Status, NothingIsSavedAfterDeleteFiles) {
    auto s = threeLevels();
    ASSERT_TRUE(s->SaveAll());
    // `DeleteFiles` removes both files.
    s->DeleteFiles();
    EXPECT_FALSE(QFile::exists(statusPath()));
    EXPECT_FALSE(QFile::exists(schemePath()));
    // A second call also removes the status file under another spelling of its name.
    write(folder() + QStringLiteral("/tumostatus.dat"), QByteArray("x"));
    write(statusPath(), QByteArray("x"));
    s->DeleteFiles();
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    // After `DeleteFiles` the root refuses every save, and no file reappears.
    EXPECT_FALSE(s->SaveAll());
    EXPECT_EQ(s->SaveScheme(schemePath()), 0);
    EXPECT_FALSE(QFile::exists(statusPath()));
    EXPECT_FALSE(QFile::exists(schemePath()));
}

TEST_F(Status, StatusFileThatCannotBeCreatedStillLetsTheSchemeBeWritten) {
    auto s = threeLevels();
    // The status file cannot be created in a folder that does not exist, yet `SaveAll` still
    // reports success, writes the scheme and shows no message.
    s->m_strDataFolder = folder() + QStringLiteral("/missing/folder");
    EXPECT_TRUE(s->SaveAll());
    EXPECT_TRUE(QFile::exists(schemePath()));
    EXPECT_TRUE(m_prompter.messages.isEmpty());

    s->m_strSchemeFile = folder() + QStringLiteral("/missing/x.TumoScheme");
    // A scheme path in a missing folder gives 0, also without a message.
    EXPECT_EQ(s->SaveScheme(s->m_strSchemeFile), 0);
    EXPECT_TRUE(m_prompter.messages.isEmpty());
}

TEST_F(Status, WriteErrorsAreReportedAndLeaveTheOldFiles) {
    auto s = threeLevels();
    ASSERT_TRUE(s->SaveAll());
    const QByteArray oldStatus = read(statusPath());
    const QByteArray oldScheme = read(schemePath());
    s->m_nuBase.m_nCount = 55;
    s->Level(1).m_taken.Add(99);
    {
        // The limit applies only inside this scope; its destructor lifts it before the checks
        // below.
        FileSizeLimit limit(200); // the status file fits, the scheme does not
        EXPECT_FALSE(s->SaveAll());
    }
    EXPECT_EQ(m_prompter.messages, QStringList{kWriteError});
    // The status file changed (pool count 55), while the scheme keeps its old bytes.
    EXPECT_NE(read(statusPath()), oldStatus);
    EXPECT_EQ(read(schemePath()), oldScheme); // whole, not half written

    m_prompter.messages.clear();
    {
        FileSizeLimit limit(10); // not even the status file fits
        EXPECT_FALSE(s->SaveAll());
        EXPECT_EQ(s->SaveScheme(schemePath()), 0);
    }
    // One message for each of the two failed save calls.
    EXPECT_EQ(m_prompter.messages, (QStringList{kWriteError, kWriteError}));
    EXPECT_EQ(read(schemePath()), oldScheme);
    // Only the two real files remain, so a failed save leaves no temporary file behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2); // no temporary files left
}

// ---- Level operations --------------------------------------------------------------------------

TEST_F(Status, DefaultLevelTakesTheRestOfThePool) {
    auto s = fresh();
    s->SetLevels({GradeInfo(), GradeInfo(), GradeInfo(), GradeInfo()});
    for (int i = 1; i <= 3; ++i)
        s->Level(i).m_base.m_nQuantity = 10 * i;
    s->m_nuBase.m_nCount = 100;
    s->RecomputeDefaultGradeTotal();
    // 100 − (10 + 20 + 30) = 40.
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, 40);
    s->m_nuBase.m_nCount = 50;
    s->RecomputeDefaultGradeTotal();
    // The leftover may go negative: 50 − 60 = −10.
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, -10);
    s->Level(1).m_base.m_nQuantity = std::numeric_limits<qint32>::max();
    s->Level(2).m_base.m_nQuantity = std::numeric_limits<qint32>::max();
    s->RecomputeDefaultGradeTotal();
    // 50 − (2 × 2147483647 + 30) is about −4.29 × 10⁹, which does not fit in 32 bits; the
    // expectation is the qint32 minimum, not a wrapped value.
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, std::numeric_limits<qint32>::min());
}

TEST_F(Status, CurrentLevelIsTheFirstUnfinishedPrizeLevel) {
    auto s = fresh();
    s->SetLevels({GradeInfo(), GradeInfo(), GradeInfo(), GradeInfo()});
    // The default level counts as complete when its quantity is 0.
    s->Level(0).m_base.m_nQuantity = 0; // complete as well
    s->Level(1).m_taken.Add(1);         // quantity 1: complete
    s->Level(2).m_taken.Add(2);
    qint32 index = -1;
    // Level 3, the first level still short of its quantity, is chosen and becomes current.
    EXPECT_EQ(s->FindCurrentGrade(index), &s->Level(3));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(s->CurGradeIndex(), 3);
    s->Level(3).m_taken.Add(3);
    // With every prize level full, the default level is chosen.
    EXPECT_EQ(s->FindCurrentGrade(index), &s->Level(0));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(s->CurrentLevel(), &s->Level(0));
    // A level taken out of the list is not looked at.
    s->Level(3).m_taken.RemoveAll();
    ASSERT_TRUE(s->RemoveLevel(3));
    EXPECT_EQ(s->FindCurrentGrade(index), &s->Level(0));
}

TEST_F(Status, TakenCountsAndClearing) {
    auto s = threeLevels(); // 3, 4 and 5 drawn numbers in levels 1 to 3
    s->Level(0).m_taken.Add(1000);
    s->m_nTakenAtGradeStart = 4;
    // 1 + 3 + 4 + 5 = 13; `m_nTakenAtGradeStart` does not change the count.
    EXPECT_EQ(s->GetTakenCount(), 13);
    ASSERT_TRUE(s->RemoveLevel(3));
    // Removing level 3 drops its 5 numbers: 13 − 5 = 8.
    EXPECT_EQ(s->GetTakenCount(), 8);
    s->ClearAllTaken();
    EXPECT_EQ(s->GetTakenCount(), 0);
    // Clearing also resets the count taken at the start of the level.
    EXPECT_EQ(s->m_nTakenAtGradeStart, 0);
}

TEST_F(Status, ScreenSlots) {
    auto s = fresh();
    s->SetLevels({GradeInfo(), GradeInfo()});
    s->SetCurrentLevel(1);
    GradeInfo& level = s->Level(1);
    level.m_base.m_nQuantity = 20;
    level.m_base.m_nPerScreen = 3;
    // With 3 per screen, the next slot cycles 0, 1, 2; the last slot trails it by one and is −1
    // before any draw.
    const int next[] = {0, 1, 2, 0, 1, 2, 0};
    const int last[] = {-1, 0, 1, 2, 0, 1, 2};
    for (int t = 0; t < 7; ++t) {
        EXPECT_EQ(s->GetNextSlotIndex(), next[t]) << "t " << t;
        EXPECT_EQ(s->GetLastSlotIndex(), last[t]) << "t " << t;
        level.m_taken.Add(quint32(t));
    }
    // From the level's start and the first slot on.
    s->m_nTakenAtGradeStart = 5;
    s->m_nFirstSlot = 2;
    EXPECT_EQ(s->GetNextSlotIndex(), 4); // t = 7: second number of this screen
    EXPECT_EQ(s->GetLastSlotIndex(), 3);

    level.m_base.m_nPerScreen = 1;
    s->m_nTakenAtGradeStart = 7;
    // With one number per screen and none drawn since the start, both slots stay at the first slot
    // (2) and the one before it.
    EXPECT_EQ(s->GetNextSlotIndex(), 2);
    EXPECT_EQ(s->GetLastSlotIndex(), 1);
    level.m_taken.Add(50);
    // After one draw, each new number reuses the first slot.
    EXPECT_EQ(s->GetNextSlotIndex(), 2);
    EXPECT_EQ(s->GetLastSlotIndex(), 2);
    level.m_base.m_nPerScreen = 0; // set by hand: taken as 1, never a division by zero
    EXPECT_EQ(s->GetNextSlotIndex(), 2);
}

TEST_F(Status, TheCopyForSavingWritesWhatSaveAllWritesAndLeavesTheLiveObjectAlone) {
    auto live = threeLevels();
    live->Level(1).m_taken.Add(7);
    live->Level(1).m_sym.m_strDefaultFile = folder() + "/defsym.swf";
    live->m_bShowGuide = 0;
    // The copy is a snapshot; later draws on the live root do not reach it.
    auto copy = live->CopyForSave();
    live->Level(1).m_taken.Add(8); // the draw goes on meanwhile
    QByteArray status;
    QByteArray scheme;
    ASSERT_TRUE(copy->EncodeStatusFile(status));
    ASSERT_TRUE(copy->EncodeSchemeFile(scheme));
    // Encoding the copy must not turn the live root's paths relative, unlike `SaveAll`.
    EXPECT_EQ(live->Level(1).m_sym.m_strDefaultFile, folder() + "/defsym.swf");

    // The draw made after the copy is undone, so the live root matches the snapshot again before
    // its own save.
    live->Level(1).m_taken.RemoveAt(live->Level(1).m_taken.Count() - 1);
    ASSERT_TRUE(live->SaveAll());
    EXPECT_EQ(read(statusPath()), status);
    EXPECT_EQ(read(schemePath()), scheme);
}

TEST_F(Status, LevelListKeepsItsLastIndexQuantityAndCurrentLevelInStep) {
    auto s = threeLevels(); // quantities 10, 20, 30 of a pool of 100; level 2 current
    auto name = [&](qsizetype i) { return s->Level(i).m_base.m_strName; };
    const QString current = s->CurrentLevel()->m_base.m_strName;
    GradeInfo added = fullLevel(1);
    added.m_base.m_nQuantity = 15;
    // `AddLevel` returns the new level's index and updates the last index and the default level's
    // share.
    EXPECT_EQ(s->AddLevel(added), 4);
    EXPECT_EQ(s->LastGrade(), 4);
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, 100 - 10 - 20 - 30 - 15);

    // Moving a level before the current one shifts the current index with its level.
    ASSERT_TRUE(s->MoveLevel(4, 1));
    // The current level moves from index 2 to 3 with its level.
    EXPECT_EQ(s->CurGradeIndex(), 3);
    EXPECT_EQ(s->CurrentLevel()->m_base.m_strName, current);
    ASSERT_TRUE(s->MoveLevel(3, 4)); // the current level itself
    EXPECT_EQ(s->CurGradeIndex(), 4);
    EXPECT_EQ(name(4), current);
    EXPECT_FALSE(s->MoveLevel(0, 1)) << "the default level stays first";
    // Index 5 is past the last index, 4.
    EXPECT_FALSE(s->MoveLevel(1, 5));

    ASSERT_TRUE(s->RemoveLevel(1));
    EXPECT_EQ(s->LastGrade(), 3);
    EXPECT_EQ(s->LevelCount(), 4);
    EXPECT_EQ(s->CurrentLevel()->m_base.m_strName, current);
    // The removed level was the one added with quantity 15, so the default level's share goes back
    // up.
    EXPECT_EQ(s->Level(0).m_base.m_nQuantity, 100 - 10 - 20 - 30);
    ASSERT_TRUE(s->RemoveLevel(s->CurGradeIndex()));
    EXPECT_EQ(s->CurGradeIndex(), 0) << "the default level takes over from a removed one";
    EXPECT_FALSE(s->RemoveLevel(0));
    // The default level and indexes past the end cannot be removed.
    EXPECT_FALSE(s->RemoveLevel(s->LastGrade() + 1));

    // Drawn numbers of a removed level no longer count as drawn.
    s->Level(1).m_taken.RemoveAll();
    s->Level(1).m_taken.Add(77);
    EXPECT_TRUE(s->IsNumberTaken(77));
    ASSERT_TRUE(s->RemoveLevel(1));
    EXPECT_FALSE(s->IsNumberTaken(77));
    EXPECT_EQ(s->IndexOf(&s->Level(1)), 1);
    GradeInfo copy = s->Level(1);
    // `IndexOf` matches by address, so an equal copy gives −1.
    EXPECT_EQ(s->IndexOf(&copy), -1);
}

// Each status keeps its media paths relative to its own program folder: two shows of different
// folders can be saved and loaded side by side, whatever the process's program folder is.
TEST_F(Status, TwoStatusesKeepTheirOwnProgramFolders) {
    QTemporaryDir dirA;
    QTemporaryDir dirB;
    ASSERT_TRUE(dirA.isValid() && dirB.isValid());
    // A program folder that does not exist, so any path resolved against it would show up as
    // wrong.
    SetAppFolder(QStringLiteral("/no/such/program/folder"));
    auto make = [](const QString& folder) {
        auto s = std::make_unique<TumoStatus>();
        s->m_strDataFolder = folder;
        s->m_strProgramFolder = folder;
        GradeInfo level;
        level.m_bg.m_strFile = folder + QStringLiteral("/media/bg.jpg");
        level.m_sym.m_strDefaultFile = folder + QStringLiteral("/defsym.swf");
        s->SetLevels({level});
        s->m_options.m_strAutoOutputFile = folder + QStringLiteral("/WinningNumbers.txt");
        return s;
    };
    auto a = make(dirA.path());
    auto b = make(dirB.path());
    ASSERT_TRUE(a->SaveAll());
    ASSERT_TRUE(b->SaveAll());
    const QByteArray schemeA = read(dirA.filePath(QStringLiteral("default.TumoScheme")));
    EXPECT_EQ(schemeA, read(dirB.filePath(QStringLiteral("default.TumoScheme"))))
        << "both stored relative to their own folder";
    // Stored paths use backslash separators.
    EXPECT_TRUE(schemeA.contains(str(QStringLiteral("media\\bg.jpg"))));
    // `SaveAll` leaves the live object's paths in their relative, stored form.
    EXPECT_EQ(a->Level(0).m_bg.m_strFile, QStringLiteral("media\\bg.jpg"));

    for (const QString& folder : {dirA.path(), dirB.path()}) {
        TumoStatus back;
        back.m_strDataFolder = folder;
        back.m_strProgramFolder = folder;
        ASSERT_TRUE(back.LoadAll());
        // Each load resolves paths against its own `m_strProgramFolder`, back to `/` separators.
        EXPECT_EQ(back.Level(0).m_bg.m_strFile, folder + QStringLiteral("/media/bg.jpg"));
        EXPECT_EQ(back.Level(0).m_sym.m_strDefaultFile, folder + QStringLiteral("/defsym.swf"));
        EXPECT_EQ(back.m_options.m_strAutoOutputFile,
                  folder + QStringLiteral("/WinningNumbers.txt"));
    }
}

TEST_F(Status, CopyForABackup) {
    auto source = threeLevels();
    source->m_bShowGuide = 0;
    source->m_nTakenAtGradeStart = 2;
    source->m_nFirstSlot = 1;
    source->m_strSchemeFile = QStringLiteral("show.TumoScheme");
    TumoStatus copy;
    copy = *source;
    // Assignment copies the levels, pool, current index, draw state, scheme file name and data
    // folder.
    expectSameLevels(copy, *source);
    EXPECT_EQ(copy.m_nuBase, source->m_nuBase);
    EXPECT_EQ(copy.CurGradeIndex(), 2);
    EXPECT_EQ(copy.m_nTakenAtGradeStart, 2);
    EXPECT_EQ(copy.m_nFirstSlot, 1);
    EXPECT_EQ(copy.m_strSchemeFile, QStringLiteral("show.TumoScheme"));
    EXPECT_EQ(copy.m_strDataFolder, folder());
    // Options and the guide flag are not copied; the target keeps its own defaults.
    EXPECT_EQ(copy.m_options, OtherOption()); // keeps its own
    EXPECT_EQ(copy.m_bShowGuide, 1);

    copy.Level(1).m_taken.RemoveAll();
    copy.Level(2).m_sym.ClearLayout();
    // Changes to the copy's levels leave the source alone, so the levels are not shared.
    EXPECT_EQ(source->Level(1), fullLevel(1));
    EXPECT_EQ(source->Level(2), fullLevel(2));

    // Assigned to itself, through a second name so the compiler lets it be.
    const TumoStatus& same = copy;
    // Self-assignment must leave all four levels in place.
    copy = same;
    EXPECT_EQ(copy.LevelCount(), 4);
}

// The drawn-number index answers exactly like a scan of every level's drawn list, whatever
// happens to the levels in between.
TEST_F(Status, DrawnNumberIndexStaysInStepWithTheLevels) {
    auto s = threeLevels();
    // A fixed seed, so a failing sequence repeats exactly.
    QRandomGenerator rng(1234);
    auto scan = [&](quint32 v) {
        // Only levels up to `LastGrade` count, matching what the index must answer.
        const qsizetype n = std::min<qsizetype>(s->LastGrade() + 1, s->LevelCount());
        for (qsizetype i = 0; i < n; ++i)
            for (const SUINT& e : s->Level(i).m_taken.List())
                if (e.m_nValue == v)
                    return true;
        return false;
    };
    auto check = [&](const char* what) {
        for (quint32 v = 0; v < 420; ++v)
            ASSERT_EQ(s->IsNumberTaken(v), scan(v)) << what << " value " << v;
        // The largest value checks the top of the value range.
        ASSERT_EQ(s->IsNumberTaken(0xFFFFFFFFu), scan(0xFFFFFFFFu)) << what;
        // The free numbers below a pool size, counted and taken by rank.
        for (quint32 limit : {0u, 1u, 63u, 64u, 65u, 399u, 420u}) {
            QList<quint32> free;
            for (quint32 v = 0; v < limit; ++v)
                if (!scan(v))
                    free << v;
            ASSERT_EQ(s->FreeNumberCount(limit), quint64(free.size())) << what << " " << limit;
            for (qsizetype k = 0; k < free.size(); ++k)
                ASSERT_EQ(s->FreeNumberAt(limit, quint64(k)), free[k]) << what << " k " << k;
        }
    };
    check("start");
    for (int step = 0; step < 300; ++step) {
        const qsizetype levels = s->LevelCount();
        // Any level may be picked, including the default level.
        GradeInfo& level = s->Level(rng.bounded(int(levels)));
        // Adds take 3 of the 9 outcomes so the lists keep growing.
        switch (rng.bounded(9)) {
        case 0:
        case 1:
        case 2:
            level.m_taken.Add(rng.bounded(400u));
            check("add");
            break;
        case 3:
            if (!level.m_taken.IsEmpty())
                level.m_taken.RemoveAt(rng.bounded(int(level.m_taken.Count())));
            check("remove");
            break;
        case 4:
            // The whole level is replaced by assignment, not through the root's level methods.
            level = fullLevel(rng.bounded(1, 4)); // a dialog puts back its edited copy
            check("replace");
            break;
        case 5:
            if (levels < 6) {
                // The new level goes to the end and is moved to index 1; once there are 6 levels,
                // index 1 is removed instead.
                s->MoveLevel(s->AddLevel(fullLevel(4)), 1);
            } else {
                s->RemoveLevel(1);
            }
            check("insert or remove a level");
            break;
        case 6:
            s->MoveLevel(1, qint32(levels - 1));
            check("move");
            break;
        case 7:
            s->SetCurrentLevel(rng.bounded(int(levels)));
            check("current level");
            break;
        default:
            // Clearing everything happens in about one in ten of these cases; the rest replace the
            // whole list with a copy in which level 0 has drawn 399.
            if (rng.bounded(10) == 0) {
                s->ClearAllTaken();
                check("clear");
            } else {
                QList<GradeInfo> other(s->Levels().begin(), s->Levels().end());
                other[0].m_taken.Add(399);
                s->SetLevels(other);
                check("list replaced");
            }
            break;
        }
    }
    // Drawn values far apart use the sparse form.
    s->Level(0).m_taken.Add(0xFFFFFFF0u);
    s->Level(0).m_taken.Add(3000000000u);
    check("sparse");
    EXPECT_TRUE(s->IsNumberTaken(3000000000u));
    EXPECT_FALSE(s->IsNumberTaken(3000000001u));
}

TEST_F(Status, DrawnNumberIndexFollowsALoad) {
    auto saved = threeLevels();
    ASSERT_TRUE(saved->SaveAll());
    auto s = fresh();
    // A fresh root answers from an empty index.
    EXPECT_FALSE(s->IsNumberTaken(100)); // indexed while empty
    ASSERT_TRUE(s->LoadAll());
    // `LoadAll` must rebuild the index from the loaded levels.
    EXPECT_TRUE(s->IsNumberTaken(100)); // first number of level 1
    EXPECT_TRUE(s->IsNumberTaken(328));
    EXPECT_FALSE(s->IsNumberTaken(101));
}
