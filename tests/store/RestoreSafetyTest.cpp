/*
 * Exercises restoring a scheme pack into a program folder, and the start-up recovery after a
 * cut-off restore. Packs are built by hand: record() frames one named file, schemeFiles() and
 * poolOf() produce status, scheme and pool contents the program can read, and the cases
 * concatenate these into packs that are whole, padded with extras, or damaged on purpose. The
 * RestoreSafety fixture seeds "prog" with exactly three old files, so a refused or failed restore
 * can be checked as leaving that folder as it was, with nothing added. The tests cover pack name
 * mapping, links, full disks, partial rename failure, output path resets and leftover staging
 * folders.
 */
#include "StoreTestUtil.h"
#include "base/AppPaths.h"
#include "common/RecordingPrompter.h"
#include "model/LayoutScreenFile.h"
#include "model/TumoStatus.h"
#include "store/NuFileDeal.h"
#include "store/PoolRecord.h"
#include "store/RestoreScheme.h"
#include "store/SchemeBackup.h"
#include "store/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One pack record: the "FilePack" tag, the fixed value 9, then the name and the content, each
// preceded by its length as four bytes. For example record("a", "xy") is 8 + 4 + 4 + 1 + 4 + 2 =
// 23 bytes.
QByteArray record(const QByteArray& name, const QByteArray& content) {
    QByteArray r("FilePack");
    // Appends v low byte first, so 0x01020304 is written as 04 03 02 01.
    auto u32 = [&r](quint32 v) {
        for (int i = 0; i < 4; ++i)
            r.append(char((v >> (8 * i)) & 0xFF));
    };
    u32(9);
    u32(quint32(name.size()));
    r += name;
    u32(quint32(content.size()));
    r += content;
    return r;
}

// A status file and a scheme file that the program reads, with the output paths as a scheme
// file stores them, and the two as a pack carries them.
struct SchemeFiles {
    QByteArray status;
    QByteArray scheme;
    // The status goes in under a lower-case name on purpose: SchemePackName maps it to
    // TumoStatus.dat whatever its case, so the restore must accept it spelled this way.
    QByteArray records() const {
        return record("default.TumoScheme", scheme) + record("tumostatus.dat", status);
    }
};

// The level's taken number 4 is a marker: after a restore, IsNumberTaken(4) shows the pack's
// status file was the one loaded. EXPECT_TRUE is used rather than ASSERT_TRUE because ASSERT can
// only appear in a function returning void.
SchemeFiles schemeFiles(const QString& output = "WinningNumbers.txt",
                        const QString& autoOutput = "WinningNumbers.txt",
                        const QString& background = "DefBg.swf") {
    TumoStatus s;
    s.SetLevels({GradeInfo()});
    s.Level(0).m_bg.m_strFile = background;
    s.Level(0).m_taken.Add(4);
    s.m_options.m_strOutputFile = output;
    s.m_options.m_strAutoOutputFile = autoOutput;
    SchemeFiles files;
    EXPECT_TRUE(s.EncodeStatusFile(files.status));
    EXPECT_TRUE(s.EncodeSchemeFile(files.scheme));
    return files;
}

QByteArray schemeParts() {
    return schemeFiles().records();
}

// A pool of the numbers 1 to n as its two files hold it.
struct PoolFiles {
    QByteArray data;
    QByteArray index;
};

// Each entry's offset is the data size before its record is appended, and numberBytes is two bytes
// per character, so for n = 12 the entry for "10" has numberBytes 4. Entries are in record order.
PoolFiles poolOf(int n) {
    PoolFiles pool;
    for (int i = 1; i <= n; ++i) {
        const QString number = QString::number(i);
        PoolRecord::Entry e;
        e.offset = quint32(pool.data.size());
        e.numberBytes = quint16(number.size() * 2);
        PoolRecord::Append(pool.data, number, QString());
        PoolRecord::AppendEntry(pool.index, e);
    }
    return pool;
}

// The pool a pack brings in the tests below: one number, small enough for a nearly full disk.
QByteArray NewData() {
    // One number keeps both pool files small enough to be written under the 16-byte file limit of
    // AFullDiskKeepsEveryOldFile.
    return poolOf(1).data;
}
QByteArray NewIndex() {
    return poolOf(1).index;
}

