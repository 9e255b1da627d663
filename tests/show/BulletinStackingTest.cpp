/*
 * Checks that the bulletin board of a draw window ends up above the banner, the text panels and
 * the symbol views, and below the mouse layer, after each of nine paths through the show. Each
 * path gets a fresh scheme whose elements all share one rectangle, an optional layout file from a
 * screen of another size, and a new CTumoDlg. The path's walk runs, the test waits for the single
 * text panel, and then BoardOnTop reads the stacking order. The fixture installs a do-nothing
 * design tool and a bare settings window for the paths that open them, and removes both hooks in
 * TearDown.
 */
#include "common/RecordingPrompter.h"
#include "controls/CXInfoTip.h"
#include "media/MovieTestUtil.h"
#include "model/LayoutScreenFile.h"
#include "model/TumoStatus.h"
#include "show/BulletinBoard.h"
#include "show/CTumoDlg.h"
#include "show/DesignTool.h"
#include "show/MainMenu.h"
#include "show/MainWindowDialogs.h"
#include "show/MainWindowTestUtil.h"
#include "show/MessageWnd.h"
#include "show/SettingsHost.h"
#include "show/SymbolView.h"
#include "show/XAPanel.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace mainwindowtest;

namespace {

// A design tool that only keeps its level: the stacking does not depend on what it shows.
class QuietDesignTool : public QWidget, public DesignTool {
public:
    // Parented to the main window as a Qt::Tool window; the level pointer is taken once from the
    // host's status and nothing here changes it.
    QuietDesignTool(SettingsHost& main, int level)
        : QWidget(&main.Window(), Qt::Tool), m_pGrade(&main.Status().Level(level)) {}
    QWidget* Window() override { return this; }
    GradeInfo* Grade() const override { return m_pGrade; }
    // Every request from the draw window is ignored, and the options link below is left empty.
    void SelectPrizeLevel(int) override {}
    void EnableLevelChoice(bool) override {}
    void ChooseSymbolFile(int) override {}
    void EditTextItem(int) override {}
    BoardOptionsLink CreateBulletinOptions() override { return {}; }

private:
    GradeInfo* m_pGrade;
};

// The rectangle every element of the level is put on, so that each meets the board.
const WinRect kShared{40, 40, 360, 240};

// Two prize levels whose banner, text panel and board all lie on the same place of the screen.
void WriteOverlappingScheme(const QString& folder, int showWhen) {
    // A fresh status pointed at the folder; ClearGrades leaves only the three levels added below
    // to be saved.
    TumoStatus status;
    status.m_strDataFolder = folder;
    status.ClearGrades();
    for (int i = 0; i < 3; ++i) { // the default level, then levels 1 and 2
        GradeInfo level;
        // Only levels 1 and 2 get a name and a quantity of 5; the default level keeps GradeInfo's
        // defaults.
        if (i > 0) {
            level.m_base.m_strName = QStringLiteral("Level %1").arg(i);
            level.m_base.m_nQuantity = 5;
        }
        level.m_sym.m_strDefaultFile = folder + QStringLiteral("/defsym.swf");
        // The banner, the board and the single text panel all use kShared, so each of them
        // overlaps the board.
        level.m_banner.m_bShow = 1;
        level.m_banner.m_strFile = folder + QStringLiteral("/banner.swf");
        level.m_banner.m_rect = kShared;
        level.m_notify.m_bEnable = 1;
        // The caller picks when the board shows: the paths use 2 for most cases and 0 for the one
        // that waits for a landing before the board appears.
        level.m_notify.m_nShowWhen = showWhen;
        level.m_notify.m_rcBoard = kShared;
        APanel item;
        item.m_strText = QStringLiteral("Remaining ~#~");
        item.m_rect = kShared;
        level.m_aPanel.m_listPanels.append(item);
        status.AddLevel(level);
    }
    // An ASSERT in a void helper only leaves this helper; the failure is still recorded on the
    // running test.
    ASSERT_TRUE(status.SaveAll());
}

// The board is shown, over every element of the show that meets it, under the mouse layer.
// The draw window's children are in stacking order, bottom to top.
::testing::AssertionResult BoardOnTop(const CTumoDlg& dlg) {
    const auto* board = dlg.findChild<BulletinBoard*>();
    if (!board || !board->isVisible())
        return ::testing::AssertionFailure() << "the board is not shown";
    // A child's index in children() is its stacking position, and a higher index is drawn above.
    // For example, with the board at 4 and a panel at 6, the panel covers the board.
    const QObjectList& order = dlg.children();
    const qsizetype at = order.indexOf(board);
    const auto* banner = dlg.findChild<SymbolView*>(QStringLiteral("banner"));
    if (!banner || !banner->isVisible())
        return ::testing::AssertionFailure() << "the banner is not shown";
    // The banner goes in first, so a size of 1 after adding the panels means the window showed no
    // text panel.
    QList<const QWidget*> beneath{banner};
    for (const XAPanel* panel : PanelsOf(dlg))
        beneath << panel;
    if (beneath.size() == 1)
        return ::testing::AssertionFailure() << "no text panel";
    for (const SymbolView* view : SymbolViewsOf(dlg))
        beneath << view;
    // Any listed widget that comes after the board in children() lies above it and fails the
    // check, naming its class and object name.
    for (const QWidget* w : beneath) {
        if (order.indexOf(w) > at)
            return ::testing::AssertionFailure()
                   << w->metaObject()->className() << " " << w->objectName().toStdString()
                   << " covers the board";
    }
    // indexOf gives -1 when there is no MessageWnd, which counts as below the board and fails as
    // well.
    if (order.indexOf(dlg.findChild<MessageWnd*>()) < at)
        return ::testing::AssertionFailure() << "the board is over the mouse layer";
    return ::testing::AssertionSuccess();
}

class BulletinStackingTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Writes the banner movie the scheme points to, then installs the factories the window
        // uses for the design tool and the settings window.
        ASSERT_FALSE(movietest::Write(dir, "banner.swf", *movietest::ColourLoop(2)).isEmpty());
        CTumoDlg::InstallDesignTool(
            [](SettingsHost& main, int level) { return new QuietDesignTool(main, level); });
        MainWindowDialogs dialogs;
        // The settings window is held in a QPointer, so TearDown deletes it only if the window has
        // not already destroyed it.
        dialogs.createSettings = [this](SettingsHost&) {
            settings = new QWidget;
            return settings.data();
        };
        CTumoDlg::InstallDialogs(dialogs);
    }
    void TearDown() override {
        // Empty hooks undo the installs, so later tests do not get these factories.
        CTumoDlg::InstallDesignTool({});
        CTumoDlg::InstallDialogs({});
        delete settings.data();
        ProgramFolderTest::TearDown();
    }

    RecordingPrompter prompter;
    QPointer<QWidget> settings;
};

