/*
 * Tests the design mode tool of the draw window against a scheme written to a fresh program
 * folder. The scheme has a default level and three prize levels. SetUp saves the scheme, installs
 * the design tool with a recording prompter, and starts the draw window. Each test enters design
 * mode through the menu command, then works the tool's level box, buttons and design dialogs. The
 * tests check that an open dialog locks the level choice, that edits reach the level only when the
 * dialog ends with OK, and that closing the tool waits until no dialog is counted open. A second
 * fixture reinstalls the tool without a prompter and checks that its messages still reach the draw
 * window's prompter.
 */
#include "settings/MainToolWnd.h"
#include "base/AppPaths.h"
#include "common/RecordingPrompter.h"
#include "controls/GuideWindowList.h"
#include "media/MovieTestUtil.h"
#include "model/TumoStatus.h"
#include "settings/BannerShow.h"
#include "settings/DesignDialogs.h"
#include "settings/MaskDlg.h"
#include "settings/PrizeBaseSettings.h"
#include "settings/Set_BB.h"
#include "settings/Set_BG.h"
#include "settings/Set_Sym.h"
#include "settings/SettingsDialogs.h"
#include "settings/SoundDD.h"
#include "settings/XHScrollWnd.h"
#include "settings/XSet.h"
#include "show/CToolWnd.h"
#include "show/CTumoDlg.h"
#include "show/DesignModeWnd.h"
#include "show/MainMenu.h"
#include "show/MainWindowTestUtil.h"
#include "show/SymbolView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace movietest;

namespace {

using mainwindowtest::kWaitMs;

// A draw window over a scheme of three prize levels, in design mode with the real design tool.
class MainToolWndTest : public mainwindowtest::ProgramFolderTest {
protected:
    // The scheme is saved into the program folder before the draw window is built, so the window
    // starts from these four levels rather than from defaults.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        TumoStatus status;
        status.m_strDataFolder = dir.path();
        // Level 0 is the default level and the prize levels become levels 1 to 3. The level box
        // lists the prize levels first and the default level last, so box index i is level i+1 for
        // i below 3, and box index 3 is level 0.
        status.ClearGrades();
        status.AddLevel(GradeInfo());
        status.Level(0).m_base.m_strName = QStringLiteral("Default Settings");
        for (const char* name : {"Gold", "Silver", "Bronze"}) {
            GradeInfo level;
            level.m_base.m_strName = QString::fromLatin1(name);
            // Five winners with two numbers on the screen each; the base settings tests below
            // change these counts and check the layout that follows.
            level.m_base.m_nQuantity = 5;
            level.m_base.m_nPerScreen = 2;
            level.m_sym.m_strDefaultFile = dir.filePath("defsym.swf");
            status.AddLevel(level);
        }
        status.Level(0).m_sym.m_strDefaultFile = dir.filePath("defsym.swf");
        // An ASSERT in SetUp ends SetUp early, so main may still be empty; TearDown checks for
        // that.
        ASSERT_TRUE(status.SaveAll());
        // The tool is installed before the draw window is constructed. TearDown clears the
        // installed design tool and dialogs with empty installs, so no test inherits them.
        MainToolWnd::Install(&prompter);
        main = std::make_unique<CTumoDlg>(&prompter);
        ASSERT_TRUE(mainwindowtest::StartReady(*main));
    }
    void TearDown() override {
        if (main)
            main->OnQuit();
        main.reset();
        CTumoDlg::InstallDesignTool({});
        CTumoDlg::InstallDialogs({});
        ProgramFolderTest::TearDown();
    }

    bool WaitReady() { return mainwindowtest::WaitReady(*main); }
    // DesignToolWindow is empty before design mode is entered, and a static_cast of a null pointer
    // stays null, so tests assert non-null after the design mode command.
    MainToolWnd* Tool() { return static_cast<MainToolWnd*>(main->Design().DesignToolWindow()); }

    RecordingPrompter prompter;
    std::unique_ptr<CTumoDlg> main;
};

