/*
 * Tests the settings window `XSet`: first the helper that completes a scheme pack's name, then a
 * fixture that builds a temporary program folder with a saved status and an open number pool and
 * creates the window over both. A `RecordingPrompter` stands in for every dialog: it hands out
 * queued answers and chosen files and records the questions, messages and chooser settings. A
 * `QSignalSpy` on `SettingsClosed` captures each close as a (code, monitor) pair. Reset, backup
 * and load are judged by the files left in the folder, by the pool still reading its numbers, and
 * by loading the status again from disk.
 */
#include "settings/XSet.h"
#include "base/AppPaths.h"
#include "common/FileSizeLimit.h"
#include "common/RecordingPrompter.h"
#include "controls/ControlId.h"
#include "media/MovieTestUtil.h"
#include "model/OwnFiles.h"
#include "model/TumoStatus.h"
#include "settings/PrizesDlg.h"
#include "settings/Sheet_LotteryNo.h"
#include "settings/Sheet_Other.h"
#include "store/NuFileDeal.h"
#include "store/SchemeBackup.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace movietest;

namespace {

// True only when the file opens and every byte lands, so a short write counts as a failure.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file reads as an empty array, so a comparison with expected content
// fails instead of aborting the test.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ending is matched without regard to case, so ".tsc" and ".Tsc" stay as they are. ".TSCX"
// only starts with it and "TS" is only a prefix of it, so both get ".TSC" appended.
TEST(SettingsWindowPackName, TheEndingIsAddedOnlyWhenMissingInAnyCase) {
    EXPECT_EQ(XSet::CompleteSchemeExtension("/a/show"), "/a/show.TSC");
    EXPECT_EQ(XSet::CompleteSchemeExtension("/a/show.TSC"), "/a/show.TSC");
    EXPECT_EQ(XSet::CompleteSchemeExtension("/a/show.tsc"), "/a/show.tsc");
    EXPECT_EQ(XSet::CompleteSchemeExtension("/a/show.Tsc"), "/a/show.Tsc");
    EXPECT_EQ(XSet::CompleteSchemeExtension("/a/show.TSCX"), "/a/show.TSCX.TSC");
    EXPECT_EQ(XSet::CompleteSchemeExtension("TS"), "TS.TSC");
}

// A program folder with the default pool and a readable symbol movie, and the settings window
// over its status and pool, without a draw window.
class SettingsWindowTest : public ::testing::Test {
protected:
    // The status is saved before the window opens so that `TumoStatus.dat` exists, which the reset
    // tests then look for. A new pool reads index 0 as "1" and index 41 as "42", and later tests
    // use that to tell whether it is still open.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetAppFolder(dir.path());
        ASSERT_FALSE(Write(dir, "DefSym.swf", *ColourSymbols("0123456789")).isEmpty());
        status.m_strDataFolder = dir.path();
        status.LoadAll();
        ASSERT_TRUE(status.SaveAll());
        pool.m_strFolder = dir.path();
        pool.m_pStatus = &status;
        ASSERT_EQ(pool.OpenStore(), 1);
        Open();
    }

    // Each call replaces the window and its spy, so `Reports()` sees only the newest window's
    // closes. If the other options page fails to initialise, the prompter's messages go into the
    // failure text.
    void Open() {
        settings = std::make_unique<XSet>(&prompter);
        settings->m_pStatus = &status;
        settings->m_pNumberStore = &pool;
        ASSERT_TRUE(settings->Create());
        reports = std::make_unique<QSignalSpy>(settings.get(), &XSet::SettingsClosed);
        ASSERT_TRUE(settings->OtherPage()->IsInitialised())
            << prompter.messages.join('\n').toStdString();
    }

    // The reports so far, as (code, monitor) pairs.
    QList<QPair<int, int>> Reports() const {
        // Each signal's first two arguments, converted to int, become one pair in emission order.
        QList<QPair<int, int>> list;
        for (const QList<QVariant>& args : *reports)
            list.append({args[0].toInt(), args[1].toInt()});
        return list;
    }
    using Pairs = QList<QPair<int, int>>;

    // Turns "Show buttons on screen." over on the other options page.
    void FlipShowButtons() { settings->OtherPage()->m_checkShowButtons->click(); }

    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    TumoStatus status;
    NuFileDeal pool;
    RecordingPrompter prompter;
    std::unique_ptr<XSet> settings;
    std::unique_ptr<QSignalSpy> reports;
};