class RestoreSafety : public ::testing::Test {
protected:
    // "elsewhere" is a folder outside prog that links may point into; writes through those links
    // would land there. prog gets exactly the three entries expectOldFiles counts.
    void SetUp() override {
        QDir().mkpath(at("prog"));
        QDir().mkpath(at("elsewhere"));
        ASSERT_TRUE(WriteBytes(at("prog/TumoStatus.dat"), "old status"));
        ASSERT_TRUE(WriteBytes(at("prog/data.dat"), "old data"));
        ASSERT_TRUE(WriteBytes(at("prog/tumo"), "the program"));
    }
    QString at(const QString& rel) const { return root.filePath(rel); }
    // Each call overwrites p.TSC, so one fixture can restore several packs in turn.
    bool restore(const QByteArray& bytes) {
        EXPECT_TRUE(WriteBytes(at("p.TSC"), bytes));
        return RestoreScheme(at("p.TSC"), at("prog"), &prompter);
    }
    // Both the check and the restore say the pack is bad, and nothing changes.
    void expectRefused(const QByteArray& pack, const char* what) {
        // Each refused pack should give one BadPack from CheckSchemePack and one from
        // RestoreScheme, hence the list of two. Messages are cleared first so earlier cases do not
        // add to that count.
        SCOPED_TRACE(what);
        prompter.messages.clear();
        ASSERT_TRUE(WriteBytes(at("p.TSC"), pack));
        EXPECT_FALSE(CheckSchemePack(at("p.TSC"), at("prog"), &prompter));
        EXPECT_FALSE(RestoreScheme(at("p.TSC"), at("prog"), &prompter));
        EXPECT_EQ(prompter.messages, QStringList({StoreTexts::BadPack(), StoreTexts::BadPack()}));
        expectOldFiles();
    }
    void expectOldFiles() {
        EXPECT_EQ(ReadBytes(at("prog/TumoStatus.dat")), QByteArray("old status"));
        EXPECT_EQ(ReadBytes(at("prog/data.dat")), QByteArray("old data"));
        EXPECT_EQ(ReadBytes(at("prog/tumo")), QByteArray("the program"));
        // A count of three shows no staging folder, TumoScheme folder or other new entry was left
        // in prog.
        EXPECT_EQ(QDir(at("prog"))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                      .size(),
                  3);
    }

    QTemporaryDir root;
    RecordingPrompter prompter;
};

} // namespace

// SchemePackName takes both slash kinds and any letter case, and answers the folder's own spelling
// with backslashes. It answers an empty string for anything that is not a file of the named
// scheme.
TEST(SchemePackNames, OnlyTheFilesOfASchemeAreRestored) {
    const QString scheme = "default.TumoScheme";
    EXPECT_EQ(SchemePackName("TumoScheme\\a.jpg", scheme), "TumoScheme\\a.jpg");
    EXPECT_EQ(SchemePackName("tumoscheme/sub/a.jpg", scheme), "TumoScheme\\sub\\a.jpg");
    EXPECT_EQ(SchemePackName("TUMOSTATUS.DAT", scheme), "TumoStatus.dat");
    EXPECT_EQ(SchemePackName("Data.dat", scheme), "data.dat");
    EXPECT_EQ(SchemePackName("index.dat", scheme), "index.dat");
    // The scheme lands on the live one whatever its case: beside it, it would never be read.
    EXPECT_EQ(SchemePackName("default.TumoScheme", scheme), "default.TumoScheme");
    EXPECT_EQ(SchemePackName("Default.TumoScheme", scheme), "default.TumoScheme");
    EXPECT_EQ(SchemePackName("DEFAULT.TUMOSCHEME", scheme), "default.TumoScheme");
    EXPECT_EQ(SchemePackName("show.TumoScheme", "show.TumoScheme"), "show.TumoScheme");
    // "show.TumoScheme" is refused here but accepted above: only the live scheme's own name
    // counts. Names nested in a folder other than TumoScheme are refused, as is a bare folder
    // prefix.
    for (const char* refused :
         {"tumo", "other.TumoScheme", "show.TumoScheme", "TumoScheme\\", "x\\data.dat",
          "libtumo.so", ".TumoScheme", "tumo.ini", "x\\a.TumoScheme", "x\\default.TumoScheme"})
        EXPECT_EQ(SchemePackName(refused, scheme), QString()) << refused;
}