TEST_F(MainToolWndTest, TheToolBarHasTheLevelsAndTheLevelButtons) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    MainToolWnd* tool = Tool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->windowTitle(), QStringLiteral("Design Mode Tools"));
    QComboBox* box = tool->LevelBox();
    // Four entries: the three prize levels in scheme order, then the default level under its name.
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Gold"));
    EXPECT_EQ(box->itemText(3), QStringLiteral("Default Settings"));
    // On entering design mode the first prize level is the one selected, not the default level.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->toolTip(), QStringLiteral("select a prize to set"));
    const QStringList tips = {"Base settings",
                              "Background picture options",
                              "Rolling symbol settings",
                              "Banner options",
                              "Bulletin board options",
                              "Sound options",
                              "Symbol bit mask options",
                              "Add a string",
                              "Quit"};
    // ButtonOrder has ten commands, and the tooltips are checked from index 1. So order[1] must
    // read "Base settings" and order[9] must read "Quit"; the tooltip of the first command is not
    // checked.
    const QList<int> order = MainToolWnd::ButtonOrder();
    ASSERT_EQ(order.size(), 10);
    for (int k = 1; k < order.size(); ++k)
        EXPECT_EQ(tool->Button(order[k])->toolTip(), tips[k - 1]);
    EXPECT_FALSE(tool->Button(order[1])->icon().isNull());
    // The screenshot is written to the build folder for viewing; whether the save succeeds is not
    // checked.
    tool->grab().save(QDir(TUMO_BINARY_DIR).filePath("design-tool.png"));
}

// The guide file points at the draw window's buttons and the design tool's by their commands.
TEST_F(MainToolWndTest, TheGuideFindsTheDrawButtonsAndTheToolButtonsShown) {
    const GuideWindowList& windows = main->GuideWindows();
    const QList<int> drawButtons = {OtherOption::kCmdQuit, OtherOption::kCmdSettings,
                                    OtherOption::kCmdShowWinning, OtherOption::kCmdDraw,
                                    OtherOption::kCmdRestart};
    // Before design mode only the draw window's own buttons are known to the guide, and each
    // belongs to the draw window itself.
    for (int id : drawButtons) {
        EXPECT_TRUE(IsGuideControlShown(&windows, id)) << id;
        EXPECT_EQ(FindGuideControl(&windows, id).window, main.get()) << id;
    }
    // The tool's commands are not shown to the guide until design mode opens the tool.
    EXPECT_FALSE(IsGuideControlShown(&windows, DesignCommand::kQuit));
    main->OnCommand(MainMenu::kCmdDesignMode);
    // Once the tool is up, every command in ButtonOrder is found in the tool window, not in the
    // draw window.
    for (int id : MainToolWnd::ButtonOrder()) {
        EXPECT_TRUE(IsGuideControlShown(&windows, id)) << id;
        EXPECT_EQ(FindGuideControl(&windows, id).window, Tool()) << id;
    }
}

TEST_F(MainToolWndTest, ChoosingALevelDesignsItAndPutsItOnTheScreen) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    MainToolWnd* tool = Tool();
    QComboBox* box = tool->LevelBox();
    // setCurrentIndex does not emit activated in Qt, so the test emits it by hand, as a user's
    // choice would.
    box->setCurrentIndex(3);
    Q_EMIT box->activated(3);
    // Box index 3 is the default level, so both the tool and the draw window now point at level 0.
    EXPECT_EQ(tool->Grade(), &main->Status().Level(0));
    EXPECT_EQ(main->CurGrade(), &main->Status().Level(0));
    EXPECT_EQ(main->Status().CurGradeIndex(), 0);
    // Only activated(1) is emitted, without moving the box. The draw window switches to level 2
    // (Silver), and the box ends at index 1, so the tool sets the box to match the level chosen.
    Q_EMIT box->activated(1);
    EXPECT_EQ(main->CurGrade(), &main->Status().Level(2));
    EXPECT_EQ(box->currentIndex(), 1);
}

