/*
 * Tests the main menu's entries and the draw window's commands: opening and closing the settings
 * window with each close code, reset, the winning-numbers run, help and the guide, the right-click
 * menu and a fresh scan of the pool. The fixture replaces the settings library's windows with
 * lambdas that count, keep the widget in a QPointer or record the path, installs them with
 * CTumoDlg::InstallDialogs in SetUp and removes them in TearDown. Prepare writes settings into the
 * program folder before a CTumoDlg is built. Each window test starts with StartReady, drives
 * commands through OnCommand or the On... handlers, and ends with OnQuit.
 */
#include "base/AppPaths.h"
#include "common/RecordingPrompter.h"
#include "controls/XButton.h"
#include "model/TumoStatus.h"
#include "show/CTumoDlg.h"
#include "show/MainMenu.h"
#include "show/MainWindowTestUtil.h"
#include "show/MessageWnd.h"
#include "show/PoolReanalysis.h"
#include "store/NuFileDeal.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mainwindowtest;

namespace {

// ---- the menu ----

TEST(MainWindowMenu, EntriesInOrderWithTheirCommands) {
    // With both flags set every entry is enabled, as the loop at the end checks.
    const QList<MainMenu::Entry> entries = MainMenu::Entries(true, true);
    // An id of 0 marks a place that Fill turns into a separator, as actions[1] shows in the next
    // test; index 3, id 13, is the delete entry.
    const QList<int> ids = {1003, 0, 102, 13, 0, 32801, 0, 32813, 32842, 0, 32802, 0, 7};
    ASSERT_EQ(entries.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(entries[i].id, ids[i]) << i;
    EXPECT_EQ(entries[0].text, "Settings...");
    EXPECT_EQ(entries[3].text, "Delete the winning number");
    EXPECT_EQ(entries[8].text, "New Version Check");
    for (const MainMenu::Entry& e : entries)
        EXPECT_TRUE(e.enabled) << e.text.toStdString();
}

TEST(MainWindowMenu, DeleteIsGreyedUnlessAResultIsShownAndDeletingAllowed) {
    // Index 3 is the delete entry; it is enabled only when a result is shown and deleting is
    // allowed.
    const auto deleteEnabled = [](bool shown, bool allowed) {
        return MainMenu::Entries(shown, allowed)[3].enabled;
    };
    EXPECT_TRUE(deleteEnabled(true, true));
    EXPECT_FALSE(deleteEnabled(false, true));
    EXPECT_FALSE(deleteEnabled(true, false));
    QMenu menu;
    // With no result shown, Fill still makes all 13 actions, separators included, and each
    // action's data carries its command id.
    MainMenu::Fill(menu, MainMenu::Entries(false, true));
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 13);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[3]->data().toInt(), 13);
    EXPECT_FALSE(actions[3]->isEnabled());
    // The keyboard point sits 5 pixels right of and below the given point: (100, 40) gives (105,
    // 45).
    EXPECT_EQ(MainMenu::KeyboardPoint(QPoint(100, 40)), QPoint(105, 45));
}

// ---- the draw window's commands ----

// A program folder of its own; the windows of the settings library are stand-ins that record.
class MainWindowCommandsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        MainWindowDialogs dialogs;
        // Each opening is counted, and the new widget is held in a QPointer so a test can see when
        // the draw window deletes it.
        dialogs.createSettings = [this](SettingsHost&) {
            ++settingsOpened;
            settings = new QWidget;
            return settings.data();
        };
        // Presses Space while the winners run is active; keysRefusedDuringWinners is true only if
        // the count of drawn numbers did not change.
        dialogs.runWinningNumbers = [this](SettingsHost& main) {
            const int drawn = main.CurGrade()->m_taken.Count();
            QTest::keyClick(&main.Window(), Qt::Key_Space);
            keysRefusedDuringWinners = main.CurGrade()->m_taken.Count() == drawn;
        };
        dialogs.createGuide = [this](SettingsHost&) {
            guide = new QWidget;
            return guide.data();
        };
        // Records the path and reports failure, so no file is opened.
        dialogs.openFile = [this](const QString& path) {
            opened << path;
            return false;
        };
        CTumoDlg::InstallDialogs(dialogs);
    }
    void TearDown() override {
        // Empty dialogs, so later tests get no recording lambdas from this fixture.
        CTumoDlg::InstallDialogs({});
        ProgramFolderTest::TearDown();
    }

    void Prepare(const std::function<void(TumoStatus&)>& change) {
        PrepareSettings(dir.path(), change);
    }

    RecordingPrompter prompter;
    int settingsOpened = 0;
    // QPointer turns null when the draw window deletes the widget, which the tests check with
    // isNull.
    QPointer<QWidget> settings;
    bool keysRefusedDuringWinners = false;
    QPointer<QWidget> guide;
    QStringList opened;
};

