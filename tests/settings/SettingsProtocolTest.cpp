#include "base/AppPaths.h"
#include "common/FileSizeLimit.h"
#include "common/RecordingPrompter.h"
#include "controls/XButton.h"
#include "settings/CGuidHelpWnd.h"
#include "settings/DesignDialogs.h"
#include "settings/MainToolWnd.h"
#include "settings/NuTakedOutDD.h"
#include "settings/PrizesDlg.h"
#include "settings/SettingsDialogs.h"
#include "settings/Sheet_LotteryNo.h"
#include "settings/SoundDD.h"
#include "settings/XSet.h"
#include "show/CTumoDlg.h"
#include "show/MainMenu.h"
#include "show/MainWindowTestUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using mainwindowtest::kWaitMs;

// The draw window with the settings library's windows installed as the program installs them.
class SettingsProtocolTest : public mainwindowtest::ProgramFolderTest {
protected:
    SettingsProtocolTest() : ProgramFolderTest("0123456789A") {}

    void SetUp() override {
        ProgramFolderTest::SetUp();
        PrepareFolder();
        SettingsDialogs::Install(&prompter);
        dlg = std::make_unique<CTumoDlg>(&prompter);
        ASSERT_TRUE(mainwindowtest::StartReady(*dlg));
    }
    void TearDown() override {
        if (dlg)
            dlg->OnQuit();
        dlg.reset();
        CTumoDlg::InstallDialogs({});
        CTumoDlg::InstallDesignTool({});
        ProgramFolderTest::TearDown();
    }

    // Settings on disk before the window starts.
    virtual void PrepareFolder() {}

    XSet* Settings() const { return qobject_cast<XSet*>(dlg->SettingsWindow()); }

    RecordingPrompter prompter;
    std::unique_ptr<CTumoDlg> dlg;
};

TEST_F(SettingsProtocolTest, SetButtonOpensTheWindowAndCloseHandsTheShowBack) {
    mainwindowtest::ButtonsOf(*dlg)[1]->click();
    QPointer<XSet> settings = Settings();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    // The window, then its three pages and the settings window, in the order they announced.
    const auto& guide = dlg->GuideWindows();
    ASSERT_EQ(guide.size(), 5);
    EXPECT_EQ(guide[0], dlg.get());
    EXPECT_EQ(guide[1], settings->Page(0));
    EXPECT_EQ(guide[3], settings->Page(2));
    EXPECT_EQ(guide[4], settings.data());

    QTest::keyClick(settings.data(), Qt::Key_Return);
    EXPECT_TRUE(settings) << "reported, not yet deleted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.isNull(); }, kWaitMs));
    EXPECT_EQ(dlg->SettingsWindow(), nullptr);
    EXPECT_FALSE(dlg->IsQuitting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->Draw().IsDrawEnabled(); }, kWaitMs));
    QTest::keyClick(dlg.get(), Qt::Key_Space);
    EXPECT_EQ(dlg->CurGrade()->m_taken.Count(), 1);
}

TEST_F(SettingsProtocolTest, NumbersThatGrewAreScannedWhenTheWindowCloses) {
    dlg->OnCommand(OtherOption::kCmdSettings);
    XSet* settings = Settings();
    ASSERT_TRUE(settings);
    ASSERT_EQ(dlg->Numbers().AddNumber(QStringLiteral("A123"), QString()), 0);
    settings->NumbersPage()->MarkNumbersChanged();
    settings->CloseAndReport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg->SettingsWindow(); }, kWaitMs));
    EXPECT_EQ(dlg->Status().m_nuBase.m_nDigits, 4);
    EXPECT_EQ(dlg->Status().m_nuBase.m_nCount, 101);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mainwindowtest::SymbolViewsOf(*dlg).size() == 4; }, kWaitMs));
    EXPECT_TRUE(mainwindowtest::DrawKeyDraws(*dlg)) << "the window takes input again";
}

TEST_F(SettingsProtocolTest, ResetInTheSettingsWindowRestartsWithoutSaving) {
    dlg->OnSettings();
    prompter.answers = {true};
    Settings()->OnReset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->IsQuitting(); }, kWaitMs));
    EXPECT_TRUE(CTumoDlgTestAccess::NoSave(*dlg));
    EXPECT_TRUE(ProgramRestart::IsRequested());
    EXPECT_EQ(dlg->SettingsWindow(), nullptr);
}