// Each extra record is appended to a pack that is otherwise good, and the whole pack is still
// refused with nothing written: the check of every name comes before any file is staged.
TEST_F(RestoreSafety, APackWithAnyOtherFileIsRefusedBeforeAnythingIsWritten) {
    const QByteArray good = record("TumoScheme\\a.jpg", "A") + schemeParts();
    const QList<QByteArray> extras = {record("tumo", "#!/bin/sh\n"), record("b.TumoScheme", "2"),
                                      record("lib\\x.so", "x")};
    for (const QByteArray& extra : extras) {
        prompter.messages.clear();
        EXPECT_FALSE(restore(good + extra));
        EXPECT_EQ(prompter.messages, QStringList({StoreTexts::BadPack()}));
        expectOldFiles();
    }
}

// The scheme record counts under the live scheme's name in any case, and a pack holds no more
// files than its scheme refers to (one level: eight media files, the pool, scheme and status).
TEST_F(RestoreSafety, APackIsTakenOnlyAsTheSchemeItCarriesHoldsIt) {
    ASSERT_TRUE(WriteBytes(at("prog/default.TumoScheme"), "old scheme"));
    const SchemeFiles files = schemeFiles();
    const QByteArray pool = record("data.dat", NewData()) + record("index.dat", NewIndex());
    QByteArray media, sameName;
    // Every media record is the same length (a one-digit name and the one-byte content "m"), so
    // media.left(size / 9 * 8) is exactly the first eight records.
    for (int i = 0; i < 9; ++i) {
        media += record("TumoScheme\\" + QByteArray::number(i) + ".jpg", "m");
        sameName += record("TumoScheme\\a.jpg", "m");
    }
    const struct {
        const char* what;
        QByteArray pack;
        bool taken;
    } cases[] = {
        {"eight media files", media.left(media.size() / 9 * 8) + pool + files.records(), true},
        {"nine media files", media + pool + files.records(), false},
        {"one media file nine times", sameName + pool + files.records(), false},
        {"a scheme named in other letters",
         record("Default.TumoScheme", files.scheme) + record("tumostatus.dat", files.status), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(at("prog/default.TumoScheme"), "old scheme"));
        prompter.messages.clear();
        // A refused pack keeps the old scheme file untouched; a taken one must overwrite it.
        EXPECT_EQ(restore(c.pack), c.taken);
        if (!c.taken) {
            EXPECT_EQ(prompter.messages, QStringList({StoreTexts::BadPack()}));
            EXPECT_EQ(ReadBytes(at("prog/default.TumoScheme")), QByteArray("old scheme"));
            continue;
        }
        // The pack's scheme is the one the program reads: no other spelling of it is left.
        EXPECT_EQ(ReadBytes(at("prog/default.TumoScheme")), files.scheme);
        // The "Default.TumoScheme" case must overwrite default.TumoScheme rather than land beside
        // it, so exactly one scheme file may remain.
        EXPECT_EQ(QDir(at("prog")).entryList({"*.TumoScheme"}, QDir::Files),
                  QStringList({"default.TumoScheme"}));
    }
}

// prog/data.dat becomes a link to a file outside, and prog/TumoScheme a link to the outside
// folder. Following either would write the pack's files into "elsewhere".
TEST_F(RestoreSafety, LinksInTheProgramFolderAreReplacedNotFollowed) {
    ASSERT_TRUE(WriteBytes(at("elsewhere/data.dat"), "outside"));
    ASSERT_TRUE(QFile::remove(at("prog/data.dat")));
    ASSERT_TRUE(QFile::link(at("elsewhere/data.dat"), at("prog/data.dat")));
    ASSERT_TRUE(QFile::link(at("elsewhere"), at("prog/TumoScheme")));

    ASSERT_TRUE(restore(record("TumoScheme\\a.jpg", "A") + record("data.dat", NewData()) +
                        record("index.dat", NewIndex()) + schemeParts()));
    EXPECT_EQ(ReadBytes(at("elsewhere/data.dat")), QByteArray("outside"));
    // Only data.dat in "elsewhere" shows that a.jpg did not go through the TumoScheme link.
    EXPECT_EQ(QDir(at("elsewhere")).entryList(QDir::Files), QStringList({"data.dat"}));
    EXPECT_FALSE(QFileInfo(at("prog/data.dat")).isSymLink());
    EXPECT_EQ(ReadBytes(at("prog/data.dat")), NewData());
    EXPECT_FALSE(QFileInfo(at("prog/TumoScheme")).isSymLink());
    EXPECT_EQ(ReadBytes(at("prog/TumoScheme/a.jpg")), QByteArray("A"));
}

