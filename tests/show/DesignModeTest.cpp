/*
 * Tests design mode of the draw window through a FakeDesignTool, which the window builds from the
 * factory installed in SetUp. The fake records every request in static members; these outlive the
 * tool window, are reset before each test, and let tests see what the window asked for.
 * WriteScheme saves a default level plus prize levels, and each test starts a CTumoDlg on that
 * scheme. The tests then enter design mode and drive placements through the design commands and
 * the adjust tool. They check the widgets on screen and the level as held in memory and as saved
 * on disk.
 */
#include "base/AppPaths.h"
#include "common/RecordingPrompter.h"
#include "controls/XButton.h"
#include "model/LayoutScreenFile.h"
#include "model/TumoStatus.h"
#include "show/BulletinBoard.h"
#include "show/CToolWnd.h"
#include "show/CTumoDlg.h"
#include "show/DesignLevels.h"
#include "show/DesignModeWnd.h"
#include "show/MainMenu.h"
#include "show/MainWindowTestUtil.h"
#include "show/SymbolView.h"
#include "show/TrackerGeometry.h"
#include "show/WinNuBoard.h"
#include "show/XAPanel.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

using namespace mainwindowtest;

namespace {

using Kind = MouseRouting::Kind;

// The design tool as a test sees it: it records what the draw window asks of it.
class FakeDesignTool : public QWidget, public DesignTool {
public:
    // Takes the level it was built for from the host's status and records that index in
    // createdFor.
    FakeDesignTool(SettingsHost& main, int level)
        : QWidget(&main.Window(), Qt::Tool), m_main(main) {
        m_pGrade = &main.Status().Level(level);
        createdFor = level;
    }
    QWidget* Window() override { return this; }
    GradeInfo* Grade() const override { return m_pGrade; }
    // Records the selector index, turns it into a level list position with
    // DesignLevels::ListIndexOf and asks design mode to switch; the tool's own level changes only
    // when a level comes back. With three prize levels, the tests expect selector 0 for level 1, 1
    // for level 2 and 3 for the default level.
    void SelectPrizeLevel(int index) override {
        selected << index;
        const int list = DesignLevels::ListIndexOf(index, m_main.Status().LastGrade());
        if (GradeInfo* level = m_main.Design().ChooseDesignLevel(list))
            m_pGrade = level;
    }
    // Each call is appended, so a test sees the whole sequence of enable and disable requests.
    void EnableLevelChoice(bool enable) override { levelChoice << enable; }
    void ChooseSymbolFile(int position) override { symbolFiles << position; }
    void EditTextItem(int index) override { textItems << index; }
    // Each call makes a new visible window standing in for the options. applyAll counts its calls
    // and succeeds unless refuseApply is nonzero, while refreshFromLevel only counts. The lambdas
    // touch statics only, so they need no capture.
    BoardOptionsLink CreateBulletinOptions() override {
        BoardOptionsLink link;
        boardOptions = new QWidget;
        boardOptions->show();
        link.window = boardOptions;
        link.applyAll = [] {
            ++appliedAll;
            return refuseApply == 0;
        };
        link.refreshFromLevel = [] { ++refreshed; };
        return link;
    }