TEST_F(SettingsProtocolTest, ClearingTheWinnersStartsTheShowAgain) {
    QTest::keyClick(dlg.get(), Qt::Key_Space);
    ASSERT_EQ(dlg->CurGrade()->m_taken.Count(), 1);
    ASSERT_TRUE(dlg->Draw().IsScreenDone());
    int rows = -1;
    QTimer::singleShot(0, [&] {
        auto* winners = qobject_cast<NuTakedOutDD*>(QApplication::activeModalWidget());
        if (!winners)
            return;
        rows = winners->List()->model()->rowCount();
        prompter.answers = {true};
        winners->OnClearAll();
        winners->OnCloseButton();
    });
    mainwindowtest::ButtonsOf(*dlg)[2]->click();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(dlg->Status().GetTakenCount(), 0);
    EXPECT_FALSE(dlg->Draw().IsScreenDone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->Draw().IsDrawEnabled(); }, kWaitMs));
    QTest::keyClick(dlg.get(), Qt::Key_Space);
    EXPECT_EQ(dlg->CurGrade()->m_taken.Count(), 1);
}

TEST_F(SettingsProtocolTest, GuideCommandOpensTheGuideWindowOnce) {
    // Guide windows among the top-level windows, but for those an earlier window left.
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    const auto openGuides = [&before] {
        QList<CGuidHelpWnd*> guides;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* guide = qobject_cast<CGuidHelpWnd*>(window); guide && !before.contains(guide))
                guides << guide;
        }
        return guides;
    };
    dlg->OnCommand(MainMenu::kCmdOpenGuide);
    const QList<CGuidHelpWnd*> guides = openGuides();
    ASSERT_EQ(guides.size(), 1);
    EXPECT_TRUE(guides[0]->isVisible());
    dlg->OnCommand(MainMenu::kCmdOpenGuide);
    EXPECT_EQ(openGuides(), guides);
}

TEST_F(SettingsProtocolTest, DesignModeFromThePrizeLevelsPageHidesTheWindowUntilItEnds) {
    dlg->OnSettings();
    QPointer<XSet> settings = Settings();
    ASSERT_TRUE(settings);
    // Without a design tool design mode cannot begin: the window stays.
    settings->PrizesPage()->m_btnDesign->click();
    EXPECT_TRUE(settings->isVisible());
    EXPECT_FALSE(dlg->Design().IsDesignMode());

    MainToolWnd::Install(&prompter);
    settings->PrizesPage()->m_btnDesign->click();
    EXPECT_FALSE(settings->isVisible());
    EXPECT_TRUE(dlg->Design().IsDesignMode());
    dlg->Design().LeaveDesignMode();
    EXPECT_TRUE(settings->isVisible());
    QTest::keyClick(dlg.get(), Qt::Key_Space);
    EXPECT_EQ(dlg->Status().GetTakenCount(), 0) << "the settings window is open again";
    settings->CloseAndReport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.isNull(); }, kWaitMs));
    EXPECT_TRUE(mainwindowtest::DrawKeyDraws(*dlg)) << "the window takes input again";
}

TEST_F(SettingsProtocolTest, ALevelDialogOfDesignModeFromTheSettingsWindowIsOnDiskAsItCloses) {
    dlg->OnSettings();
    QPointer<XSet> settings = Settings();
    ASSERT_TRUE(settings);
    MainToolWnd::Install(&prompter);
    settings->PrizesPage()->m_btnDesign->click();
    ASSERT_TRUE(dlg->Design().IsDesignMode());
    const qsizetype index = dlg->Status().IndexOf(dlg->CurGrade());
    const int changed = dlg->CurGrade()->m_sound.m_bLoopStop ? 0 : 1;
    DesignDialogs::Sound(*dlg, &prompter, [&](QDialog& dialog) {
        static_cast<SoundDD&>(dialog).LoopCheck(SoundDD::Winning)->setChecked(changed == 1);
        dialog.accept();
        return int(dialog.result());
    });
    // Read back while the settings window is still open, as a crash now would leave the files.
    TumoStatus saved;
    saved.m_strDataFolder = dir.path();
    saved.LoadAll();
    ASSERT_GT(saved.Levels().size(), index);
    EXPECT_EQ(saved.Level(index).m_sound.m_bLoopStop, changed);
    EXPECT_TRUE(settings);
    dlg->Design().LeaveDesignMode();
    settings->CloseAndReport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.isNull(); }, kWaitMs));
}