TEST_F(MainWindowCommandsTest, SettingsOpenOnceAndTheWindowTakesNoInputUntilTheReport) {
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    // A stop time of 60000 keeps the autoRestart timer running long enough to see the settings
    // command stop it.
    dlg.CurGrade()->m_base.m_bAutoDraw = 1;
    dlg.CurGrade()->m_base.m_nStopTime = 60000;
    dlg.Draw().OnDraw();
    // The automatic wait begins once the symbols have landed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return TimerRunning(dlg, "autoRestart"); }, 5000));

    dlg.OnCommand(MainMenu::kCmdSettings);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(dlg.SettingsWindow(), settings);
    EXPECT_FALSE(TimerRunning(dlg, "autoRestart"));
    EXPECT_EQ(dlg.GuideWindows().last(), settings);
    // The worker re-enabling the window (new symbols) must not let keys or buttons through.
    dlg.RestoreZOrder();
    const int drawn = dlg.CurGrade()->m_taken.Count();
    QTest::keyClick(&dlg, Qt::Key_Space);
    // The fourth button of ButtonsOf is the Draw button; the click must draw nothing.
    ButtonsOf(dlg)[3]->click();
    // A second settings command opens no second window: settingsOpened stays 1.
    dlg.OnCommand(MainMenu::kCmdSettings);
    EXPECT_EQ(dlg.CurGrade()->m_taken.Count(), drawn);
    EXPECT_EQ(settingsOpened, 1);

    // Close code 0 returns 1 and keeps the program running, unlike -1, which returns 0 and quits.
    EXPECT_EQ(dlg.OnSettingsWindowClosed(0, 0), 1);
    EXPECT_TRUE(settings.isNull()) << "the draw window deletes the settings window";
    EXPECT_EQ(dlg.SettingsWindow(), nullptr);
    EXPECT_FALSE(dlg.IsQuitting());
    EXPECT_EQ(dlg.CurGrade()->m_taken.Count(), drawn) << "the drawn numbers stay";
    EXPECT_FALSE(dlg.Draw().IsScreenDone());
    EXPECT_TRUE(DrawKeyDraws(dlg)) << "the window takes input again";
    dlg.OnQuit();
}

TEST_F(MainWindowCommandsTest, LevelsMovedInMemoryWhileTheSettingsAreOpenAreNeverReadStale) {
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.OnCommand(MainMenu::kCmdSettings);
    ASSERT_TRUE(dlg.SettingsWindow());
    const QString name = dlg.CurGrade()->m_base.m_strName;
    // What the prize-levels page does: the list grows (and moves in memory) and levels are
    // moved before the one on show; the status's current index follows its level.
    TumoStatus& status = dlg.Status();
    // Each AddLevel may move the whole list in memory, and MoveLevel to 1 puts the new level
    // before the shown one, so a kept pointer to the level would go stale.
    for (int i = 0; i < 64; ++i)
        status.MoveLevel(status.AddLevel(GradeInfo()), 1);
    EXPECT_EQ(dlg.CurGrade(), status.CurrentLevel());
    EXPECT_EQ(dlg.CurGrade()->m_base.m_strName, name);
    dlg.OnSettingsWindowClosed(0, 0);
    ASSERT_TRUE(WaitReady(dlg));
    dlg.OnQuit();
}

TEST_F(MainWindowCommandsTest, CloseCodeMinusOneRestartsWithoutSaving) {
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        // Pending saves are written first; otherwise a later write could bring back the file
        // removed next.
        dlg.FlushSaves();
        // As a reset leaves it: the files are gone and must stay gone.
        QFile::remove(File("TumoStatus.dat"));
        dlg.OnSettings();
        // Code -1 quits without saving and asks for a restart, so the removed file is not written
        // again when the window is destroyed.
        EXPECT_EQ(dlg.OnSettingsWindowClosed(-1, 0), 0);
        EXPECT_TRUE(dlg.IsQuitting());
        EXPECT_TRUE(CTumoDlgTestAccess::NoSave(dlg));
        EXPECT_TRUE(ProgramRestart::IsRequested());
    }
    EXPECT_FALSE(QFile::exists(File("TumoStatus.dat")));
}