TEST_F(MainToolWndTest, AnOpenLevelDialogTurnsTheLevelChoiceAndTheSymbolButtonOff) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    MainToolWnd* tool = Tool();
    bool choiceDuring = true;
    bool symbolsDuring = true;
    // The callback receives the dialog while it is open and returns its result code; rejecting it
    // leaves the level untouched.
    DesignDialogs::Mask(*main, &prompter, [&](QDialog& dialog) {
        // Both values are read while the dialog is counted open; the checks after the call show
        // both controls enabled again.
        choiceDuring = tool->LevelBox()->isEnabled();
        symbolsDuring = tool->Button(DesignCommand::kSymbolPlacement)->isEnabled();
        EXPECT_EQ(dialog.windowTitle(), MaskDlg::Caption());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(choiceDuring);
    EXPECT_FALSE(symbolsDuring);
    EXPECT_TRUE(tool->LevelBox()->isEnabled());
    EXPECT_TRUE(tool->Button(DesignCommand::kSymbolPlacement)->isEnabled());
}

TEST_F(MainToolWndTest, BackgroundAfterOkGoesIntoTheLevelDesigned) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    // designed refers to the level the tool designs, so the dialog's effect can be read directly
    // from it afterwards.
    GradeInfo& designed = *Tool()->Grade();
    const QString movie = Write(dir, "other.swf", *ColourLoop(2));
    DesignDialogs::Background(*main, designed, &prompter, [&](QDialog& dialog) {
        auto& bg = static_cast<Set_BG&>(dialog);
        bg.FileEdit()->setText(movie);
        // accept sets the dialog's result, and returning result() passes Accepted back as the
        // outcome of running the dialog.
        bg.accept();
        return int(dialog.result());
    });
    EXPECT_EQ(designed.m_bg.m_strFile, movie);
    EXPECT_TRUE(Tool()->LevelBox()->isEnabled()) << "no dialog counted open";

    DesignDialogs::Background(*main, designed, &prompter, [&](QDialog& dialog) {
        // The file name is changed, but Rejected is returned, so the level must keep the movie
        // accepted before.
        static_cast<Set_BG&>(dialog).FileEdit()->setText(QStringLiteral("cancelled.jpg"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(designed.m_bg.m_strFile, movie);
}

TEST_F(MainToolWndTest, SoundsAreEditedOnACopyAndPlayAgainAfterwards) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    GradeInfo* level = main->CurGrade();
    // Starts from 0, so a 1 afterwards can only come from the accepted sound dialog.
    level->m_sound.m_bLoopStop = 0;
    DesignDialogs::Sound(*main, &prompter, [&](QDialog& dialog) {
        auto& sounds = static_cast<SoundDD&>(dialog);
        // Ticking the loop box for the winning sound is what turns m_bLoopStop to 1 in the level.
        sounds.LoopCheck(SoundDD::Winning)->setChecked(true);
        sounds.accept();
        return int(dialog.result());
    });
    EXPECT_EQ(level->m_sound.m_bLoopStop, 1);
    EXPECT_TRUE(Tool()->LevelBox()->isEnabled()) << "no dialog counted open";
}

TEST_F(MainToolWndTest, BaseSettingsThatChangeTheScreenLayTheSymbolsOutAgain) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    GradeInfo* level = main->CurGrade();
    bool choiceDuring = true;
    // The callback edits a copy of the level and gets the default-level flag; returning true keeps
    // the copy. The current level here is Gold, a prize level, so the flag is false.
    DesignDialogs::BaseSettings(*main, &prompter, [&](GradeInfo& copy, bool defaultLevel) {
        choiceDuring = Tool()->LevelBox()->isEnabled();
        EXPECT_FALSE(defaultLevel);
        copy.m_base.m_nPerScreen = 3;
        return true;
    });
    EXPECT_FALSE(choiceDuring) << "counted as an open dialog";
    // Three numbers on the screen give a symbol layout of three entries.
    EXPECT_EQ(level->m_base.m_nPerScreen, 3);
    EXPECT_EQ(level->m_sym.m_listLayout.size(), 3);
    // The symbol views are rebuilt after the call returns, so the test polls until at least 3 * 3
    // = 9 exist, which covers a third row.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return mainwindowtest::SymbolViewsOf(*main).size() >= size_t{3} * 3; }, kWaitMs))
        << "a third row of symbols";
    EXPECT_TRUE(Tool()->LevelBox()->isEnabled());
}

// The page takes as many numbers on the screen as the level has winners; the screen shows only so
// many rows with a real cell for each symbol, and says so once.
TEST_F(MainToolWndTest, BaseSettingsAskingForMoreThanTheScreenShowsGiveEverySymbolACell) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    GradeInfo* level = main->CurGrade();
    // Only the messages added by this call are compared, through mid(toldBefore).
    const qsizetype toldBefore = prompter.messages.size();
    DesignDialogs::BaseSettings(*main, &prompter, [](GradeInfo& copy, bool) {
        // Asks for the largest number of symbol positions as both winners and numbers on the
        // screen, more than the screen can show readably.
        copy.m_base.m_nQuantity = GradeBase::kMaxSymbolPositions;
        copy.m_base.m_nPerScreen = GradeBase::kMaxSymbolPositions;
        return true;
    });
    // Exactly one message, the numbers-on-the-screen text, is given, even though the value is
    // lowered.
    EXPECT_EQ(prompter.messages.mid(toldBefore), QStringList{GradeBase::PerScreenText()});
    const qint32 rows = level->m_base.m_nPerScreen;
    EXPECT_GE(rows, 1);
    // The stored count is lowered to at least 1 and below the maximum asked for.
    EXPECT_LT(rows, GradeBase::kMaxSymbolPositions);
    // The number of symbol cells follows from the stored row count and the pool's digit count, and
    // every one of them must be placed.
    const auto onScreen =
        std::size_t(GradeBase::SymbolPositions(rows, main->Status().m_nuBase.m_nDigits));
    EXPECT_TRUE(mainwindowtest::WaitSymbolsPlaced(*main, onScreen))
        << "every symbol has a cell of its own";
}

// What the base settings take, the draw screen shows as it is: its own check lowers nothing and
// says nothing.
TEST_F(MainToolWndTest, BaseSettingsTakeWhatTheScreenShowsReadablyAndTheScreenKeepsIt) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    GradeInfo* level = main->CurGrade();
    // RoomOf gives a function that, for a level, returns how many numbers the draw screen shows
    // readably; here it is taken for the current level.
    const quint32 most = PrizeBaseSettings::RoomOf(*main)(*level);
    ASSERT_GT(most, 1u);
    const qsizetype toldBefore = prompter.messages.size();
    DesignDialogs::BaseSettings(*main, &prompter, [most](GradeInfo& copy, bool) {
        // Ten more winners than fit, so the winners rule passes and only the screen room limits
        // the value asked for.
        copy.m_base.m_nQuantity = qint32(most) + 10;
        copy.m_base.m_nPerScreen = qint32(most);
        return true;
    });
    // Asking for exactly what fits gives no message, and the value is stored unchanged.
    EXPECT_EQ(prompter.messages.mid(toldBefore), QStringList());
    EXPECT_EQ(level->m_base.m_nPerScreen, qint32(most));
    const auto onScreen =
        std::size_t(GradeBase::SymbolPositions(most, main->Status().m_nuBase.m_nDigits));
    EXPECT_TRUE(mainwindowtest::WaitSymbolsPlaced(*main, onScreen));
}

