/*
 * Tests the winning numbers dialog over a real number pool and the program's status in a temporary
 * folder. The fixture loads a default status, opens the pool store and adds a prize level "First".
 * It marks winners by pool index in two levels. Open hands the dialog the pool and status before
 * OnInitDialog, which builds the list. The tests read the list back and check the CSV-like text
 * that both copy and output use. They check that output writes only through the prompter's file
 * chooser and keeps an old file when a write fails, that the auto-output box reaches the status
 * only when the dialog is closed, that the program's own files are refused, and that clearing all
 * winners asks first.
 */
#include "settings/NuTakedOutDD.h"
#include "NumberPoolFixture.h"
#include "base/AppPaths.h"
#include "common/FileSizeLimit.h"
#include "common/RecordingPrompter.h"
#include "model/OwnFiles.h"
#include "model/TumoStatus.h"
#include "settings/WinningList.h"
#include "store/NuFileDeal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// A program folder with the default pool (1 to 100, information "Info." and the number), a
// prize level "First" with two winners and one winner of the default level.
class WinningDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetAppFolder(dir.path());
        status.m_strDataFolder = dir.path();
        status.LoadAll();
        pool.m_strFolder = dir.path();
        pool.m_pStatus = &status;
        // OpenStore returns 1 when the store opens; the tests read every winner's number and
        // information from it.
        ASSERT_EQ(pool.OpenStore(), 1);
        // The new level copies level 0, the default level, and only its name and winner count are
        // changed.
        GradeInfo first = status.Level(0);
        first.m_base.m_strName = QStringLiteral("First");
        first.m_base.m_nQuantity = 3;
        status.AddLevel(first);
        // Taken entries are pool indexes. Index 4 shows as number 5 and index 0 as number 1, both
        // in level "First"; index 99 in the default level shows as 100.
        status.Level(1).m_taken.Add(4);
        status.Level(1).m_taken.Add(0);
        status.Level(0).m_taken.Add(99);
        // Set to a nonzero value so the clear-all test can see it reset to 0.
        status.m_nTakenAtGradeStart = 2;
        // A bare file name, without a folder, which the dialog completes with the program folder
        // when it opens.
        status.m_options.m_strAutoOutputFile = QStringLiteral("auto.txt");
        status.m_options.m_bAutoOutput = 0;
    }

    // The store and status must be set before OnInitDialog, which reads both to fill the list and
    // captions.
    void Open(NuTakedOutDD& dlg) {
        dlg.m_pNumberStore = &pool;
        dlg.m_pStatus = &status;
        dlg.OnInitDialog();
    }

    QString Cell(NuTakedOutDD& dlg, int row, int column) {
        // Cells are read through the list's model, by row and column, as display strings.
        const QAbstractItemModel* model = dlg.List()->model();
        return model->data(model->index(row, column)).toString();
    }

    QTemporaryDir dir;
    TumoStatus status;
    NuFileDeal pool;
    RecordingPrompter prompter;
};