// The tab order fixes page indexes 0 to 2, which `Page()` and `ShowPage()` use.
TEST_F(SettingsWindowTest, ThreePagesOnTabsOneShownAtATime) {
    EXPECT_EQ(settings->windowTitle(), "Settings");
    EXPECT_TRUE(settings->windowFlags() & Qt::WindowStaysOnTopHint);
    QTabWidget* tabs = settings->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Numbers");
    EXPECT_EQ(tabs->tabText(1), "Prize levels");
    EXPECT_EQ(tabs->tabText(2), "Other options");
    EXPECT_EQ(settings->Page(0), settings->NumbersPage());
    EXPECT_EQ(settings->Page(1), settings->PrizesPage());
    EXPECT_EQ(settings->Page(2), settings->OtherPage());
    EXPECT_TRUE(settings->NumbersPage()->isVisible());
    settings->ShowPage(2);
    EXPECT_TRUE(settings->OtherPage()->isVisible());
    EXPECT_FALSE(settings->NumbersPage()->isVisible());
    // Indexes outside 0 to 2 are ignored, so tab 2 stays current.
    settings->ShowPage(3);
    settings->ShowPage(-1);
    EXPECT_EQ(tabs->currentIndex(), 2);
    // The keyboard moves between the tabs as well.
    tabs->tabBar()->setFocus();
    // Left from tab 2 lands on tab 1, the prize levels page.
    QTest::keyClick(tabs->tabBar(), Qt::Key_Left);
    EXPECT_TRUE(settings->PrizesPage()->isVisible());
}

// Options reach the status only on closing. Return closes with code 0, and every later close path
// adds no second report.
TEST_F(SettingsWindowTest, CloseEnterEscAndTheCloseBoxReportOnceAndSaveTheOptions) {
    const qint32 shown = status.m_options.m_bShowButtons;
    FlipShowButtons();
    EXPECT_EQ(status.m_options.m_bShowButtons, shown) << "saved only on closing";
    QTest::keyClick(settings.get(), Qt::Key_Return);
    EXPECT_EQ(Reports(), (Pairs{{0, 0}}));
    EXPECT_NE(status.m_options.m_bShowButtons, shown);
    QTest::keyClick(settings.get(), Qt::Key_Escape);
    settings->close();
    settings->CloseAndReport();
    EXPECT_EQ(reports->count(), 1);
    // The window stays visible after closing because deleting it is left to the draw window.
    EXPECT_TRUE(settings->isVisible()) << "the draw window deletes it";

    // -1 stands for the close box. With the numbers marked as changed, Escape and the close box
    // both report code 1.
    for (const int key : {int(Qt::Key_Escape), -1}) {
        Open();
        settings->NumbersPage()->MarkNumbersChanged();
        if (key < 0)
            settings->close();
        else
            QTest::keyClick(settings.get(), Qt::Key(key));
        // `Reports()` holds only this window's close because `Open()` replaced the spy.
        EXPECT_EQ(Reports(), (Pairs{{1, 0}}));
    }
}

// Answering No still closes the window. It reports 1 because of the marked numbers, but the
// flipped option is not saved and the status file stays.
TEST_F(SettingsWindowTest, ResetNoClosesWithoutSavingTheOptionsButReportsChangedNumbers) {
    const qint32 shown = status.m_options.m_bShowButtons;
    FlipShowButtons();
    settings->NumbersPage()->MarkNumbersChanged();
    prompter.answers = {false};
    settings->OnReset();
    EXPECT_EQ(prompter.questions, QStringList{XSet::ResetQuestion()});
    EXPECT_EQ(Reports(), (Pairs{{1, 0}}));
    EXPECT_EQ(status.m_options.m_bShowButtons, shown);
    EXPECT_TRUE(QFile::exists(File("TumoStatus.dat")));
}