TEST_F(MainToolWndTest, ClosingTheToolLeavesDesignModeOnceTheDialogsAreClosed) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    MainToolWnd* tool = Tool();
    // One dialog is counted open by hand, so closing the tool must not leave design mode yet.
    main->Design().CountDialogOpened();
    tool->close();
    // Events are processed so that the close handling runs before design mode is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->Design().IsDesignMode());
    // With the count back at zero, a second close does leave design mode.
    main->Design().CountDialogClosed();
    tool->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->Design().IsDesignMode());
}

TEST_F(MainToolWndTest, TheBoardOptionsOpenFromTheToolAndReportTheirEnd) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    // The bulletin options open modelessly: OnCommand returns while the dialog is still visible,
    // as a child of the draw window.
    Tool()->OnCommand(DesignCommand::kBulletinOptions);
    QPointer<Set_BB> options = main->findChild<Set_BB*>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_FALSE(Tool()->LevelBox()->isEnabled()) << "counted as an open dialog";
    options->close();
    // The QPointer turns null only once the dialog is destroyed, so the test waits for that
    // instead of checking right after close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return options.isNull(); }, kWaitMs));
    EXPECT_TRUE(Tool()->LevelBox()->isEnabled());
}

TEST_F(MainToolWndTest, TheBannerIsPlacedFromItsOptionsAndKeptOnlyAfterOk) {
    // Installs the settings dialogs with the prompter before design mode is entered.
    SettingsDialogs::Install(&prompter);
    main->OnCommand(MainMenu::kCmdDesignMode);
    GradeInfo* level = main->CurGrade();
    // The first pass rejects and the second accepts, so the level's rectangle must change only in
    // the second pass.
    for (bool ok : {false, true}) {
        Tool()->OnCommand(DesignCommand::kBannerOptions);
        QPointer<BannerShow> options = main->findChild<BannerShow*>();
        ASSERT_NE(options, nullptr);
        EXPECT_FALSE(Tool()->LevelBox()->isEnabled()) << "counted as an open dialog";
        // setChecked does not emit clicked in Qt, so the click handler is called directly after
        // it.
        options->ShowCheck()->setChecked(true);
        options->OnShowClicked();
        // Taken after showing the banner. In the second pass it is still the original rectangle,
        // because the first pass was rejected.
        const WinRect before = level->m_banner.m_rect;
        // Visual design hides the options and starts placing mode, with a single tracker frame
        // around the banner view.
        ASSERT_TRUE(options->OnVisualDesign());
        EXPECT_TRUE(main->Design().IsPlacing());
        EXPECT_FALSE(options->isVisible());
        SymbolView* banner = main->findChild<SymbolView*>(QStringLiteral("banner"));
        ASSERT_EQ(mainwindowtest::TrackerFramesOf(*main).size(), 1);
        ASSERT_NE(mainwindowtest::FrameAround(*main, banner), nullptr);
        // The expected rectangle is the banner's geometry moved by the same (30, 40) that the drag
        // applies.
        const QRect placed = banner->geometry().translated(30, 40);
        mainwindowtest::DragOnScreen(*main, banner, QPoint(30, 40));
        // Quitting the adjust tool ends placing mode and shows the options again, with the
        // position edits holding the dragged x and y.
        mainwindowtest::AdjustToolOf(*main)->OnCommand(CToolWnd::kQuit);
        EXPECT_FALSE(main->Design().IsPlacing());
        EXPECT_TRUE(options->isVisible());
        EXPECT_EQ(options->PositionEdit(0)->text(), QString::number(placed.x()));
        EXPECT_EQ(options->PositionEdit(1)->text(), QString::number(placed.y()));
        EXPECT_EQ(level->m_banner.m_rect, before) << "the level waits for OK";
        if (ok)
            options->accept();
        else
            options->reject();
        // Either ending destroys the dialog, so no BannerShow child remains and the level box is
        // enabled again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return options.isNull(); }, kWaitMs));
        EXPECT_EQ(main->findChild<BannerShow*>(), nullptr);
        EXPECT_TRUE(Tool()->LevelBox()->isEnabled());
        if (ok)
            EXPECT_EQ(level->m_banner.m_rect, WinRect::fromQRect(placed));
        else
            EXPECT_EQ(level->m_banner.m_rect, before);
    }
}