    // Static, so what a tool recorded survives its window being destroyed when design mode ends;
    // SetUp resets each one.
    static inline int createdFor = -1;
    static inline QList<int> selected;
    static inline QList<bool> levelChoice;
    static inline QList<int> symbolFiles;
    static inline QList<int> textItems;
    // Turns null once the window destroys the options window.
    static inline QPointer<QWidget> boardOptions;
    static inline int appliedAll = 0;
    static inline int refreshed = 0;
    static inline int refuseApply = 0;

private:
    // The host the tool was made for; SelectPrizeLevel switches levels through it.
    SettingsHost& m_main;
    GradeInfo* m_pGrade = nullptr;
};

// A program folder with a scheme of three prize levels and the default level.
class DesignModeTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Static inline members keep their values from test to test, so each one is reset here.
        FakeDesignTool::createdFor = -1;
        FakeDesignTool::selected.clear();
        FakeDesignTool::levelChoice.clear();
        FakeDesignTool::symbolFiles.clear();
        FakeDesignTool::textItems.clear();
        FakeDesignTool::appliedAll = 0;
        FakeDesignTool::refreshed = 0;
        FakeDesignTool::refuseApply = 0;
        // From here on, entering design mode builds a FakeDesignTool for the level asked.
        CTumoDlg::InstallDesignTool(
            [](SettingsHost& main, int level) { return new FakeDesignTool(main, level); });
        // The winners list, opened by its hot key (Ctrl+V): a harmless sign that keys get in.
        MainWindowDialogs dialogs;
        // Counts each opening of the winners list; tests read it to tell whether hot keys reach
        // the window.
        dialogs.runWinningNumbers = [this](SettingsHost&) { ++winnersShown; };
        CTumoDlg::InstallDialogs(dialogs);
    }
    void TearDown() override {
        // Cleared so the hooks do not leak into later tests.
        CTumoDlg::InstallDesignTool({});
        CTumoDlg::InstallDialogs({});
        ProgramFolderTest::TearDown();
    }

    // Levels 1 to 3 with these quantities (0 makes a level complete), perScreen numbers each.
    void WriteScheme(QList<int> quantities, int perScreen = 2) {
        TumoStatus status;
        status.m_strDataFolder = dir.path();
        status.ClearGrades();
        // The default level goes in first, so prize level i+1 sits at index i+1.
        status.AddLevel(GradeInfo());
        status.Level(0).m_base.m_strName = QStringLiteral("Default");
        for (int i = 0; i < quantities.size(); ++i) {
            GradeInfo level;
            level.m_base.m_strName = QStringLiteral("Level %1").arg(i + 1);
            level.m_base.m_nQuantity = quantities[i];
            level.m_base.m_nPerScreen = perScreen;
            status.AddLevel(level);
        }
        // Every level, the default one included, points at the same default symbol file in the
        // folder.
        for (GradeInfo& level : status.Levels())
            level.m_sym.m_strDefaultFile = dir.filePath("defsym.swf");
        ASSERT_TRUE(status.SaveAll());
    }

    // Shown, then in design mode and settled.
    [[nodiscard]] static ::testing::AssertionResult StartInDesignMode(CTumoDlg& dlg) {
        if (::testing::AssertionResult started = StartReady(dlg); !started)
            return started;
        dlg.OnCommand(MainMenu::kCmdDesignMode);
        if (!WaitReady(dlg))
            return ::testing::AssertionFailure() << "design mode did not settle";
        return ::testing::AssertionSuccess();
    }
    // The cast holds because the factory installed in SetUp only makes FakeDesignTool; with no
    // tool open the window gives nullptr, and the cast keeps it null.
    static FakeDesignTool* Tool(CTumoDlg& dlg) {
        return static_cast<FakeDesignTool*>(dlg.Design().DesignToolWindow());
    }
    // The widget's centre in global screen coordinates.
    static QPoint Centre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }
    static void Drag(CTumoDlg& dlg, const QWidget* element, QPoint delta) {
        DragOnScreen(dlg, element, delta);
    }
    // Ends the running placement through the adjust tool's quit command; the ASSERT only leaves
    // this helper when no adjust tool is open.
    static void Quit(CTumoDlg& dlg) {
        CToolWnd* tool = AdjustToolOf(dlg);
        ASSERT_NE(tool, nullptr);
        tool->OnCommand(CToolWnd::kQuit);
    }

    RecordingPrompter prompter;
    int winnersShown = 0;
};

TEST_F(DesignModeTest, TheDefaultLevelOnTheScreenIsTheSelectorsLastEntry) {
    WriteScheme({0, 0, 0}); // every prize level complete: the default level is shown
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    ASSERT_EQ(dlg.CurGrade(), &dlg.Status().Level(0));
    dlg.OnCommand(MainMenu::kCmdDesignMode);
    ASSERT_NE(Tool(dlg), nullptr);
    // The tool is made for level 0, and the selector is set to 3, the entry after the three prize
    // levels.
    EXPECT_EQ(FakeDesignTool::createdFor, 0);
    EXPECT_EQ(FakeDesignTool::selected, QList<int>{3});
    // The tool window is the last of the guide windows.
    EXPECT_EQ(dlg.GuideWindows().last(), Tool(dlg)->Window());
    dlg.OnQuit();
}