// The second argument 1 quits with a restart but still saves, so the status file is there after
// the window is destroyed.
TEST_F(MainWindowCommandsTest, AnotherMonitorRestartsAfterSaving) {
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        dlg.OnSettings();
        EXPECT_EQ(dlg.OnSettingsWindowClosed(0, 1), 1);
        EXPECT_TRUE(dlg.IsQuitting());
        EXPECT_FALSE(CTumoDlgTestAccess::NoSave(dlg));
        EXPECT_TRUE(ProgramRestart::IsRequested());
    }
    EXPECT_TRUE(QFile::exists(File("TumoStatus.dat")));
}

TEST_F(MainWindowCommandsTest, ChangedNumbersAreScannedAgainAndLayoutsFollowTheNewLength) {
    // A second level copied from level 0, showing 2 numbers a screen out of 5.
    Prepare([](TumoStatus& s) {
        GradeInfo second = s.Level(0);
        second.m_base.m_nPerScreen = 2;
        second.m_base.m_nQuantity = 5;
        s.AddLevel(second);
    });
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    ASSERT_EQ(dlg.Status().m_nuBase.m_nDigits, 3);

    for (int round = 0; round < 2; ++round) {
        dlg.OnSettings();
        if (round == 0) {
            // Only the first round adds a number, so only the first closing finds a new length.
            ASSERT_EQ(dlg.Numbers().AddNumber(QStringLiteral("A000"), QString()), 0);
        }
        // Close code 1 has the pool scanned again: 100 numbers plus A000 give a count of 101 and 4
        // positions.
        EXPECT_EQ(dlg.OnSettingsWindowClosed(1, 0), 1);
    }
    const LotteryNuBase& base = dlg.Status().m_nuBase;
    EXPECT_EQ(base.m_nDigits, 4);
    EXPECT_EQ(base.m_nCount, 101);
    EXPECT_EQ(base.m_strChars.count('A'), 1);
    EXPECT_EQ(base.m_strChars.count('0'), 1) << base.m_strChars.toStdString();
    // The second closing saw no new length and left the layouts alone; the first made them anew.
    for (const GradeInfo& level : dlg.Status().Levels()) {
        // The layouts were made anew for four columns and hold one entry for each number on the
        // screen.
        ASSERT_EQ(level.m_sym.m_listLayout.size(), level.m_base.m_nPerScreen);
        EXPECT_EQ(level.m_sym.GetColumnCount(), 4);
    }
    // Eight views are two numbers of four positions each.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SymbolViewsOf(dlg).size() == 8; }, kWaitMs));
    EXPECT_TRUE(DrawKeyDraws(dlg)) << "the window takes input again";
    dlg.OnQuit();
}