// Yes reports -1, deletes the status and scheme files but keeps `data.dat`, and leaves the status
// unable to save again.
TEST_F(SettingsWindowTest, ResetYesDeletesTheSettingsFilesAndRestartsWithoutSaving) {
    prompter.answers = {true};
    settings->OnReset();
    EXPECT_EQ(Reports(), (Pairs{{-1, 0}}));
    EXPECT_FALSE(QFile::exists(File("TumoStatus.dat")));
    EXPECT_FALSE(QFile::exists(File("default.TumoScheme")));
    EXPECT_TRUE(QFile::exists(File("data.dat")));
    EXPECT_FALSE(status.SaveAll()) << "nothing is written again";
}

// The name given at backup time is "Packed", so after the later load the reloaded status shows
// that name and not "Live".
TEST_F(SettingsWindowTest, BackupWritesAPackAndLoadRestoresItThenRestarts) {
    status.Level(0).m_base.m_strName = QStringLiteral("Packed");
    prompter.chosenFiles = {File("show")};
    settings->OnBackupScheme();
    EXPECT_TRUE(QFile::exists(File("show.TSC")));
    EXPECT_EQ(prompter.saveSuffixes, QStringList({"TSC"})) << "asked about the pack it writes";
    // The copy's settings files were staged in the program folder, and are gone.
    EXPECT_TRUE(
        QDir(dir.path()).entryList({".backup-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    // A backup neither closes the window nor reports.
    EXPECT_EQ(reports->count(), 0);
    EXPECT_TRUE(settings->isVisible());

    // Cancelled chooser, then No to the question: nothing happens.
    settings->OnLoadScheme();
    // With no chosen file queued, the chooser counts as cancelled. The test checks only the folder
    // and ending it was opened with.
    EXPECT_EQ(prompter.openFolders, QStringList({g_strAppFolder})) << "the program folder";
    EXPECT_EQ(prompter.openSuffixes, QStringList({"TSC"})) << "a bare name finds its pack";
    EXPECT_EQ(g_strAppFolder, dir.path());
    prompter.chosenFiles = {File("show")};
    // Answering No to the load question changes nothing: there is no report and the pool still
    // reads index 0 as "1".
    prompter.answers = {false};
    settings->OnLoadScheme();
    EXPECT_EQ(reports->count(), 0);
    EXPECT_EQ(pool.ReadNumber(0).m_strNumber, "1");

    status.Level(0).m_base.m_strName = QStringLiteral("Live");
    prompter.chosenFiles = {File("show")};
    prompter.answers = {true};
    settings->OnLoadScheme();
    EXPECT_EQ(prompter.questions.last(), XSet::LoadQuestion());
    EXPECT_EQ(Reports(), (Pairs{{-1, 0}}));
    TumoStatus restored;
    restored.m_strDataFolder = dir.path();
    restored.LoadAll();
    EXPECT_EQ(restored.Level(0).m_base.m_strName, "Packed");
}

// The chooser gives its ending only to a name without a dot; the pack written gets it all the
// same, and the question about replacing one is about that pack. No pack lands on the program's
// own files.
TEST_F(SettingsWindowTest, BackupAsksAboutThePackItWritesAndRefusesTheProgramsFiles) {
    // The pack already exists, so each backup asks about replacing it. No leaves the old bytes and
    // Yes overwrites them.
    for (const bool answer : {false, true}) {
        ASSERT_TRUE(WriteBytes(File("show.v2.TSC"), "old pack"));
        prompter.answers = {answer};
        prompter.chosenFiles = {File("show.v2")};
        settings->OnBackupScheme();
        EXPECT_EQ(prompter.questions.last(), XSet::ReplaceQuestion(File("show.v2.TSC")));
        EXPECT_EQ(ReadBytes(File("show.v2.TSC")) != "old pack", answer);
    }
    const QByteArray scheme = ReadBytes(File("default.TumoScheme"));
    // A link under a pack's name that points at the program's scheme file must be refused with a
    // message, leaving the scheme's bytes as they were.
    ASSERT_TRUE(QFile::link(File("default.TumoScheme"), File("linked.TSC")));
    prompter.messages.clear();
    prompter.chosenFiles = {File("linked")};
    settings->OnBackupScheme();
    EXPECT_EQ(prompter.messages, QStringList{OwnFiles::RefusedText(File("linked.TSC"))});
    EXPECT_EQ(ReadBytes(File("default.TumoScheme")), scheme);
}

// A pack is loaded by the name it was saved under, dot or not; a name with no pack behind it
// is said so before anything is asked.
TEST_F(SettingsWindowTest, LoadCompletesTheTypedNameAsBackupDoes) {
    status.Level(0).m_base.m_strName = QStringLiteral("Packed");
    prompter.chosenFiles = {File("show.v2")};
    settings->OnBackupScheme();
    ASSERT_TRUE(QFile::exists(File("show.v2.TSC")));
    prompter.messages.clear(); // the default media this folder lacks
    // "gone.v3" has a dot and still gets ".TSC" appended. The missing pack is reported before any
    // question, so no answer is used and nothing closes.
    prompter.chosenFiles = {File("gone.v3")};
    settings->OnLoadScheme();
    EXPECT_EQ(prompter.messages, QStringList{XSet::NotFoundText(File("gone.v3.TSC"))});
    EXPECT_TRUE(prompter.questions.isEmpty());
    EXPECT_TRUE(Reports().isEmpty());

    status.Level(0).m_base.m_strName = QStringLiteral("Live");
    prompter.chosenFiles = {File("show.v2")};
    prompter.answers = {true};
    settings->OnLoadScheme();
    EXPECT_EQ(Reports(), (Pairs{{-1, 0}}));
    TumoStatus restored;
    restored.m_strDataFolder = dir.path();
    restored.LoadAll();
    EXPECT_EQ(restored.Level(0).m_base.m_strName, "Packed");
}

TEST_F(SettingsWindowTest, ABadPackIsRefusedAndChangesNothing) {
    // Both garbage and an empty file must be rejected in the same way, leaving the scheme file and
    // the open pool untouched.
    for (const QByteArray& bytes : {QByteArray("not a pack at all"), QByteArray()}) {
        QFile bad(File("bad.TSC"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(bytes);
        bad.close();
        const QByteArray scheme = ReadBytes(File("default.TumoScheme"));
        prompter.messages.clear();
        prompter.chosenFiles = {File("bad")};
        prompter.answers = {true};
        settings->OnLoadScheme();
        EXPECT_EQ(prompter.messages, QStringList({QStringLiteral("Bad pack file!")}));
        EXPECT_TRUE(Reports().isEmpty()) << "no restart: the window stays open";
        EXPECT_EQ(ReadBytes(File("default.TumoScheme")), scheme);
        EXPECT_EQ(pool.ReadNumber(41).m_strNumber, "42") << "the pool stays open";
    }
}

TEST_F(SettingsWindowTest, PackThatCannotBeWrittenRestartsAfterSavingWithThePoolOpen) {
    prompter.chosenFiles = {File("show")};
    settings->OnBackupScheme();
    FlipShowButtons();
    const qint32 shown = status.m_options.m_bShowButtons;
    prompter.chosenFiles = {File("show")};
    prompter.answers = {true};
    {
        // The limit applies only inside this block, so staging the pack fails while the later
        // `SaveAll()` can still write.
        FileSizeLimit full(0); // the pack's files cannot be staged
        settings->OnLoadScheme();
    }
    // A failed load still closes the window, reporting code 0 with second value 1, after keeping
    // the options and reopening the pool.
    EXPECT_EQ(Reports(), (Pairs{{0, 1}}));
    EXPECT_FALSE(prompter.messages.isEmpty());
    EXPECT_NE(status.m_options.m_bShowButtons, shown) << "the options are kept";
    EXPECT_EQ(pool.ReadNumber(41).m_strNumber, "42") << "the pool is open again";
    EXPECT_TRUE(status.SaveAll());
}

} // namespace

namespace {

// The guide's entries 1231 to 1235 point at the settings window's tab control and its four
// buttons: each must be found by its number.
TEST_F(SettingsWindowTest, TheGuideFindsTheTabsAndTheButtonsByTheirNumbers) {
    // Ids 1231 to 1235 must map to the tab control and then the four buttons, in the order of
    // `texts`.
    const auto* tabs = qobject_cast<QTabWidget*>(FindControlById(settings.get(), 1231));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3);
    const QStringList texts = {"Reset", "Load Scheme", "Backup Scheme", "Close"};
    for (int i = 0; i < texts.size(); ++i) {
        const auto* button = qobject_cast<QPushButton*>(FindControlById(settings.get(), 1232 + i));
        ASSERT_NE(button, nullptr) << 1232 + i;
        EXPECT_EQ(button->text(), texts[i]);
    }
}

} // namespace