// Two prize levels, Gold and Silver, each with a winner, and the winners file on: every command
// that changes the recorded winners brings the file along in the save that records the change.
class WinnersFileFollows : public SettingsProtocolTest {
protected:
    void PrepareFolder() override {
        for (const char* name : {"TumoStatus.dat", "default.TumoScheme"})
            QFile::remove(File(name));
        mainwindowtest::PrepareSettings(dir.path(), [](TumoStatus& s) {
            s.m_options.m_bAutoOutput = 1;
            for (const char* name : {"Gold", "Silver"}) {
                GradeInfo level = s.Level(0);
                level.m_taken.RemoveAll();
                level.m_base.m_strName = QString::fromLatin1(name);
                level.m_base.m_nQuantity = 2;
                level.m_base.m_nPerScreen = 1;
                s.AddLevel(level);
            }
            s.Level(1).m_taken.Add(3);
            s.Level(2).m_taken.Add(5);
            // Gold's numbers are revealed one character per press.
            s.Level(1).m_takeStyle.m_nStopMode = LotteryTakeStyle::StopCharacter;
        });
    }

    // The file as a draw step writes it for the prepared winners.
    const QStringList kBoth = {"1,Gold,4,Info.4", "2,Silver,6,Info.6"};

    // The lines of the winners file after its header, without their line ends.
    QStringList Listed() {
        dlg->FlushSaves();
        const QByteArray bytes = mainwindowtest::ReadAll(File("WinningNumbers.txt"));
        if (!bytes.startsWith("\xFF\xFE"))
            return {QStringLiteral("no winners file")};
        QStringList lines =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                               (bytes.size() - 2) / 2)
                .split(QStringLiteral("\r\n"));
        lines.removeFirst(); // the header
        lines.removeLast();  // after the last line end
        return lines;
    }

    // The file as the last draw step left it.
    void WriteAsADrawStepWould() {
        dlg->SaveDrawState(true);
        ASSERT_EQ(Listed(), kBoth);
    }

    // A window started on the prepared settings, after the last one ended without saving.
    void StartAgain() {
        CTumoDlgTestAccess::SetNoSave(*dlg, true);
        dlg->OnQuit();
        PrepareFolder();
        Restart();
        WriteAsADrawStepWould();
    }

    // A new window on what is on disk, the last one gone.
    void Restart() {
        dlg.reset();
        ProgramRestart::Cancel();
        dlg = std::make_unique<CTumoDlg>(&prompter);
        ASSERT_TRUE(mainwindowtest::StartReady(*dlg));
    }

    // Answers the first modal dialog that opens with OK.
    static void AcceptNextDialog() {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
    }

    // An editor for the level dialogs that the operator cancels.
    static bool Cancel(GradeInfo&, bool) { return false; }
};

TEST_F(WinnersFileFollows, TheStartWritesTheFileOfTheWinnersRecorded) {
    EXPECT_EQ(Listed(), kBoth);
}

// Each command on a window started afresh: what the file lists at once (before the settings
// window closes), and once the command is over.
TEST_F(WinnersFileFollows, EveryCommandThatChangesTheWinnersTakesTheFileAlong) {
    struct Path {
        const char* name;
        bool inSettings;
        const char* answers; // Y for Yes, N for No
        bool atOnce;
        bool moved; // the levels listed in their new order, else none
        std::function<void(XSet*)> act;
    };
    const QList<Path> paths = {
        {"numbers page Edit, OK", true, "", true, false,
         [](XSet* s) {
             AcceptNextDialog();
             s->NumbersPage()->OnEdit();
         }},
        {"a row's Base settings, Yes", true, "Y", true, false,
         [](XSet* s) {
             s->PrizesPage()->m_editLevel = &Cancel;
             Q_EMIT s->PrizesPage()->m_list.baseSettingsClicked(1);
         }},
        {"Add a new prize level, Yes", true, "Y", true, false,
         [](XSet* s) {
             s->PrizesPage()->m_editLevel = &Cancel;
             s->PrizesPage()->m_btnAdd->click();
         }},
        {"Del current prize level, Yes, then No", true, "YN", true, false,
         [](XSet* s) { s->PrizesPage()->m_btnDelete->click(); }},
        {"Move Down", true, "", false, true,
         [](XSet* s) {
             s->PrizesPage()->m_list.SelectItem(0);
             s->PrizesPage()->m_list.MoveItem(ListFrm::kDown);
         }},
        {"the settings window's Reset, Yes", true, "Y", false, false,
         [](XSet* s) { s->OnReset(); }},
        {"the design tool's Base settings, Yes", false, "Y", true, false,
         [this](XSet*) { DesignDialogs::BaseSettings(*dlg, &prompter, &Cancel); }},
        {"the context menu's Reset, Yes", false, "Y", true, false,
         [this](XSet*) { dlg->OnCommand(MainMenu::kCmdReset); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        StartAgain();
        if (path.inSettings)
            dlg->OnSettings();
        QPointer<XSet> settings = Settings();
        prompter.answers.clear();
        for (const char* a = path.answers; *a; ++a)
            prompter.answers << (*a == 'Y');
        const QStringList listed =
            path.moved ? QStringList{"1,Silver,6,Info.6", "2,Gold,4,Info.4"} : QStringList{};
        path.act(settings);
        if (path.atOnce) {
            EXPECT_EQ(Listed(), listed) << "at once";
        }
        if (settings)
            settings->CloseAndReport();
        ASSERT_TRUE(QTest::qWaitFor([&] { return settings.isNull(); }, kWaitMs));
        EXPECT_EQ(Listed(), listed);
    }
}

// The numbers page unlocks only once the clearing is on disk; a clearing that cannot be written
// leaves the scheme and the winners file on disk as they were, agreeing.
TEST_F(WinnersFileFollows, AnEditWhoseClearingCannotBeWrittenChangesNeitherFile) {
    WriteAsADrawStepWould();
    dlg->OnSettings();
    Sheet_LotteryNo* page = Settings()->NumbersPage();
    {
        FileSizeLimit full(0);
        AcceptNextDialog();
        page->OnEdit();
    }
    EXPECT_EQ(page->m_bEditMode, 0);
    EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("Add"))->isEnabled());
    EXPECT_EQ(prompter.messages, QStringList{TumoStatus::WriteErrorText()});
    EXPECT_EQ(Listed(), kBoth);
    TumoStatus saved;
    saved.m_strDataFolder = dir.path();
    saved.LoadAll();
    EXPECT_EQ(saved.GetTakenCount(), 2);
}