// LayoutScreen.ini exists before the restore. It must still be there after the failed restore, and
// be gone after the one that succeeds.
TEST_F(RestoreSafety, AFullDiskKeepsEveryOldFile) {
    // The pack has no record of its layout's screen: the old record goes only with the old files.
    const QString screen = at("prog/LayoutScreen.ini");
    ASSERT_TRUE(WriteBytes(screen, "[Layout]\r\nWidth=1024\r\nHeight=768\r\n"));
    const QByteArray pack = record("data.dat", NewData()) + record("index.dat", NewIndex()) +
                            schemeParts() + record("TumoScheme\\a.jpg", "A");
    // The pool files are staged; the settings files after them find the disk full.
    constexpr rlim_t room = 16;
    ASSERT_GT(schemeFiles().status.size(), qsizetype(room));
    ASSERT_TRUE(WriteBytes(at("p.TSC"), pack));
    {
        FileSizeLimit full(room);
        EXPECT_FALSE(RestoreScheme(at("p.TSC"), at("prog"), &prompter));
    }
    ASSERT_EQ(prompter.messages.size(), 1);
    // The one message starts with FilesNotRestored and names TumoStatus.dat, the file that could
    // not be written. It does not name index.dat, which was staged successfully.
    EXPECT_TRUE(prompter.messages[0].startsWith(StoreTexts::FilesNotRestored()));
    EXPECT_TRUE(prompter.messages[0].contains("TumoStatus.dat"));
    EXPECT_FALSE(prompter.messages[0].contains("index.dat"));
    // The screen file is removed so that expectOldFiles counts only the three original entries. It
    // is then written again for the second restore.
    EXPECT_TRUE(QFile::remove(screen)) << "the layout's screen went without its layout";
    expectOldFiles();
    ASSERT_TRUE(WriteBytes(screen, "[Layout]\r\nWidth=1024\r\nHeight=768\r\n"));

    // Without the limit, the same pack is taken silently and removes the old screen record, as the
    // pack carries none.
    prompter.messages.clear();
    EXPECT_TRUE(restore(pack));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    EXPECT_NE(ReadBytes(at("prog/TumoStatus.dat")), QByteArray("old status"));
    EXPECT_EQ(ReadBytes(at("prog/index.dat")), NewIndex());
    EXPECT_FALSE(QFileInfo::exists(screen));
}

// A rename that fails partway (here a folder stands where a file of the pack goes) takes back
// the files already moved: the program folder keeps the old scheme whole, and the folder is left
// as it was.
TEST_F(RestoreSafety, ARenameFailingPartwayPutsEveryOldFileBack) {
    // A non-empty folder named index.dat makes the rename of the staged index fail after other
    // files may already have been moved.
    ASSERT_TRUE(QDir().mkpath(at("prog/index.dat")));
    ASSERT_TRUE(WriteBytes(at("prog/index.dat/keep"), "someone's file"));
    const QByteArray pack = record("data.dat", NewData()) + record("index.dat", NewIndex()) +
                            schemeParts() + record("TumoScheme\\a.jpg", "A");
    EXPECT_FALSE(restore(pack));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("index.dat"));
    EXPECT_EQ(ReadBytes(at("prog/data.dat")), QByteArray("old data"));
    EXPECT_EQ(ReadBytes(at("prog/TumoStatus.dat")), QByteArray("old status"));
    EXPECT_EQ(ReadBytes(at("prog/index.dat/keep")), QByteArray("someone's file"));
    // TumoScheme was created only for the pack's media; undoing the restore must remove it as
    // well.
    EXPECT_FALSE(QFileInfo::exists(at("prog/TumoScheme"))) << "a folder made for nothing";

    // With the folder gone, the same pack lands whole, and nothing is left behind.
    ASSERT_TRUE(QDir(at("prog/index.dat")).removeRecursively());
    prompter.messages.clear();
    EXPECT_TRUE(restore(pack));
    EXPECT_EQ(ReadBytes(at("prog/data.dat")), NewData());
    EXPECT_EQ(ReadBytes(at("prog/index.dat")), NewIndex());
    QStringList left =
        QDir(at("prog")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    // A sorted list of exactly these names shows no staging folder or LayoutScreen.ini remains
    // after a successful restore.
    EXPECT_EQ(left, QStringList({"TumoScheme", "TumoStatus.dat", "data.dat", "default.TumoScheme",
                                 "index.dat", "tumo"}));
}

