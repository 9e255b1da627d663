#include "base/AppPaths.h"
#include "common/FileSizeLimit.h"
#include "common/RecordingPrompter.h"
#include "media/MovieTestUtil.h"
#include "model/TumoStatus.h"
#include "show/CTumoDlg.h"
#include "show/DrawStateSaver.h"
#include "show/MainMenu.h"
#include "show/MainWindowTestUtil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace movietest;
using namespace mainwindowtest;

namespace {

// Answers the question after a failed save at the end: the first answers free the disk (the
// size limit ends) when the test says so.
class FreeingPrompter : public RecordingPrompter {
public:
    std::unique_ptr<FileSizeLimit>* failure = nullptr;
    bool freeOnYes = false;

    bool AskYesNo(const QString& text) override {
        const bool yes = RecordingPrompter::AskYesNo(text);
        if (yes && freeOnYes && failure)
            failure->reset();
        return yes;
    }
};

class MainWindowSaving : public ProgramFolderTest {
protected:
    void TearDown() override {
        full.reset();
        ProgramFolderTest::TearDown();
    }

    FreeingPrompter prompter;
    std::unique_ptr<FileSizeLimit> full;
};

} // namespace

TEST_F(MainWindowSaving, TheStartWritesTheStatusFileAgainAtOnce) {
    // A damaged status file is deleted at the start; the scheme with its winners must not go at
    // the next start because this one ended abnormally.
    PrepareSettings(dir.path(), [](TumoStatus& s) { s.Level(0).m_taken.Add(3); });
    QFile status(File("TumoStatus.dat"));
    ASSERT_TRUE(status.open(QIODevice::WriteOnly));
    status.write("\x01\x00", 2);
    status.close();
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_TRUE(QFile::exists(File("TumoStatus.dat")));
        CTumoDlgTestAccess::SetNoSave(dlg, true); // ends as a crash would: nothing more written
        dlg.OnQuit();
    }
    EXPECT_EQ(prompter.messages, QStringList{TumoStatus::IncompatibleFileText()});
    EXPECT_EQ(SavedWinners().size(), 1);
}

TEST_F(MainWindowSaving, EveryDrawStepAndRemovalIsOnDiskWithTheWinnersFileAfterTheScheme) {
    PrepareSettings(dir.path(), [](TumoStatus& s) {
        s.m_options.m_bAutoOutput = 1;
        s.m_options.m_bAllowDelete = 1;
    });
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    for (int step = 1; step <= 3; ++step) {
        dlg.Draw().OnDraw();
        dlg.FlushSaves();
        EXPECT_EQ(SavedWinners().size(), step);
        // A restart waits for the winner to rest on the screen.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.Draw().IsLandingAwaited(); }, kWaitMs));
        dlg.Draw().OnRestart();
    }
    dlg.Draw().OnDraw();
    // The draw is random: the winners file is checked against the numbers the level holds.
    QStringList lines;
    for (qsizetype i = 0; i < dlg.CurGrade()->m_taken.Count(); ++i) {
        const LoNuInfo n = dlg.ReadNumber(dlg.CurGrade()->m_taken.ValueAt(i));
        lines << QLatin1Char(',') + n.m_strNumber + QLatin1Char(',') + n.m_strInfo +
                     QStringLiteral("\r\n");
    }
    ASSERT_EQ(lines.size(), 4);
    dlg.Draw().OnDeleteWinning();
    dlg.Draw().OnInfoTipResult(QStringLiteral("0"), 1);
    dlg.FlushSaves();
    EXPECT_EQ(SavedWinners().size(), 3);
    // The winners file lists the three winners kept, not the one taken back.
    const QByteArray winners = ReadAll(File("WinningNumbers.txt"));
    auto listed = [&](const QString& line) {
        return winners.contains(
            QByteArray(reinterpret_cast<const char*>(line.utf16()), line.size() * 2));
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(listed(lines[i])) << lines[i].toStdString();
    EXPECT_FALSE(listed(lines[3])) << lines[3].toStdString();
    CTumoDlgTestAccess::SetNoSave(dlg, true);
    dlg.OnQuit();
}

// A winners file named as one of the program's own files is never written: the draw goes on
// with its settings intact, and the operator hears of it once. The default background the
// levels show is one of them.
TEST_F(MainWindowSaving, AWinnersFileNamedAsTheProgramsOwnIsNeverWritten) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TUMO_BINARY_DIR "/DefBg.swf"), File("DefBg.swf")));
    const QByteArray background = ReadAll(File("DefBg.swf"));
    qsizetype drawn = 0;
    for (const char* name : {"DEFAULT.TumoScheme", "DefBg.swf"}) {
        SCOPED_TRACE(name);
        prompter.messages.clear();
        PrepareSettings(dir.path(), [name](TumoStatus& s) {
            s.m_options.m_bAutoOutput = 1;
            s.m_options.m_strAutoOutputFile = QString::fromLatin1(name);
        });
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        for (int step = 1; step <= 2; ++step) {
            dlg.Draw().OnDraw();
            dlg.FlushSaves();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.Draw().IsLandingAwaited(); }, kWaitMs));
            dlg.Draw().OnRestart();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !prompter.messages.isEmpty(); }, kWaitMs));
        EXPECT_EQ(prompter.messages,
                  QStringList{DrawStateSaver::WinnersFileRefusedText(File(name))});
        drawn += 2;
        EXPECT_EQ(SavedWinners().size(), drawn);
        EXPECT_EQ(ReadAll(File("DefBg.swf")), background);
        CTumoDlgTestAccess::SetNoSave(dlg, true);
        dlg.OnQuit();
    }
}