TEST_F(MainToolWndTest, DesignModeFromTheSettingsWindowGivesItBackAfterwards) {
    SettingsDialogs::Install(&prompter);
    main->OnCommand(MainMenu::kCmdSettings);
    auto* settings = qobject_cast<XSet*>(main->SettingsWindow());
    ASSERT_NE(settings, nullptr);
    // Settings index 2 is the third prize level, which is level 3, because level 0 is the default
    // level.
    settings->OnDesignMode(2); // the third prize level
    EXPECT_TRUE(main->Design().IsDesignMode());
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(Tool()->Grade(), &main->Status().Level(3));
    // The trackers need the mouse although the settings window is only hidden.
    ASSERT_TRUE(WaitReady());
    // Symbol placement is started directly through the design command, not through a tool button.
    main->Design().OnDesignCommand(DesignCommand::kSymbolPlacement);
    SymbolView* first = mainwindowtest::SymbolViewsOf(*main)[0];
    const QRect placed = first->geometry().translated(20, 10);
    // The first symbol is dragged by (20, 10), and its geometry must move by exactly that amount.
    mainwindowtest::DragOnScreen(*main, first, QPoint(20, 10));
    EXPECT_EQ(first->geometry(), placed);
    mainwindowtest::AdjustToolOf(*main)->OnCommand(CToolWnd::kQuit);
    // Quitting design mode from the tool shows the hidden settings window again.
    Tool()->OnCommand(DesignCommand::kQuit);
    EXPECT_FALSE(main->Design().IsDesignMode());
    EXPECT_TRUE(settings->isVisible());
    // Space pressed on the draw window takes no number while the settings window is back.
    QTest::keyClick(main.get(), Qt::Key_Space);
    EXPECT_EQ(main->Status().GetTakenCount(), 0) << "the settings window is open again";
}