// Each character that cannot be kept becomes one underscore, so "写真😀" gives three, counting the
// emoji as one. The accented and currency characters in "café €.wav" are kept.
TEST(SchemeBackupNames, StoredNamesAreTheNamesThePackHolds) {
    EXPECT_EQ(SchemeBackup::PackableFileName("a:b*c?.jpg"), "a_b_c_.jpg");
    EXPECT_EQ(SchemeBackup::PackableFileName(QString::fromUtf8("фото.jpg")), "____.jpg");
    EXPECT_EQ(SchemeBackup::PackableFileName(QString::fromUtf8("写真😀.png")), "___.png");
    EXPECT_EQ(SchemeBackup::PackableFileName(QString::fromUtf8("café €.wav")),
              QString::fromUtf8("café €.wav"));
    QStringList list;
    const QString p = SchemeBackup::PackFolderPrefix();
    // MakePackName records the names it gives out in `list` and avoids clashes with a leading
    // underscore. "кино" also maps to "____.jpg", which "фото" already took, so it becomes
    // "_____.jpg". "back.jpg" clashes with "Back.JPG" when case is ignored, so it becomes
    // "_back.jpg".
    EXPECT_EQ(SchemeBackup::MakePackName(list, QString::fromUtf8("/a/фото.jpg"), p),
              "TumoScheme\\____.jpg");
    EXPECT_EQ(SchemeBackup::MakePackName(list, QString::fromUtf8("/a/кино.jpg"), p),
              "TumoScheme\\_____.jpg");
    EXPECT_EQ(SchemeBackup::MakePackName(list, "/a/Back.JPG", p), "TumoScheme\\Back.JPG");
    EXPECT_EQ(SchemeBackup::MakePackName(list, "/b/back.jpg", p), "TumoScheme\\_back.jpg");
}

// Seven levels, each with only a background, are backed up from "live" and restored into "fresh".
// Their names include ones that map to the same pack name or differ only in case.
TEST_F(RestoreSafety, NamesFromEverywhereSurviveBackupRestoreAndLoad) {
    const QString saved = g_strAppFolder;
    QDir().mkpath(at("live/media"));
    SetAppFolder(at("live"));
    {
        NuFileDeal pool;
        pool.m_strFolder = g_strAppFolder;
        ASSERT_EQ(pool.OpenStore(), 1);
    }
    const QStringList names = {"a:b.jpg",
                               QString::fromUtf8("фото.jpg"),
                               QString::fromUtf8("кадр.jpg"),
                               QString::fromUtf8("写真.png"),
                               QString::fromUtf8("背景.png"),
                               "Back.jpg",
                               "back.jpg"};
    TumoStatus live;
    live.m_strDataFolder = g_strAppFolder;
    for (const QString& n : names) {
        ASSERT_TRUE(WriteBytes(at("live/media/") + n, n.toUtf8()));
        GradeInfo level;
        // Clearing the level's other media leaves the background as each level's only file, so the
        // pack holds just these seven pictures.
        for (QString* other :
             {&level.m_banner.m_strFile, &level.m_notify.m_strBackPic, &level.m_notify.m_strSkin,
              &level.m_sound.m_strBBSound, &level.m_sound.m_strStopSound,
              &level.m_sound.m_strBackSound, &level.m_sym.m_strDefaultFile})
            other->clear();
        level.m_bg.m_strFile = at("live/media/") + n;
        live.AddLevel(level);
    }
    SchemeBackup backup(&live, &prompter);
    ASSERT_TRUE(backup.Backup(at("names.TSC")));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();

    QDir().mkpath(at("fresh"));
    SetAppFolder(at("fresh"));
    ASSERT_TRUE(RestoreScheme(at("names.TSC"), g_strAppFolder, &prompter));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    TumoStatus restored(&prompter);
    restored.m_strDataFolder = g_strAppFolder;
    ASSERT_TRUE(restored.LoadAll());
    ASSERT_EQ(restored.LevelCount(), names.size());
    // ResolveFileCase finds the restored file whatever its stored case. Seven distinct lower-cased
    // names show no two levels share one file after restoring.
    QStringList files;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = ResolveFileCase(restored.Level(i).m_bg.m_strFile);
        EXPECT_EQ(ReadBytes(path), names[i].toUtf8()) << names[i].toStdString();
        files << QFileInfo(path).fileName().toLower();
    }
    files.removeDuplicates();
    EXPECT_EQ(files.size(), names.size());
    SetAppFolder(saved);
}