TEST_F(WinningDialogTest, ListsEveryWinnerFromThePool) {
    NuTakedOutDD dlg(nullptr, &prompter);
    Open(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Winning  Numbers");
    // Three rows: the two winners of "First", then the winner of the default level.
    ASSERT_EQ(dlg.List()->model()->rowCount(), 3);
    EXPECT_EQ(Cell(dlg, 0, 0), "1");
    EXPECT_EQ(Cell(dlg, 0, 1), "First");
    EXPECT_EQ(Cell(dlg, 0, 2), "5");
    EXPECT_EQ(Cell(dlg, 0, 3), "Info.5");
    // The list names a level only on its first row, so the second winner of "First" has an empty
    // name cell, while the text export below repeats the name.
    EXPECT_EQ(Cell(dlg, 1, 1), "");
    // The default level's winners are listed under this fixed title, not under the level's name.
    EXPECT_EQ(Cell(dlg, 2, 1), "Other Winning numbers");
    EXPECT_EQ(Cell(dlg, 2, 2), "100");
    // The stored bare name is completed in the status, and shown so.
    EXPECT_EQ(status.m_options.m_strAutoOutputFile, dir.path() + "/auto.txt");
    EXPECT_TRUE(dlg.AutoOutputCaption().contains(dir.path() + "/auto.txt\""));
}

TEST_F(WinningDialogTest, CopyAndOutputWriteTheSameText) {
    NuTakedOutDD dlg(nullptr, &prompter);
    Open(dlg);
    // Header line, then serial number, level name, number and information for each winner, each
    // line ending in CRLF.
    const QString text = "SN.,Name,Number,Additional information\r\n1,First,5,Info.5\r\n"
                         "2,First,1,Info.1\r\n3,Other Winning numbers,100,Info.100\r\n";
    EXPECT_EQ(dlg.BuildText(), text);
    dlg.OnCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // Copying is confirmed with exactly one message.
    EXPECT_EQ(prompter.messages, QStringList{WinningList::CopiedText()});

    // The chooser completes the name, before it asks about replacing a file.
    prompter.chosenFiles = {dir.filePath("winners.txt")};
    dlg.OnOutput();
    // The save chooser was asked once, with the suffix "txt".
    EXPECT_EQ(prompter.saveSuffixes, QStringList{QStringLiteral("txt")});
    EXPECT_EQ(status.m_options.m_strOutputFile, dir.filePath("winners.txt"));
    QFile f(dir.filePath("winners.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the text converted by WinningList::FileBytes, not the raw QString.
    EXPECT_EQ(f.readAll(), WinningList::FileBytes(text));

    // A file that cannot be created is not reported; cancelling keeps the stored name.
    prompter.chosenFiles = {dir.filePath("missing/folder/w.txt")};
    // The chosen path's folder does not exist, so the write fails without a message. The second
    // call finds no chosen file left, which the chooser treats as cancelled.
    dlg.OnOutput();
    dlg.OnOutput();
    EXPECT_EQ(status.m_options.m_strOutputFile, dir.filePath("missing/folder/w.txt"));
    // The one message is still the copy confirmation from earlier in the test.
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(WinningDialogTest, AnOutputCutShortByAFullDiskKeepsTheOldFileAndSaysSo) {
    NuTakedOutDD dlg(nullptr, &prompter);
    Open(dlg);
    const QString path = dir.filePath("winners.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old list");
    old.close();
    {
        // The size limit of 0 applies only inside this block, so the file is read back without it.
        FileSizeLimit full(0);
        prompter.chosenFiles = {path};
        dlg.OnOutput();
    }
    EXPECT_EQ(prompter.messages, QStringList{TumoStatus::WriteErrorText()});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The failed output leaves the previous contents in place rather than a cut-short file.
    EXPECT_EQ(old.readAll(), QByteArray("old list"));
}

TEST_F(WinningDialogTest, AutoOutputBoxReachesTheStatusOnlyThroughClose) {
    {
        NuTakedOutDD dlg(nullptr, &prompter);
        Open(dlg);
        // No chosen file is queued, so the file chooser returns none; the box stays checked and
        // the stored flag stays 0.
        dlg.AutoOutputBox()->click(); // on; the file chooser is cancelled
        EXPECT_TRUE(dlg.AutoOutputBox()->isChecked());
        EXPECT_EQ(status.m_options.m_bAutoOutput, 0);
        prompter.chosenFiles = {dir.filePath("live.txt")};
        dlg.AutoOutputBox()->click(); // off: nothing is asked
        dlg.AutoOutputBox()->click(); // on again, with a file
        // The chosen file name reaches the status at once, while the flag itself waits for close.
        EXPECT_EQ(status.m_options.m_strAutoOutputFile, dir.filePath("live.txt"));
        EXPECT_TRUE(dlg.AutoOutputCaption().contains("live.txt"));
        // Enter and Esc close without storing the box.
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Return);
        // Return accepts the dialog, yet the flag is still 0.
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(status.m_options.m_bAutoOutput, 0);
    }
    {
        NuTakedOutDD dlg(nullptr, &prompter);
        Open(dlg);
        dlg.AutoOutputBox()->click();
        dlg.show();
        // Escape closes the dialog without storing the checked box either.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(status.m_options.m_bAutoOutput, 0);
    }
    NuTakedOutDD dlg(nullptr, &prompter);
    Open(dlg);
    dlg.AutoOutputBox()->click();
    // Only the close button stores the box: the flag becomes 1, and the file chosen in the first
    // block is kept, because the status is shared across the test.
    dlg.OnCloseButton();
    EXPECT_EQ(status.m_options.m_bAutoOutput, 1);
    EXPECT_EQ(status.m_options.m_strAutoOutputFile, dir.filePath("live.txt"));
    NuTakedOutDD again(nullptr, &prompter);
    Open(again);
    // A newly opened dialog reads the stored flag and shows the box checked.
    EXPECT_TRUE(again.AutoOutputBox()->isChecked());
    again.AutoOutputBox()->click();
    again.show();
    again.close(); // the close box stores the box as well
    EXPECT_EQ(status.m_options.m_bAutoOutput, 0);
}

// Neither export may land on a file the program keeps, here through a link to the pool's index.
TEST_F(WinningDialogTest, TheProgramsOwnFilesAreRefusedAsExportsWithNothingWritten) {
    const QString link = dir.filePath("list.txt");
    // The link points at the pool's index file, so writing through it would overwrite the pool.
    ASSERT_TRUE(QFile::link(dir.filePath("index.dat"), link));
    const QByteArray index = numbertest::ReadFile(dir.filePath("index.dat"));
    NuTakedOutDD dlg(nullptr, &prompter);
    Open(dlg);
    const OtherOption before = status.m_options;
    // Two chosen files: one for OnOutput, one for the chooser opened when the auto-output box is
    // ticked.
    prompter.chosenFiles = {link, link};
    dlg.OnOutput();
    dlg.AutoOutputBox()->click(); // on, and the file chosen is refused: the old one stays
    // Each export is refused with its own message naming the link.
    EXPECT_EQ(prompter.messages, QStringList(2, OwnFiles::RefusedText(link)));
    EXPECT_EQ(status.m_options, before);
    // The index bytes are unchanged, and the link is still a link rather than being replaced by a
    // file.
    EXPECT_EQ(numbertest::ReadFile(dir.filePath("index.dat")), index);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(WinningDialogTest, ClearAllEmptiesEveryLevelAfterYes) {
    NuTakedOutDD dlg(nullptr, &prompter);
    Open(dlg);
    // The first answer is no, so nothing is cleared and the list still has its three rows.
    prompter.answers = {false};
    dlg.OnClearAll();
    EXPECT_EQ(status.GetTakenCount(), 3);
    EXPECT_EQ(dlg.List()->model()->rowCount(), 3);
    prompter.answers = {true};
    dlg.OnClearAll();
    EXPECT_EQ(prompter.questions, QStringList(2, "Are you sure?"));
    EXPECT_EQ(status.GetTakenCount(), 0);
    // Clearing also resets the taken count at level start and the first slot, not only the winner
    // lists.
    EXPECT_EQ(status.m_nTakenAtGradeStart, 0);
    EXPECT_EQ(status.m_nFirstSlot, 0);
    EXPECT_EQ(dlg.List()->model()->rowCount(), 0);
    // With no winners the text is the header line alone.
    EXPECT_EQ(dlg.BuildText(), "SN.,Name,Number,Additional information\r\n");
}

} // namespace