TEST_F(DesignModeTest, DesignModeStopsTheShowUntilTheToolIsClosed) {
    WriteScheme({5, 5, 5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.OnCommand(MainMenu::kCmdDesignMode);
    ASSERT_TRUE(dlg.Design().IsDesignMode());
    // Level 1 is the one shown, so the tool is made for it and the selector starts at 0.
    EXPECT_EQ(FakeDesignTool::createdFor, 1);
    EXPECT_EQ(FakeDesignTool::selected, QList<int>{0});
    ASSERT_NE(dlg.findChild<DesignModeWnd*>(), nullptr);
    EXPECT_TRUE(dlg.findChild<DesignModeWnd*>()->isVisible());
    // Every button of the show is disabled while the tool is open.
    for (XButton* button : ButtonsOf(dlg))
        EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(dlg.Design().EnterDesignMode(0), -1) << "entering twice does nothing";

    // No draw: not by key, not by a click, not by command; no other hot key either.
    ASSERT_TRUE(WaitReady(dlg));
    // Ctrl+V would open the winners list; the counter staying at 0 shows that hot keys are shut
    // out.
    QTest::keyClick(&dlg, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(winnersShown, 0);
    // Space, a left click at the window centre and a direct OnDraw are all tried, and none of them
    // may take a number.
    QTest::keyClick(&dlg, Qt::Key_Space);
    dlg.RouteChildMouse(Kind::LeftDown, Centre(&dlg));
    dlg.RouteChildMouse(Kind::LeftUp, Centre(&dlg));
    dlg.Draw().OnDraw();
    EXPECT_EQ(dlg.Status().GetTakenCount(), 0);

    QPointer<QWidget> tool = Tool(dlg)->Window();
    // Closing the tool ends design mode, brings back the buttons and hot keys, and drops the
    // window's pointer to the tool.
    dlg.Design().OnDesignClosed();
    EXPECT_FALSE(dlg.Design().IsDesignMode());
    QTest::keyClick(&dlg, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(winnersShown, 1) << "the hot keys are back";
    EXPECT_FALSE(dlg.findChild<DesignModeWnd*>()->isVisible());
    for (XButton* button : ButtonsOf(dlg))
        EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(dlg.Design().DesignToolWindow(), nullptr);
    // The tool window is only gone after the deferred deletes run, so they are flushed before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tool.isNull());
    EXPECT_TRUE(DrawKeyDraws(dlg)) << "the show goes on";
    dlg.OnQuit();
}

TEST_F(DesignModeTest, OpenLevelDialogsKeepDesignModeAndTheLevelChoiceOff) {
    WriteScheme({5, 5, 5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.OnCommand(MainMenu::kCmdDesignMode);
    // Two dialogs open, but only the first, taking the count from 0 to 1, turns the level choice
    // off.
    dlg.Design().CountDialogOpened();
    dlg.Design().CountDialogOpened();
    EXPECT_EQ(FakeDesignTool::levelChoice, QList<bool>{false}) << "only the first one";
    // kQuit is refused while the count is above zero.
    dlg.Design().OnDesignCommand(DesignCommand::kQuit);
    EXPECT_TRUE(dlg.Design().IsDesignMode()) << "closing is ignored while a dialog is open";
    dlg.Design().CountDialogClosed();
    EXPECT_EQ(FakeDesignTool::levelChoice, QList<bool>{false});
    // Back at zero, the level choice is turned on again.
    dlg.Design().CountDialogClosed();
    EXPECT_EQ(FakeDesignTool::levelChoice, (QList<bool>{false, true}));
    dlg.Design().CountDialogClosed(); // one too many: the count stays at 0
    // The count goes from 0 to 1 again, so the choice is turned off a second time.
    dlg.Design().CountDialogOpened();
    EXPECT_EQ(FakeDesignTool::levelChoice, (QList<bool>{false, true, false}));
    dlg.Design().CountDialogClosed();
    dlg.Design().OnDesignCommand(DesignCommand::kQuit);
    EXPECT_FALSE(dlg.Design().IsDesignMode());
    dlg.OnQuit();
}

TEST_F(DesignModeTest, PlacedSymbolsAreStoredAndKeptAfterARestart) {
    WriteScheme({5, 5, 5});
    QRect placed;
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartInDesignMode(dlg));
        dlg.Design().OnDesignCommand(DesignCommand::kSymbolPlacement);
        EXPECT_TRUE(dlg.Design().IsPlacing());
        EXPECT_FALSE(Tool(dlg)->isVisible()) << "the design tool makes way for the adjust tool";
        // With two numbers per screen and three digits, the screen holds 2 × 3 = 6 symbol views,
        // and the placement starts with one frame, around the first view.
        const int digits = dlg.Status().m_nuBase.m_nDigits;
        ASSERT_EQ(digits, 3);
        // Every symbol of the screen can be selected; the first one is at the start.
        const std::vector<SymbolView*> views = SymbolViewsOf(dlg);
        ASSERT_EQ(views.size(), size_t(2 * digits));
        ASSERT_EQ(TrackerFramesOf(dlg).size(), 1);
        EXPECT_NE(FrameAround(dlg, views[0]), nullptr);
        // Ctrl-clicks add each of the other five views to the selection.
        for (size_t i = 1; i < views.size(); ++i)
            ClickOn(dlg, views[i], Qt::ControlModifier);
        for (const SymbolView* view : views)
            EXPECT_NE(FrameAround(dlg, view), nullptr);
        ClickOn(dlg, views[0]); // a click without a move selects that one alone
        ASSERT_EQ(TrackerFramesOf(dlg).size(), 1);
        EXPECT_NE(FrameAround(dlg, views[0]), nullptr);

        SymbolView* first = views[0];
        // The expected place is the first view's rectangle moved 40 right and 30 down.
        placed = first->geometry().translated(40, 30);
        Drag(dlg, first, QPoint(40, 30));
        EXPECT_EQ(first->geometry(), placed);
        // Ending the placement stores the layout in the level and brings the design tool back.
        Quit(dlg);
        EXPECT_FALSE(dlg.Design().IsPlacing());
        EXPECT_TRUE(Tool(dlg)->isVisible());
        const LotterySym& sym = dlg.CurGrade()->m_sym;
        EXPECT_EQ(sym.m_bLayoutValid, 1);
        // m_listLayout holds one entry per number row and m_items one per digit position: views[0]
        // is row 0 position 0, and views[5] is row 1 position 2.
        EXPECT_EQ(sym.m_listLayout[0].m_items[0].m_rect, WinRect::fromQRect(placed));
        EXPECT_EQ(sym.m_listLayout[1].m_items[2].m_rect,
                  WinRect::fromQRect(SymbolViewsOf(dlg)[5]->geometry()));
        // The worker lays the symbols out from the level again: the placed one stays.
        ASSERT_TRUE(WaitReady(dlg));
        EXPECT_EQ(first->geometry(), placed);
        dlg.Design().OnDesignClosed();
        ASSERT_TRUE(WaitReady(dlg));
        EXPECT_EQ(first->geometry(), placed);
        dlg.OnQuit();
    }
    // Read back from disk after the window is gone: level 1 keeps the placed rectangle and its
    // valid-layout flag.
    TumoStatus reread;
    reread.m_strDataFolder = dir.path();
    reread.LoadAll();
    EXPECT_EQ(reread.Level(1).m_sym.m_listLayout[0].m_items[0].m_rect, WinRect::fromQRect(placed));
    EXPECT_EQ(reread.Level(1).m_sym.m_bLayoutValid, 1);
}

TEST_F(DesignModeTest, TheBoardIsPlacedFromItsOptionsAndStoredWhenThePlacementEnds) {
    WriteScheme({5, 5, 5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.OnCommand(MainMenu::kCmdDesignMode);
    // The options window counts as an open dialog, so the level choice goes off once.
    dlg.Design().OnDesignCommand(DesignCommand::kBulletinOptions);
    QPointer<QWidget> options = FakeDesignTool::boardOptions;
    ASSERT_TRUE(options);
    EXPECT_EQ(FakeDesignTool::levelChoice, QList<bool>{false}) << "counted as an open dialog";
    // A second request while the window is open makes no new window and no second count.
    dlg.Design().OnDesignCommand(DesignCommand::kBulletinOptions);
    EXPECT_EQ(FakeDesignTool::boardOptions, options) << "one options window at a time";
    EXPECT_EQ(FakeDesignTool::levelChoice, QList<bool>{false});

    // Starting the placement applies the options once, hides their window and shows the board with
    // one frame around it.
    dlg.Design().BeginBulletinLayout();
    EXPECT_EQ(FakeDesignTool::appliedAll, 1);
    EXPECT_TRUE(dlg.Design().IsPlacing());
    EXPECT_FALSE(options->isVisible());
    BulletinBoard* board = dlg.findChild<BulletinBoard*>();
    ASSERT_TRUE(board->isVisible());
    ASSERT_EQ(TrackerFramesOf(dlg).size(), 1);
    ASSERT_NE(FrameAround(dlg, board), nullptr);
    dlg.Design().BeginBulletinLayout();
    EXPECT_EQ(FakeDesignTool::appliedAll, 1) << "no second placement while one runs";

    // The board's stored rectangle stays unchanged during a move and is written only when the
    // placement quits.
    const WinRect stored = dlg.CurGrade()->m_notify.m_rcBoard;
    const QRect moved = board->geometry().translated(50, 20);
    Drag(dlg, board, QPoint(50, 20));
    EXPECT_EQ(board->geometry(), moved);
    EXPECT_EQ(dlg.CurGrade()->m_notify.m_rcBoard, stored) << "a pure move waits for the end";
    Quit(dlg);
    // On quit, the moved rectangle goes into both m_rcBoard and the shape's rectangle, and the
    // options are refreshed once and shown again.
    EXPECT_EQ(dlg.CurGrade()->m_notify.m_rcBoard, WinRect::fromQRect(moved));
    EXPECT_EQ(dlg.CurGrade()->m_notify.m_shape.m_rect, WinRect::fromQRect(moved));
    EXPECT_EQ(FakeDesignTool::refreshed, 1);
    EXPECT_TRUE(options->isVisible());
    EXPECT_FALSE(dlg.Design().IsPlacing());

    // Closing the options returns 1 and deletes their window; with none left open,
    // CloseBulletinOptions returns 0.
    EXPECT_EQ(dlg.Design().OnBulletinOptionsClosed(), 1);
    EXPECT_TRUE(options.isNull());
    EXPECT_EQ(FakeDesignTool::levelChoice, (QList<bool>{false, true})) << "the count is back at 0";
    EXPECT_EQ(dlg.Design().CloseBulletinOptions(), 0);
    dlg.OnQuit();
}

TEST_F(DesignModeTest, ARefusedEditKeepsTheBoardFromBeingPlaced) {
    WriteScheme({5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.OnCommand(MainMenu::kCmdDesignMode);
    dlg.Design().OnDesignCommand(DesignCommand::kBulletinOptions);
    // With refuseApply set, applyAll fails, so neither the board placement nor the number area
    // placement starts and the options stay up.
    FakeDesignTool::refuseApply = 1;
    dlg.Design().BeginBulletinLayout();
    dlg.Design().BeginNumberAreaLayout();
    EXPECT_FALSE(dlg.Design().IsPlacing());
    EXPECT_TRUE(FakeDesignTool::boardOptions->isVisible());
    dlg.OnQuit();
}

TEST_F(DesignModeTest, TheNumberAreaFollowsItsStandInWhileItMoves) {
    WriteScheme({5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.OnCommand(MainMenu::kCmdDesignMode);
    dlg.Design().OnDesignCommand(DesignCommand::kBulletinOptions);
    GradeInfo* level = dlg.CurGrade();
    // WinRect holds left, top, right and bottom, so (10, 10, 60, 40) is a 50 by 30 rectangle at
    // (10, 10), relative to the board.
    level->m_notify.m_rcNumbers = WinRect(10, 10, 60, 40);
    dlg.Design().BeginNumberAreaLayout();
    WinNuBoard* proxy = dlg.findChild<WinNuBoard*>();
    ASSERT_NE(proxy, nullptr);
    BulletinBoard* board = dlg.findChild<BulletinBoard*>();
    EXPECT_EQ(proxy->geometry(), QRect(10, 10, 50, 30).translated(board->pos()));
    ASSERT_EQ(TrackerFramesOf(dlg).size(), 1);
    EXPECT_NE(FrameAround(dlg, proxy), nullptr) << "the stand-in is placed, not the board";
    EXPECT_FALSE(board->isEnabled());

    // Unlike the board, each move is written to the level at once: (10, 10, 60, 40) moved by (7,
    // 5) gives (17, 15, 67, 45).
    Drag(dlg, proxy, QPoint(7, 5));
    EXPECT_EQ(level->m_notify.m_rcNumbers, WinRect(17, 15, 67, 45));
    Quit(dlg);
    EXPECT_EQ(dlg.findChild<WinNuBoard*>(), nullptr);
    EXPECT_TRUE(board->isEnabled());
    EXPECT_EQ(level->m_notify.m_rcNumbers, WinRect(17, 15, 67, 45));
    dlg.OnQuit();
}

TEST_F(DesignModeTest, TextPanelsArePlacedAddedEditedAndDeleted) {
    WriteScheme({5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartInDesignMode(dlg));
    GradeInfo* level = dlg.CurGrade();
    CharFormat cf;
    cf.yHeight = 20 * 15;
    level->m_aPanel.AddPanel(QStringLiteral("First ~?~"), cf);
    level->m_aPanel.AddPanel(QStringLiteral("Second"), cf);
    level->m_aPanel.m_listPanels[0].m_rect = WinRect(100, 100, 300, 140);
    level->m_aPanel.m_listPanels[1].m_rect = WinRect(100, 300, 300, 340);
    // The two refresh calls rebuild the panels from the level, so the two items added above get
    // widgets.
    dlg.RefreshInfoPanels(false);
    dlg.RefreshInfoPanels(true);
    ASSERT_EQ(PanelsOf(dlg).size(), 2);

    // Text placement returns 0 and starts with the first panel framed, so one Ctrl-click makes two
    // frames.
    EXPECT_EQ(dlg.Design().OnTextLayout(), 0);
    // Both panels can be selected.
    ClickOn(dlg, PanelsOf(dlg)[1], Qt::ControlModifier);
    ASSERT_EQ(TrackerFramesOf(dlg).size(), 2);
    EXPECT_NE(FrameAround(dlg, PanelsOf(dlg)[1]), nullptr);
    CToolWnd* tool = AdjustToolOf(dlg);
    ASSERT_NE(tool, nullptr);
    // Text placement shows the add button on the adjust tool; the symbol placement test below
    // finds it hidden.
    EXPECT_TRUE(tool->Button(CToolWnd::kAddString)->isVisible());

    // A double click on a panel edits its item.
    dlg.RouteChildMouse(Kind::LeftDoubleClick, Centre(PanelsOf(dlg)[1]));
    // Lets any queued part of the double click run before the recorded items are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(FakeDesignTool::textItems, QList<int>{1});

    // The editor added an item: its panel joins the placement, selected.
    tool->OnCommand(CToolWnd::kAddString);
    EXPECT_EQ(FakeDesignTool::textItems, (QList<int>{1, -1}));
    level->m_aPanel.AddPanel(QStringLiteral("Third"), cf);
    dlg.Design().OnStringEdited(-1);
    ASSERT_EQ(PanelsOf(dlg).size(), 3);
    XAPanel* third = PanelsOf(dlg)[2];
    ASSERT_EQ(TrackerFramesOf(dlg).size(), 1);
    EXPECT_NE(FrameAround(dlg, third), nullptr);
    // The new panel is selected alone, and its place is written to the level at once.
    EXPECT_EQ(level->m_aPanel.m_listPanels[2].m_rect, WinRect::fromQRect(third->geometry()));

    // An edited text resizes its panel; the frame goes around the panel again.
    ClickOn(dlg, PanelsOf(dlg)[0]);
    level->m_aPanel.m_listPanels[0].m_strText = QStringLiteral("A much longer first text ~?~");
    // Reporting index 0 rebuilds that panel with its new text, and the frame follows it.
    dlg.Design().OnStringEdited(0);
    XAPanel* firstPanel = PanelsOf(dlg)[0];
    EXPECT_TRUE(firstPanel->Text().endsWith(QStringLiteral("text 5")));
    EXPECT_NE(FrameAround(dlg, firstPanel), nullptr);

    Drag(dlg, third, QPoint(200, 250)); // clear of the others, to be clicked on its own
    const QRect thirdPlaced = third->geometry();
    ClickOn(dlg, PanelsOf(dlg)[1]);
    // Deleting the selected second panel removes "Second" from the level, and "Third" moves up to
    // index 1.
    tool->OnCommand(CToolWnd::kDeleteString);
    ASSERT_EQ(level->m_aPanel.m_listPanels.size(), 2);
    EXPECT_EQ(level->m_aPanel.m_listPanels[1].m_strText, QStringLiteral("Third"));
    ASSERT_EQ(PanelsOf(dlg).size(), 2);
    // The deleted panel left the placement: the two left are all there is to select.
    ClickOn(dlg, PanelsOf(dlg)[0]);
    ClickOn(dlg, PanelsOf(dlg)[1], Qt::ControlModifier);
    EXPECT_EQ(TrackerFramesOf(dlg).size(), 2);

    // Quit stores the third panel, now at index 1, at the place it was dragged to.
    Quit(dlg);
    EXPECT_EQ(level->m_aPanel.m_listPanels[1].m_rect, WinRect::fromQRect(thirdPlaced));
    EXPECT_FALSE(dlg.Design().IsPlacing());
    dlg.OnQuit();
}

// The text-item editor's OK is on disk at once, added or edited, as the other look dialogs are:
// a crash in design mode does not take it away.
TEST_F(DesignModeTest, ATextItemIsSavedAsSoonAsTheEditorConfirmsIt) {
    WriteScheme({5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartInDesignMode(dlg));
    GradeInfo* level = dlg.CurGrade();
    const qsizetype index = dlg.Status().IndexOf(level);
    // Reads the scheme back from disk and lists the texts of the level under test.
    const auto savedTexts = [&] {
        TumoStatus saved;
        saved.m_strDataFolder = dir.path();
        saved.LoadAll();
        QStringList texts;
        for (const APanel& panel : saved.Level(index).m_aPanel.m_listPanels)
            texts << panel.m_strText;
        return texts;
    };
    // -1 adds an item and any other number edits the item at that index; each step is mirrored in
    // expected.
    const struct {
        int edited; // -1: a new item
        const char* text;
    } steps[] = {{-1, "Added ~#~"}, {0, "Edited ~#~"}, {-1, "Another"}};
    QStringList expected;
    for (const auto& step : steps) {
        if (step.edited < 0) {
            level->m_aPanel.AddPanel(QString::fromLatin1(step.text), CharFormat());
            expected << QString::fromLatin1(step.text);
        } else {
            level->m_aPanel.m_listPanels[step.edited].m_strText = QString::fromLatin1(step.text);
            expected[step.edited] = QString::fromLatin1(step.text);
        }
        // Reported as the editor's OK; the disk copy is then polled until it matches expected.
        dlg.Design().OnStringEdited(step.edited);
        EXPECT_TRUE(QTest::qWaitFor([&] { return savedTexts() == expected; }, kWaitMs))
            << step.text << ": " << savedTexts().join(" | ").toStdString();
    }
    dlg.OnQuit();
}

TEST_F(DesignModeTest, SymbolCommandsOfThePlacementGoToTheDesignTool) {
    WriteScheme({5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartInDesignMode(dlg));
    dlg.Design().OnDesignCommand(DesignCommand::kSymbolPlacement);
    CToolWnd* tool = AdjustToolOf(dlg);
    ASSERT_NE(tool, nullptr);
    // The symbol placement hides the add button that text placement shows.
    EXPECT_FALSE(tool->Button(CToolWnd::kAddString)->isVisible());
    // Choosing a symbol file with no symbol picked passes -1 to the design tool.
    tool->OnCommand(CToolWnd::kChooseSymbolFile);
    EXPECT_EQ(FakeDesignTool::symbolFiles, QList<int>{-1});
    EXPECT_TRUE(tool->isEnabled()) << "the adjust tool waits for the dialog only";
    // Nothing was right-clicked yet: no symbol to load a movie for.
    dlg.Design().OnDesignCommand(DesignCommand::kLoadSymbol);
    EXPECT_EQ(FakeDesignTool::symbolFiles, QList<int>{-1});
    Quit(dlg);
    dlg.OnQuit();
}

// Leaving design mode sets every symbol rolling: a half-full screen of style 0 must not go on at
// its next slot beside winners no longer shown.
TEST_F(DesignModeTest, LeavingInTheMiddleOfAScreenStartsAFreshOne) {
    // Nine numbers per level and three per screen.
    WriteScheme({9, 9, 9}, 3);
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    // Two draws fill slots 0 and 1 of a three-slot screen.
    dlg.Draw().OnDraw();
    dlg.Draw().OnDraw();
    GradeInfo* shown = dlg.CurGrade();
    ASSERT_EQ(shown->m_taken.Count(), 2);
    ASSERT_EQ(dlg.Draw().LastSlot(), 1);
    // Seen at rest: numbers still landing would stand again afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.Draw().IsLandingAwaited(); }, kWaitMs));

    dlg.OnCommand(MainMenu::kCmdDesignMode);
    // Selector 1 is level 2, which becomes current with m_nTakenAtGradeStart 0.
    Tool(dlg)->SelectPrizeLevel(1); // level 2: nothing drawn
    EXPECT_EQ(dlg.CurGrade(), &dlg.Status().Level(2));
    EXPECT_EQ(dlg.Status().CurGradeIndex(), 2);
    EXPECT_EQ(dlg.Status().m_nTakenAtGradeStart, 0);
    // Leaving returns to the level shown before, with its two numbers, m_nTakenAtGradeStart 2 and
    // a screen that is not done.
    dlg.Design().OnDesignClosed();
    EXPECT_EQ(dlg.CurGrade(), shown);
    EXPECT_EQ(shown->m_taken.Count(), 2) << "the numbers drawn stay recorded";
    EXPECT_EQ(dlg.Status().m_nTakenAtGradeStart, 2);
    EXPECT_FALSE(dlg.Draw().IsScreenDone());

    ASSERT_TRUE(WaitReady(dlg));
    // The next draw, the third number, goes to slot 0 of a new screen rather than slot 2.
    dlg.Draw().OnDraw();
    EXPECT_EQ(shown->m_taken.Count(), 3);
    EXPECT_EQ(dlg.Draw().LastSlot(), 0);
    EXPECT_FALSE(dlg.Draw().IsScreenDone()) << "a fresh screen of three holds one number";
    dlg.OnQuit();
}

} // namespace

namespace {

// The level on show was laid out on a screen twice this one's size: it shows at half size,
// and what the operator places here is kept in this screen's pixels, to the pixel.
TEST_F(DesignModeTest, ALayoutFromAnotherScreenShowsScaledAndIsPlacedInThisScreensPixels) {
    WriteScheme({5, 5, 5});
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The layout file says the layout was made on a screen twice this one's size, so everything
    // below shows at half size.
    ASSERT_TRUE(LayoutScreenFile::Write(dir.path(), screen * 2));
    PrepareSettings(dir.path(), [](TumoStatus& status) {
        // The pool the window fills the folder with, as a session before had summed it up.
        status.m_nuBase.m_nDigits = 3;
        status.m_nuBase.m_nCount = 100;
        status.m_nuBase.m_strChars = QStringLiteral("0123456789");
        GradeInfo& level = status.Level(1);
        // Two rows of three positions: position p of row r starts at left 100 + (2 − p) × 200 and
        // top 100 + r × 300, and is 150 by 200. Row 0 position 0, at (500, 100), shows as (250,
        // 50), 75 by 100.
        level.m_sym.ResetLayout(2, 3);
        level.m_sym.m_bLayoutValid = 1;
        for (int row = 0; row < 2; ++row) {
            for (int p = 0; p < 3; ++p) {
                const int left = 100 + (2 - p) * 200;
                const int top = 100 + row * 300;
                level.m_sym.m_listLayout[row].m_items[p].m_rect =
                    WinRect(left, top, left + 150, top + 200);
            }
        }
        level.m_banner.m_bShow = 1;
        level.m_banner.m_rect = WinRect(200, 200, 600, 400);
        level.m_notify.m_nShowWhen = 2; // always shown
        level.m_notify.m_rcBoard = WinRect(400, 300, 1200, 900);
        APanel panel(QStringLiteral("Left: ~#~"), CharFormat());
        panel.m_cf.yHeight = 600;
        panel.m_rect = WinRect(1000, 100, 1400, 200);
        level.m_aPanel.m_listPanels = {panel};
    });
    // The parts of level 1 that a rescaling would change, read back from disk so they can be
    // compared with what was prepared.
    const auto storedLook = [this] {
        TumoStatus saved;
        saved.m_strDataFolder = dir.path();
        saved.LoadAll();
        const GradeInfo& level = saved.Level(1);
        return std::tuple(level.m_sym.m_listLayout, level.m_banner.m_rect,
                          level.m_aPanel.m_listPanels.value(0).m_rect,
                          level.m_aPanel.m_listPanels.value(0).m_cf.yHeight);
    };
    const auto prepared = storedLook();
    const auto panelOf = [](const CTumoDlg& dlg) { return dlg.findChild<XAPanel*>("panel0"); };

    QRect placed;
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        std::vector<SymbolView*> views = SymbolViewsOf(dlg);
        ASSERT_EQ(views.size(), size_t(6));
        EXPECT_EQ(views[0]->geometry(), QRect(250, 50, 75, 100));
        // views[5], row 1 position 2, was made at (100, 400) and shows at (50, 200).
        EXPECT_EQ(views[5]->geometry(), QRect(50, 200, 75, 100));
        // The banner (200, 200)–(600, 400) shows as (100, 100), 200 by 100; the board (400,
        // 300)–(1200, 900) as (200, 150), 400 by 300; the panel at (1000, 100) as (500, 50).
        EXPECT_EQ(dlg.findChild<QWidget*>("banner")->geometry(), QRect(100, 100, 200, 100));
        EXPECT_EQ(dlg.findChild<BulletinBoard*>()->geometry(), QRect(200, 150, 400, 300));
        ASSERT_NE(panelOf(dlg), nullptr);
        EXPECT_EQ(panelOf(dlg)->pos(), QPoint(500, 50));
        // Shown so, stored as made.
        dlg.FlushSaves();
        EXPECT_TRUE(storedLook() == prepared);

        // Design mode takes the layout to this screen's pixels as it shows here.
        dlg.OnCommand(MainMenu::kCmdDesignMode);
        ASSERT_TRUE(WaitReady(dlg));
        // Entering design mode rewrites the layout file to this screen's size and the level to
        // halved values, with a banner of (100, 100, 300, 200) and a text height of 300 instead of
        // 600, while nothing moves on screen.
        EXPECT_EQ(LayoutScreenFile::Read(dir.path()), screen);
        EXPECT_EQ(views[0]->geometry(), QRect(250, 50, 75, 100));
        EXPECT_EQ(dlg.CurGrade()->m_banner.m_rect, WinRect(100, 100, 300, 200));
        EXPECT_EQ(dlg.CurGrade()->m_aPanel.m_listPanels[0].m_cf.yHeight, 300);

        dlg.Design().OnDesignCommand(DesignCommand::kSymbolPlacement);
        views = SymbolViewsOf(dlg);
        placed = views[0]->geometry().translated(40, 30);
        Drag(dlg, views[0], QPoint(40, 30));
        Quit(dlg);
        dlg.Design().OnDesignClosed();
        ASSERT_TRUE(WaitReady(dlg));
        EXPECT_EQ(views[0]->geometry(), placed);
        dlg.OnQuit();
    }
    // A restart reads the halved layout with this screen's size: the dragged view keeps its place
    // and the rest show as before, now unscaled.
    CTumoDlg again(&prompter);
    ASSERT_TRUE(StartReady(again));
    EXPECT_EQ(SymbolViewsOf(again)[0]->geometry(), placed);
    EXPECT_EQ(SymbolViewsOf(again)[5]->geometry(), QRect(50, 200, 75, 100));
    EXPECT_EQ(again.findChild<QWidget*>("banner")->geometry(), QRect(100, 100, 200, 100));
    EXPECT_EQ(again.findChild<BulletinBoard*>()->geometry(), QRect(200, 150, 400, 300));
    ASSERT_NE(panelOf(again), nullptr);
    EXPECT_EQ(panelOf(again)->pos(), QPoint(500, 50));
    again.OnQuit();
}

} // namespace
// The tool windows leave the element being placed in sight, handles and all: the default banner
// at the top-left corner, and a new text item, which starts whole inside the screen.
TEST_F(DesignModeTest, ToolWindowsKeepClearOfWhatIsPlaced) {
    WriteScheme({5});
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.CurGrade()->m_banner.m_bShow = 1; // the default place, (20, 20) to (200, 100)
    dlg.ApplyBanner();
    dlg.OnCommand(MainMenu::kCmdDesignMode);
    ASSERT_TRUE(WaitReady(dlg));
    // The tracker frame around a widget in global coordinates, handles included, so the checks
    // below keep the tools clear of the handles too.
    const auto onScreen = [](const QWidget* w) {
        return TrackerGeometry::FrameOf(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    };
    // The draw window's own rectangle in global coordinates stands for the screen.
    const QRect screen(dlg.mapToGlobal(QPoint(0, 0)), dlg.size());
    const QWidget* banner = dlg.findChild<SymbolView*>(QStringLiteral("banner"));
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    // The design tool must not touch the banner's frame and must lie inside the window.
    EXPECT_FALSE(Tool(dlg)->frameGeometry().intersects(onScreen(banner)));
    EXPECT_TRUE(screen.contains(Tool(dlg)->frameGeometry()));

    dlg.Design().BeginBannerLayout([](const QRect&) {});
    CToolWnd* tool = AdjustToolOf(dlg);
    ASSERT_NE(tool, nullptr);
    // The banner placement's adjust tool keeps to the same two rules.
    EXPECT_FALSE(tool->frameGeometry().intersects(onScreen(banner)));
    EXPECT_TRUE(screen.contains(tool->frameGeometry()));
    Quit(dlg);

    EXPECT_EQ(dlg.Design().OnTextLayout(), 0);
    tool = AdjustToolOf(dlg);
    ASSERT_NE(tool, nullptr);
    CharFormat cf;
    cf.yHeight = 40 * 15;
    // A new text item goes through the editor path; its frame must start whole inside the window,
    // its rectangle must be stored as shown, and the adjust tool must stay clear of it.
    dlg.CurGrade()->m_aPanel.AddPanel(QStringLiteral("NEW INFOMATION"), cf);
    dlg.Design().OnStringEdited(-1);
    ASSERT_EQ(PanelsOf(dlg).size(), 1);
    const XAPanel* added = PanelsOf(dlg)[0];
    EXPECT_TRUE(screen.contains(onScreen(added))) << "the new item's frame is whole on the screen";
    EXPECT_EQ(dlg.CurGrade()->m_aPanel.m_listPanels[0].m_rect,
              WinRect::fromQRect(added->geometry()));
    EXPECT_FALSE(tool->frameGeometry().intersects(onScreen(added)));
    Quit(dlg);
    dlg.OnQuit();
}