// FileSizeLimit(0) stops any byte from being written, so the backup must fail with a WriteError
// message. old.TSC must keep its earlier content.
TEST_F(RestoreSafety, ABackupOnAFullDiskSaysSoAndKeepsTheOldPack) {
    const QString saved = g_strAppFolder;
    SetAppFolder(at("prog"));
    TumoStatus live;
    live.m_strDataFolder = g_strAppFolder;
    ASSERT_TRUE(WriteBytes(at("old.TSC"), "older pack"));
    SchemeBackup backup(&live, &prompter);
    {
        FileSizeLimit full(0);
        EXPECT_FALSE(backup.Backup(at("old.TSC")));
    }
    EXPECT_TRUE(prompter.messages.contains(StoreTexts::WriteError()));
    EXPECT_EQ(ReadBytes(at("old.TSC")), QByteArray("older pack"));
    SetAppFolder(saved);
}

// noLevels is a scheme encoded from a status with no levels: a well-formed file the restore still
// refuses.
TEST_F(RestoreSafety, APackWhoseSchemeTheProgramCannotReadIsRefusedWithNothingChanged) {
    const SchemeFiles files = schemeFiles();
    const QByteArray scheme = record("default.TumoScheme", files.scheme);
    const QByteArray status = record("tumostatus.dat", files.status);
    TumoStatus empty;
    QByteArray noLevels;
    ASSERT_TRUE(empty.EncodeSchemeFile(noLevels));
    const QByteArray nul(50, '\0');
    const struct {
        const char* what;
        QByteArray pack;
    } cases[] = {
        {"an empty pack", QByteArray()},
        {"only media", record("TumoScheme\\a.jpg", "A")},
        {"no status file", record("data.dat", NewData()) + scheme},
        {"no scheme file", record("data.dat", NewData()) + status},
        {"a scheme of NUL bytes", record("default.TumoScheme", nul) + status},
        {"a status of NUL bytes", scheme + record("tumostatus.dat", nul)},
        {"an empty scheme", record("default.TumoScheme", QByteArray()) + status},
        {"a scheme without levels", record("default.TumoScheme", noLevels) + status},
        {"a status with more after it", scheme + record("tumostatus.dat", files.status + "x")},
        {"a good scheme replaced by a later bad one",
         files.records() + record("default.TumoScheme", nul)},
    };
    // In the last case the later default.TumoScheme record overrides the earlier good one, so the
    // pack is judged by the NUL scheme.
    for (const auto& c : cases)
        expectRefused(c.pack, c.what);
    prompter.messages.clear();
    // CheckSchemePack returns false for a missing pack without prompting. A pack of just the
    // scheme and the status, with no pool or media, passes the check.
    EXPECT_FALSE(CheckSchemePack(at("none.TSC"), at("prog"), &prompter));
    EXPECT_TRUE(prompter.messages.isEmpty()) << "a missing pack says nothing";
    ASSERT_TRUE(WriteBytes(at("p.TSC"), files.records()));
    EXPECT_TRUE(CheckSchemePack(at("p.TSC"), at("prog"), &prompter));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A pack whose pool would not read whole at the next start, or whose record of the layout's
// screen is larger than its reader takes, is refused before anything changes.
TEST_F(RestoreSafety, APackWhosePoolOrScreenRecordCannotBeReadWholeIsRefused) {
    // kSixth is the offset of the sixth entry's first byte in the index, five entries of
    // kEntryBytes in. bigScreen is a valid screen record padded with kMaxBytes spaces, so it is
    // longer than the reader's limit.
    const PoolFiles pool = poolOf(12);
    const QByteArray scheme = schemeParts();
    const QByteArray screen = LayoutScreenFile::Encode(QSize(1920, 1080));
    const QByteArray bigScreen = screen + QByteArray(LayoutScreenFile::kMaxBytes, ' ');
    QByteArray wrongEntry = pool.index;
    constexpr qsizetype kSixth = PoolRecord::kEntryBytes * 5;
    wrongEntry[kSixth] = char(wrongEntry[kSixth] + 2); // the sixth entry two bytes off its record
    const struct {
        const char* what;
        QByteArray pack;
    } cases[] = {
        {"records cut inside the last one",
         record("data.dat", pool.data.chopped(4)) + record("index.dat", pool.index)},
        {"an entry off its record",
         record("data.dat", pool.data) + record("index.dat", wrongEntry)},
        {"records without an index", record("data.dat", pool.data)},
        {"a screen record of more than its reader takes", record("LayoutScreen.ini", bigScreen)},
    };
    // Each damaged part is followed by a valid scheme and status, so the refusal can only come
    // from the pool or the screen record. chopped(4) cuts the last record short.
    for (const auto& c : cases)
        expectRefused(c.pack + scheme, c.what);
    // Whole, they are taken.
    prompter.messages.clear();
    EXPECT_TRUE(restore(record("data.dat", pool.data) + record("index.dat", pool.index) +
                        record("LayoutScreen.ini", screen) + scheme));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(ReadBytes(at("prog/data.dat")), pool.data);
    EXPECT_EQ(LayoutScreenFile::Read(at("prog")), QSize(1920, 1080));
}

// Each case gives the stored output paths and what they become after a restore. A path that is not
// a plain name inside the program folder, or that names one of the program's own files, resets to
// the fallback.
TEST_F(RestoreSafety, APackKeepsItsOutputFilesInTheProgramFolder) {
    const QString folder = at("prog");
    const QString fallback = "WinningNumbers.txt";
    // Stored output paths, and what each comes back as (stored form).
    const struct {
        QString output, autoOutput;
        QString outputAfter, autoOutputAfter;
        // The background decides which media a level takes from the program folder. In the last
        // case it lives under TumoScheme/, so "custom.jpg" in the folder itself is free to use as
        // an output file.
        QString background = "DefBg.swf"; // the level's, as stored
    } cases[] = {
        {"mine.txt", "auto.txt", "mine.txt", "auto.txt"},
        {"mine.txt", "..\\x.txt", "mine.txt", fallback},
        {"/tmp/x.txt", "auto.txt", fallback, "auto.txt"},
        {"C:\\x.txt", "C:x.txt", fallback, fallback},
        {"sub\\x.txt", "sub/x.txt", fallback, fallback},
        {"", "..", fallback, fallback},
        // Its own files are no place for them either.
        {"data.dat", "DEFAULT.TumoScheme", fallback, fallback},
        {"LayoutScreen.ini", "TumoStatus.dat", fallback, fallback},
        {"DefSym.swf", "defbg.SWF", fallback, fallback},
        {"GuidHelpContent.xml", "defStopSound.wav", fallback, fallback},
        // Nor is the media its level takes from the program folder.
        {"Custom.JPG", "auto.txt", fallback, "auto.txt", "custom.jpg"},
        {"mine.txt", "custom.jpg", "mine.txt", "custom.jpg", "TumoScheme/custom.jpg"},
    };
    for (const auto& c : cases) {
        const std::string what = QString(c.output + " | " + c.autoOutput).toStdString();
        prompter.messages.clear();
        // One OutputPathsReset message is expected whenever either path changed, and none
        // otherwise.
        ASSERT_TRUE(restore(schemeFiles(c.output, c.autoOutput, c.background).records())) << what;
        const bool reset = c.outputAfter != c.output || c.autoOutputAfter != c.autoOutput;
        EXPECT_EQ(prompter.messages,
                  reset ? QStringList({StoreTexts::OutputPathsReset()}) : QStringList())
            << what;
        // Only the paths changed, byte for byte.
        EXPECT_EQ(ReadBytes(at("prog/default.TumoScheme")),
                  schemeFiles(c.outputAfter, c.autoOutputAfter, c.background).scheme)
            << what;
        // A loaded output path is the program folder, "/", then the stored name. The taken number
        // 4 confirms the pack's status was loaded.
        TumoStatus restored;
        restored.m_strDataFolder = folder;
        restored.m_strProgramFolder = folder;
        restored.LoadAll();
        EXPECT_EQ(restored.m_options.m_strOutputFile, folder + "/" + c.outputAfter) << what;
        EXPECT_EQ(restored.m_options.m_strAutoOutputFile, folder + "/" + c.autoOutputAfter) << what;
        EXPECT_TRUE(restored.IsNumberTaken(4)) << what;
    }

    // A path the operator chose stays as chosen in the program's own files.
    TumoStatus live;
    live.m_strDataFolder = folder;
    live.m_strProgramFolder = folder;
    live.LoadAll();
    live.m_options.m_strAutoOutputFile = at("elsewhere/w.txt");
    ASSERT_TRUE(live.SaveAll());
    TumoStatus again;
    again.m_strDataFolder = folder;
    again.m_strProgramFolder = folder;
    again.LoadAll();
    EXPECT_EQ(again.m_options.m_strAutoOutputFile, at("elsewhere/w.txt"));
}

// What a cut-off Load Scheme left with a plan that cannot be read (damaged, or not this program's)
// is set aside at the start under a numbered name, and said once; it no longer stops a Load
// Scheme.
TEST_F(RestoreSafety, AnUnreadablePlanIsSetAsideAtTheStartAndSaidOnce) {
    // Each unreadable plan is renamed to unfinished-restore.bad. Because earlier ones stay, later
    // ones get ".2" and ".3". The plan contents are not a plan of this program in any case.
    const struct {
        const char* staging;
        QByteArray plan;
        const char* keptAs;
    } cases[] = {
        {".restore-aaaaaa", "not a plan", "unfinished-restore.bad"},
        {".restore-bbbbbb", "[\"../elsewhere/x\"]", "unfinished-restore.bad.2"},
        {".restore-cccccc", "{\"files\":[\"data.dat\"]}", "unfinished-restore.bad.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.staging);
        prompter.messages.clear();
        const QString staging = at("prog/") + c.staging;
        ASSERT_TRUE(QDir().mkpath(staging));
        ASSERT_TRUE(WriteBytes(staging + "/plan", c.plan));
        ASSERT_TRUE(WriteBytes(staging + "/old-0", "someone's old file"));
        // The old-0 file must survive under the new name. A second recovery finds nothing left to
        // set aside, so the message count stays at one.
        RecoverSchemeFiles(at("prog"), &prompter);
        EXPECT_FALSE(QFileInfo::exists(staging));
        EXPECT_EQ(ReadBytes(at("prog/") + c.keptAs + "/old-0"), QByteArray("someone's old file"));
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains(at("prog/") + c.keptAs));
        RecoverSchemeFiles(at("prog"), &prompter);
        EXPECT_EQ(prompter.messages.size(), 1) << "said again";
    }
    // The set-aside folders did not touch data.dat, and they do not block a later restore.
    EXPECT_EQ(ReadBytes(at("prog/data.dat")), QByteArray("old data"));
    EXPECT_TRUE(
        restore(record("data.dat", NewData()) + record("index.dat", NewIndex()) + schemeParts()));
    EXPECT_EQ(ReadBytes(at("prog/data.dat")), NewData());
}

// Anything else under a staging folder's name (a link, a file) is set aside at the start too,
// the entry itself and not what it points at; it would stop every Load Scheme.
TEST_F(RestoreSafety, AStagingNameThatIsNoFolderIsSetAsideAtTheStart) {
    // The link target holds a "plan" of its own. Recovery must move the link itself and leave this
    // folder's content untouched.
    ASSERT_TRUE(QDir().mkpath(at("elsewhere/shown")));
    ASSERT_TRUE(WriteBytes(at("elsewhere/shown/plan"), "not a plan"));
    const struct {
        const char* entry;
        QString linkTo; // empty: a file
    } cases[] = {
        {".restore-link", at("elsewhere/shown")},
        {".restore-file", QString()},
        {".restore-dangling", at("elsewhere/none")},
    };
    for (const auto& c : cases) {
        const QString entry = at("prog/") + c.entry;
        ASSERT_TRUE(c.linkTo.isEmpty() ? WriteBytes(entry, "a file") : QFile::link(c.linkTo, entry))
            << c.entry;
    }
    // The three entries together give one message.
    RecoverSchemeFiles(at("prog"), &prompter);
    // QFileInfo::exists follows links and is false for a dangling one, so isSymLink is checked
    // too. Together they prove each entry itself is gone.
    for (const auto& c : cases)
        EXPECT_FALSE(QFileInfo(at("prog/") + c.entry).isSymLink() ||
                     QFileInfo::exists(at("prog/") + c.entry))
            << c.entry;
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(ReadBytes(at("elsewhere/shown/plan")), QByteArray("not a plan"));
    EXPECT_TRUE(
        restore(record("data.dat", NewData()) + record("index.dat", NewIndex()) + schemeParts()));
    EXPECT_EQ(ReadBytes(at("prog/data.dat")), NewData());
}