// A loaded scheme replaces the winners: the file lists none of the old show's once the scheme is
// in place, and the program started on it lists the scheme's own.
TEST_F(WinnersFileFollows, ALoadedSchemeBringsItsOwnWinnersIntoTheFile) {
    WriteAsADrawStepWould();
    dlg->OnSettings();
    prompter.chosenFiles = {File("show")};
    Settings()->OnBackupScheme();
    ASSERT_TRUE(QFile::exists(File("show.TSC")));
    Settings()->CloseAndReport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg->SettingsWindow(); }, kWaitMs));
    // Winners that the pack does not hold.
    dlg->Status().ClearAllTaken();
    dlg->Status().Level(2).m_taken.Add(8);
    dlg->SaveDrawState(false);
    ASSERT_EQ(Listed(), QStringList({"1,Silver,9,Info.9"}));

    dlg->OnSettings();
    prompter.chosenFiles = {File("show")};
    prompter.answers = {true};
    Settings()->OnLoadScheme();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->IsQuitting(); }, kWaitMs));
    EXPECT_EQ(Listed(), QStringList());
    Restart();
    EXPECT_EQ(Listed(), kBoth);
}

// While the screen shows a number partly, the winning-numbers dialog (its list, and so what it
// copies and exports) gives it away no more than the winners file does; both list it once whole.
TEST_F(WinnersFileFollows, AHalfRevealedNumberIsListedNeitherInTheFileNorInTheDialog) {
    WriteAsADrawStepWould();
    const auto dialogNumbers = [&] {
        QStringList numbers;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<NuTakedOutDD*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const QAbstractItemModel* rows = dialog->List()->model();
            for (int row = 0; row < rows->rowCount(); ++row)
                numbers << rows->index(row, 2).data().toString();
            numbers << dialog->BuildText().split(QStringLiteral("\r\n")).mid(1);
            dialog->OnCloseButton();
        });
        dlg->OnCommand(MainMenu::kCmdShowWinning);
        return numbers;
    };
    ASSERT_TRUE(mainwindowtest::DrawKeyDraws(*dlg));
    ASSERT_TRUE(dlg->Draw().Pending().reveal.has_value()) << "one character stands";
    const QString drawn = dlg->ReadNumber(dlg->CurGrade()->m_taken.ValueAt(1)).m_strNumber;
    const QStringList before = {"4", "6", "1,Gold,4,Info.4", "2,Silver,6,Info.6", ""};
    EXPECT_EQ(dialogNumbers(), before);
    EXPECT_EQ(Listed(), kBoth);
    for (int press = 2; press <= 3; ++press) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg->Draw().IsLandingAwaited(); }, kWaitMs));
        QTest::keyClick(dlg.get(), Qt::Key_Space);
    }
    ASSERT_FALSE(dlg->Draw().Pending().reveal.has_value()) << "the number stands whole";
    const QString whole = QStringLiteral("2,Gold,%1,Info.%1").arg(drawn);
    EXPECT_EQ(dialogNumbers(),
              QStringList({"4", drawn, "6", "1,Gold,4,Info.4", whole, "3,Silver,6,Info.6", ""}));
    EXPECT_EQ(Listed(), QStringList({"1,Gold,4,Info.4", whole, "3,Silver,6,Info.6"}));
}

} // namespace