TEST_F(MainWindowSaving, AFailingDiskIsSaidOnceAndEveryDrawPressTriesTheSaveAgainFirst) {
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    auto drawStep = [&] {
        dlg.Draw().OnDraw();
        dlg.FlushSaves();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.Draw().IsLandingAwaited(); }, kWaitMs));
        dlg.Draw().OnRestart();
    };
    full = std::make_unique<FileSizeLimit>(0);
    drawStep();
    EXPECT_EQ(prompter.messages, QStringList{TumoStatus::WriteErrorText()});
    drawStep(); // the save fails again: nothing is drawn
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(dlg.CurGrade()->m_taken.Count(), 1);
    full.reset();
    drawStep(); // saves the first winner, then draws the second
    EXPECT_EQ(SavedWinners().size(), 2);
    EXPECT_EQ(prompter.messages.size(), 2);
    full = std::make_unique<FileSizeLimit>(0);
    drawStep();
    EXPECT_EQ(prompter.messages.size(), 3);
    full.reset();
    CTumoDlgTestAccess::SetNoSave(dlg, true);
    dlg.OnQuit();
}

TEST_F(MainWindowSaving, ASaveThatFailsAtQuitAsksAgainAndOnlyNoGivesUp) {
    PrepareSettings(dir.path(), [](TumoStatus&) {});
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        dlg.FlushSaves();
        full = std::make_unique<FileSizeLimit>(0);
        dlg.Draw().OnDraw();
        prompter.answers = {true, false};
        dlg.OnQuit();
    }
    // Once after the draw step's save (in the background), then at the end: Write Error!, yes,
    // Write Error!, no.
    EXPECT_EQ(prompter.questions, QStringList({DrawStateSaver::SaveAgainQuestion(),
                                               DrawStateSaver::SaveAgainQuestion()}));
    EXPECT_EQ(SavedWinners().size(), 0);
}

TEST_F(MainWindowSaving, SpaceFreedBeforeYesSavesTheSessionsWinners) {
    PrepareSettings(dir.path(), [](TumoStatus& s) { s.m_options.m_bAutoOutput = 1; });
    prompter.failure = &full;
    prompter.freeOnYes = true;
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        full = std::make_unique<FileSizeLimit>(0);
        dlg.Draw().OnDraw();
        prompter.answers = {true};
        dlg.OnQuit();
    }
    EXPECT_EQ(prompter.questions.size(), 1);
    ASSERT_EQ(SavedWinners().size(), 1);
    // ... and the winners file lists the winner after them, as after every save.
    const QString line = QStringLiteral("1,Default Settings,%1,").arg(SavedWinners().first() + 1);
    EXPECT_TRUE(
        ReadAll(File("WinningNumbers.txt"))
            .contains(QByteArray(reinterpret_cast<const char*>(line.utf16()), line.size() * 2)));
}

// The draw key's save is made once the key is handled; a reset answered right after the draw
// must not find it still coming, or the settings files would come back after being deleted.
TEST_F(MainWindowSaving, AResetRightAfterADrawLeavesNoSettingsFileBehind) {
    PrepareSettings(dir.path(), [](TumoStatus&) {});
    {
        CTumoDlg dlg(&prompter);
        ASSERT_TRUE(StartReady(dlg));
        dlg.FlushSaves();
        dlg.Draw().OnDraw();
        prompter.answers = {true};
        dlg.OnCommand(MainMenu::kCmdReset);
        ASSERT_TRUE(dlg.IsQuitting());
        QCoreApplication::processEvents();
        dlg.FlushSaves();
        EXPECT_FALSE(QFile::exists(File("TumoStatus.dat")));
    }
    EXPECT_FALSE(QFile::exists(File("TumoStatus.dat")));
    EXPECT_FALSE(QFile::exists(File("default.TumoScheme")));
}

// "Clear all numbers" of the winning-numbers dialog: with automatic output on, the winners file
// is written again from the saved state at once, not at the next draw.
TEST_F(MainWindowSaving, ClearingTheWinnersEmptiesTheWinnersFileAtOnce) {
    PrepareSettings(dir.path(), [](TumoStatus& s) { s.m_options.m_bAutoOutput = 1; });
    CTumoDlg dlg(&prompter);
    ASSERT_TRUE(StartReady(dlg));
    dlg.Draw().OnDraw();
    dlg.FlushSaves();
    const LoNuInfo drawn = dlg.ReadNumber(dlg.CurGrade()->m_taken.ValueAt(0));
    const QString line = QLatin1Char(',') + drawn.m_strNumber + QLatin1Char(',');
    const QByteArray text(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    ASSERT_TRUE(ReadAll(File("WinningNumbers.txt")).contains(text));
    // As the dialog does it: the winners go, then the window is told.
    dlg.Status().ClearAllTaken();
    dlg.Status().m_nTakenAtGradeStart = 0;
    dlg.OnWinnersCleared();
    dlg.FlushSaves();
    EXPECT_FALSE(ReadAll(File("WinningNumbers.txt")).contains(text));
    EXPECT_TRUE(SavedWinners().isEmpty());
    dlg.OnQuit();
}