// A number drawn and at rest, with the panels made anew for it.
bool DrawAndLand(CTumoDlg& dlg) {
    // The QPointer turns null once the old first panel is destroyed; with no panel at all,
    // value(0) is null and that part of the wait holds at once.
    const QPointer<XAPanel> before = PanelsOf(dlg).value(0);
    if (!DrawKeyDraws(dlg))
        return false;
    // Succeeds once the draw has landed, the old panel is gone and a new one exists; gives false
    // after kWaitMs.
    return QTest::qWaitFor(
        [&] { return !dlg.Draw().IsLandingAwaited() && !before && !PanelsOf(dlg).isEmpty(); },
        kWaitMs);
}

bool BoardShown(const CTumoDlg& dlg) {
    // Polls the board's visibility until it shows or kWaitMs runs out.
    return QTest::qWaitFor([&] { return dlg.findChild<BulletinBoard*>()->isVisible(); }, kWaitMs);
}

// One row of the table below: a named path, plus how the scheme is set up before the path is
// walked.
struct StackingPath {
    const char* name;
    int showWhen;                        // when the levels show their board
    bool otherLayout;                    // the layout was made on a screen of another size
    std::function<bool(CTumoDlg&)> walk; // false when the path could not be taken
};

TEST_F(BulletinStackingTest, TheBoardStaysOverTheBannerPanelsAndSymbolsOnEveryPath) {
    // Turns design mode on by command and closes the tool, then waits until the show is ready with
    // the board up; two paths share this walk.
    const auto leaveDesign = [](CTumoDlg& dlg) {
        dlg.OnCommand(MainMenu::kCmdDesignMode);
        dlg.Design().OnDesignClosed();
        return !dlg.Design().IsDesignMode() && WaitReady(dlg) && BoardShown(dlg);
    };
    const std::vector<StackingPath> paths = {
        {"start-up", 2, false, [](CTumoDlg&) { return true; }},
        {"level change", 2, false,
         [](CTumoDlg& dlg) {
             // Moves the show from its current level to level 2, and checks that level 2 is the
             // one shown once things settle.
             dlg.Draw().ApplyGrade(&dlg.Status().Level(2), dlg.CurGrade());
             return WaitReady(dlg) && dlg.CurGrade() == &dlg.Status().Level(2);
         }},
        {"board shown after a landing", 0, false,
         [](CTumoDlg& dlg) { return DrawAndLand(dlg) && BoardShown(dlg); }},
        {"panels made anew", 2, false, [](CTumoDlg& dlg) { return DrawAndLand(dlg); }},
        {"design mode entered", 2, false,
         [](CTumoDlg& dlg) {
             // Only entering: the stacking check runs while design mode is still on.
             dlg.OnCommand(MainMenu::kCmdDesignMode);
             return dlg.Design().IsDesignMode() && WaitReady(dlg);
         }},
        {"design mode left", 2, false, leaveDesign},
        {"settings window closed", 2, false,
         [](CTumoDlg& dlg) {
             dlg.OnCommand(MainMenu::kCmdSettings);
             // The command must have opened the settings window from the fixture's factory;
             // otherwise the path is reported as not taken.
             if (!dlg.SettingsWindow())
                 return false;
             dlg.OnSettingsWindowClosed(0, 0);
             return WaitReady(dlg) && BoardShown(dlg);
         }},
        {"layout from another screen taken to this one", 2, true, leaveDesign},
        {"check list of Delete answered", 2, false,
         [](CTumoDlg& dlg) {
             if (!DrawAndLand(dlg))
                 return false;
             dlg.OnCommand(MainMenu::kCmdDeleteWinning);
             auto* checkList = dlg.findChild<CXInfoTip*>();
             if (!checkList || !QTest::qWaitFor([&] { return checkList->isVisible(); }, kWaitMs))
                 return false;
             // The check list is a pop-up of its own, over the whole show.
             if (!checkList->isWindow() || !BoardOnTop(dlg))
                 return false;
             QTest::keyClick(checkList, Qt::Key_Return); // nothing ticked: the symbols roll
             return !dlg.Draw().IsInfoTipOpen() && WaitReady(dlg);
         }},
    };
    for (const StackingPath& path : paths) {
        SCOPED_TRACE(path.name);
        // Each path rewrites the scheme with its own showWhen, replacing what the previous path
        // left.
        WriteOverlappingScheme(dir.path(), path.showWhen);
        // Either a layout file for a 2400 by 1800 screen, or none, so no path inherits the layout
        // screen size of the one before.
        if (path.otherLayout)
            LayoutScreenFile::Write(dir.path(), QSize(2400, 1800));
        else
            QFile::remove(dir.filePath(QStringLiteral("LayoutScreen.ini")));
        // A fresh window for each path; it is quit at the end of the iteration before it goes out
        // of scope.
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        ASSERT_TRUE(path.walk(dlg));
        // The scheme holds one text panel per level, so exactly one panel means the panels have
        // settled after the walk.
        ASSERT_TRUE(QTest::qWaitFor([&] { return PanelsOf(dlg).size() == 1; }, kWaitMs));
        EXPECT_TRUE(BoardOnTop(dlg));
        dlg.OnQuit();
    }
}

} // namespace