TEST_F(MainWindowCommandsTest, ResetAfterYesDeletesTheSettingsButKeepsTheNumbers) {
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        // A first run writes the files so the pool file can be read and compared afterwards.
        dlg.OnQuit();
    }
    // Clears the restart request left by the first run, so the check at the end of the second run
    // proves that reset asked for one.
    ProgramRestart::Cancel();
    const QByteArray pool = [&] {
        QFile f(File("data.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(pool.isEmpty());
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        // Answering no leaves the window running; only the second, answered yes, quits with a
        // restart.
        prompter.answers = {false};
        dlg.OnCommand(MainMenu::kCmdReset);
        EXPECT_FALSE(dlg.IsQuitting());
        prompter.answers = {true};
        dlg.OnCommand(MainMenu::kCmdReset);
        EXPECT_TRUE(dlg.IsQuitting());
        EXPECT_TRUE(ProgramRestart::IsRequested());
        // Both reset commands asked the same question, once each.
        ASSERT_EQ(prompter.questions.size(), 2);
        EXPECT_EQ(prompter.questions[0], CTumoDlg::ResetQuestion());
    }
    // Reset removes the status and scheme files but leaves the pool file byte for byte.
    EXPECT_FALSE(QFile::exists(File("TumoStatus.dat")));
    EXPECT_FALSE(QFile::exists(File("default.TumoScheme")));
    QFile f(File("data.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pool);
}

TEST_F(MainWindowCommandsTest, WinningNumbersHelpAndGuide) {
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    // The recorded lambda presses Space during the run and notes whether a number was drawn.
    dlg.OnCommand(MainMenu::kCmdShowWinningAlt);
    EXPECT_TRUE(keysRefusedDuringWinners);
    const int drawn = dlg.CurGrade()->m_taken.Count();
    QTest::keyClick(&dlg, Qt::Key_Space);
    // After the run Space draws again.
    EXPECT_EQ(dlg.CurGrade()->m_taken.Count(), drawn + 1) << "keys work again afterwards";

    // No help file: Help opens the guide window.
    dlg.OnCommand(MainMenu::kCmdHelp);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_TRUE(guide);
    dlg.OnGuideClosed(0, 0);
    EXPECT_TRUE(guide.isNull()) << "the draw window deletes the guide window";
    {
        // An empty help file, now found by F1 and by the help command alike.
        QFile help(File("tumo.chm"));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    }
    QTest::keyClick(&dlg, Qt::Key_F1);
    dlg.OnCommand(MainMenu::kCmdHelp);
    // Both requests open the help file, so the path is recorded twice and no guide window is made.
    EXPECT_EQ(opened, QStringList(2, dir.path() + "/tumo.chm"));
    EXPECT_FALSE(guide);

    // The window registered itself; the guide hears of later registrations only while it is open.
    ASSERT_FALSE(dlg.GuideWindows().isEmpty());
    EXPECT_EQ(dlg.GuideWindows().first(), &dlg);
    QSignalSpy refresh(&dlg, &CTumoDlg::GuideRefresh);
    QWidget page;
    // With the guide closed, registering a page emits no GuideRefresh.
    dlg.RegisterWithGuide(&page);
    EXPECT_EQ(refresh.count(), 0);
    dlg.OnCommand(MainMenu::kCmdOpenGuide);
    ASSERT_TRUE(guide);
    dlg.RegisterWithGuide(&page);
    EXPECT_EQ(refresh.count(), 1);
    dlg.Status().m_bShowGuide = 1;
    // Close code 0 keeps m_bShowGuide; code 1, after OnOpenGuide, clears it.
    dlg.OnGuideClosed(0, 0);
    EXPECT_TRUE(guide.isNull());
    EXPECT_EQ(dlg.Status().m_bShowGuide, 1) << "Cancel keeps the flag";
    dlg.OnOpenGuide();
    dlg.OnGuideClosed(1, 0);
    EXPECT_EQ(dlg.Status().m_bShowGuide, 0);
    dlg.OnQuit();
}

TEST_F(MainWindowCommandsTest, RightClickMenuIssuesTheChosenCommand) {
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    QPoint shownAt;
    // Runs once the menu is up and its event loop is turning: chooses the settings action and
    // presses Return.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shownAt = menu->pos();
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == MainMenu::kCmdSettings)
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = dlg.mapToGlobal(QPoint(200, 150));
    dlg.RouteChildMouse(MouseRouting::Kind::RightUp, at);
    EXPECT_EQ(settingsOpened, 1);
    // The menu appears at the point of the release.
    EXPECT_EQ(shownAt, at);
    // With the settings window open the mouse opens nothing.
    dlg.RouteChildMouse(MouseRouting::Kind::RightUp, at);
    EXPECT_EQ(settingsOpened, 1);
    dlg.OnSettingsWindowClosed(0, 0);
    dlg.OnQuit();
}

// ---- the pool scanned again ----

TEST(MainWindowPoolScan, EmptyPoolIsFilledAndAClosedPoolIsLeftAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TumoStatus status;
    status.LoadAll(dir.filePath("none.TumoScheme"));
    NuFileDeal pool;
    pool.m_strFolder = dir.path();
    pool.m_pStatus = &status;
    // OpenStore returns 1 here, and Clear leaves the pool empty for Run to fill.
    ASSERT_EQ(pool.OpenStore(), 1);
    pool.Clear();
    // An empty pool is filled with 100 numbers of 3 positions, and the level's layout is marked
    // invalid so it is made anew.
    EXPECT_TRUE(PoolReanalysis::Run(pool, status, 1));
    EXPECT_EQ(status.m_nuBase.m_nCount, 100);
    EXPECT_EQ(status.m_nuBase.m_nDigits, 3);
    EXPECT_EQ(status.Level(0).m_sym.m_bLayoutValid, 0);

    pool.Close();
    status.m_nuBase.m_nCount = 7;
    // After Close, Run returns false and leaves the count as it was.
    EXPECT_FALSE(PoolReanalysis::Run(pool, status, 3));
    EXPECT_EQ(status.m_nuBase.m_nCount, 7);
}

} // namespace

// Closing the settings window sets every symbol rolling: a half-full screen of style 0 starts
// anew in its first slot, and the numbers already drawn stay recorded.
TEST_F(MainWindowCommandsTest, ClosingTheSettingsInTheMiddleOfAScreenStartsAFreshOne) {
    Prepare([](TumoStatus& status) {
        // Three numbers a screen, with stop mode StopNumber.
        status.Level(0).m_base.m_nPerScreen = 3;
        status.Level(0).m_takeStyle.m_nStopMode = LotteryTakeStyle::StopNumber;
    });
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.Draw().OnDraw();
    // The two draws land in slots 0 and 1, so the screen is half full.
    dlg.Draw().OnDraw();
    GradeInfo* shown = dlg.CurGrade();
    ASSERT_EQ(shown->m_taken.Count(), 2);
    ASSERT_EQ(dlg.Draw().LastSlot(), 1);
    // Seen at rest: numbers still landing would stand again afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.Draw().IsLandingAwaited(); }, kWaitMs));

    dlg.OnCommand(MainMenu::kCmdSettings);
    ASSERT_TRUE(dlg.SettingsWindow());
    dlg.OnSettingsWindowClosed(0, 0);
    ASSERT_TRUE(WaitReady(dlg));
    EXPECT_EQ(dlg.CurGrade()->m_taken.Count(), 2);
    dlg.Draw().OnDraw();
    // After the settings close, the next draw starts a fresh screen in slot 0 while the two drawn
    // numbers stay recorded.
    EXPECT_EQ(dlg.Draw().LastSlot(), 0);
    EXPECT_FALSE(dlg.Draw().IsScreenDone());
    dlg.OnQuit();
}

// The settings pages take as many numbers on the screen as the level has winners, and new numbers
// may be longer; either way the level comes back to the screen with a real cell for every symbol
// and the operator is told once.
struct TooManyOnScreenCase {
    const char* what;
    qint32 perScreenAtStart;
    // 0 leaves the level's value as it started.
    qint32 perScreenSet; // by a page while the window was open; 0 leaves it
    QString numberAdded; // to the pool while the window was open; empty adds none
    int closeCode;
};

TEST_F(MainWindowCommandsTest, ALevelSetForMoreThanTheScreenShowsComesBackWithARealCellEach) {
    // The first case sets the most numbers a page allows; the second starts at 150 and adds a
    // 31-character number, then closes with code 1 so the pool is scanned again.
    const TooManyOnScreenCase cases[] = {
        {"the most numbers on the screen a page takes", 1, GradeBase::kMaxSymbolPositions, {}, 0},
        {"numbers grown too long for the rows", 150, 0, QStringLiteral("A") + QString(30, '0'), 1},
    };
    for (const TooManyOnScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases prepare the same program folder, each writing its own settings before its
        // window starts.
        Prepare([&c](TumoStatus& s) {
            s.Level(0).m_base.m_nPerScreen = c.perScreenAtStart;
            s.Level(0).m_base.m_nQuantity = GradeBase::kMaxSymbolPositions;
        });
        RecordingPrompter told;
        CTumoDlg dlg(&told);
        ASSERT_TRUE(StartReady(dlg));
        ASSERT_EQ(dlg.CurGrade()->m_base.m_nPerScreen, c.perScreenAtStart);
        ASSERT_TRUE(told.messages.isEmpty());

        dlg.OnCommand(MainMenu::kCmdSettings);
        if (c.perScreenSet > 0) {
            dlg.CurGrade()->m_base.m_nPerScreen = c.perScreenSet;
            dlg.CurGrade()->m_base.m_nQuantity = c.perScreenSet;
        }
        if (!c.numberAdded.isEmpty()) {
            ASSERT_EQ(dlg.Numbers().AddNumber(c.numberAdded, QString()), 0);
        }
        EXPECT_EQ(dlg.OnSettingsWindowClosed(c.closeCode, 0), 1);

        // Longer numbers may also bring the note on the symbol file's characters.
        EXPECT_EQ(told.messages.count(GradeBase::PerScreenText()), 1)
            << told.messages.join('\n').toStdString();
        const qint32 perScreen = dlg.CurGrade()->m_base.m_nPerScreen;
        const qint32 digits = dlg.Status().m_nuBase.m_nDigits;
        EXPECT_GE(perScreen, 1);
        // The level comes back with fewer numbers a screen than were asked for, but at least one.
        EXPECT_LT(perScreen, c.perScreenSet > 0 ? c.perScreenSet : c.perScreenAtStart);
        // The positions needed for this many numbers of this length fit within
        // kMaxSymbolPositions.
        const auto onScreen = std::size_t(GradeBase::SymbolPositions(perScreen, digits));
        EXPECT_LE(onScreen, std::size_t(GradeBase::kMaxSymbolPositions));
        EXPECT_TRUE(WaitSymbolsPlaced(dlg, onScreen)) << "every symbol has a cell of its own";
        // Quits without writing the files.
        CTumoDlgTestAccess::SetNoSave(dlg, true);
        dlg.OnQuit();
    }
}