TEST_F(MainToolWndTest, TheDesignWindowsLookTidy) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    ASSERT_TRUE(WaitReady());
    main->Design().OnDesignCommand(DesignCommand::kSymbolPlacement);
    CToolWnd* adjust = mainwindowtest::AdjustToolOf(*main);
    ASSERT_NE(adjust, nullptr);
    // Both tool windows are held to a width of at most 640 pixels.
    EXPECT_LE(adjust->width(), 640);
    EXPECT_LE(Tool()->width(), 640);
    const QDir out(TUMO_BINARY_DIR);
    adjust->grab().save(out.filePath("design-adjust-tool.png"));
    main->findChild<DesignModeWnd*>()->grab().save(out.filePath("design-badge.png"));
    // The full screen is scaled down to 960 by 540, keeping its aspect ratio, before saving.
    main->grab()
        .scaled(960, 540, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(out.filePath("design-screen.png"));
    // The adjust tool is quit so that placement ends before TearDown.
    adjust->OnCommand(CToolWnd::kQuit);
}

} // namespace

namespace {

// The design tool as the program installs it: without a prompter of its own. Its dialogs must
// still ask and report, through the draw window's prompter.
class InstalledToolTest : public MainToolWndTest {
protected:
    // The second Install replaces the one made with the prompter in the base SetUp, before any
    // test enters design mode.
    void SetUp() override {
        MainToolWndTest::SetUp();
        MainToolWnd::Install();
    }
    // Runs `act` on the modal dialog of type D once it is up, then closes it.
    template <class D> void OnModal(std::function<void(D&)> act) {
        // A zero-delay timer runs only once the event loop turns, which is inside the modal
        // dialog's own loop. OnModal must therefore be called before the call that opens the
        // dialog.
        QTimer::singleShot(0, [act] {
            D* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            // If the active modal widget is not a D, the callback falls back to any visible
            // top-level widget of type D.
            if (!dialog) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
                        dialog = d;
            }
            // With no dialog found, act never runs; the tests notice this through their browsed
            // and masked flags.
            if (!dialog)
                return;
            act(*dialog);
            // Rejecting after act ends the modal loop, so the call that opened the dialog returns.
            dialog->reject();
        });
    }
};

TEST_F(InstalledToolTest, BrowseAndTheSymbolMessagesReachTheWindowsPrompter) {
    main->OnCommand(MainMenu::kCmdDesignMode);
    ASSERT_NE(Tool(), nullptr);
    bool browsed = false;
    // The single yes answers the Browse question, and the only chosen file is one that does not
    // exist in the folder.
    prompter.answers = {true};
    prompter.chosenFiles = {dir.filePath("gone.swf")};
    OnModal<Set_Sym>([&](Set_Sym& dialog) {
        dialog.OnBrowse();
        browsed = true;
    });
    // -1 is passed through unchanged; the test only relies on it opening the symbol dialog.
    Tool()->ChooseSymbolFile(-1);
    EXPECT_TRUE(browsed);
    EXPECT_EQ(prompter.questions, QStringList({Set_Sym::BrowseQuestion()}));
    EXPECT_EQ(prompter.openFilters.size(), 1) << "Browse opened the file chooser";
    // The question, the file chooser and the missing-file message were all recorded by the draw
    // window's prompter, although this tool was installed without one.
    EXPECT_EQ(prompter.messages, QStringList({XHScrollWnd::FileNotExistText()}));

    // The mask dialog's strip reports a symbol movie it cannot read.
    QFile bad(dir.filePath("bad.swf"));
    // A file with a movie name but text bytes, which the mask dialog's symbol strip cannot read.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no movie");
    bad.close();
    Tool()->Grade()->m_sym.m_strDefaultFile = dir.filePath("bad.swf");
    prompter.messages.clear();
    bool masked = false;
    OnModal<MaskDlg>([&](MaskDlg&) { masked = true; });
    Tool()->OnCommand(DesignCommand::kMaskOptions);
    EXPECT_TRUE(masked);
    // The failure to read the movie is reported as at least one message; its wording is not
    // checked.
    EXPECT_FALSE(prompter.messages.isEmpty());
    // Puts the level back on the symbol file that SetUp gave it.
    Tool()->Grade()->m_sym.m_strDefaultFile = dir.filePath("defsym.swf");
}

} // namespace
