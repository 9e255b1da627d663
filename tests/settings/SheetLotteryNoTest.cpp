/*
 * Tests the numbers page over the 100-number pool that the pool fixture prepares, driving it the
 * way an operator would. The page opens locked: "Edit" unlocks it at once when no winners are
 * recorded. Otherwise it warns first, clears the winners, and unlocks only once the cleared state
 * is written. Add, Modify, Delete and Output then act on the pool. Dialogs the page opens are
 * answered through the page's answer callback, and yes/no questions and file choices come from the
 * prompter, which also records what was asked and reported.
 */
#include "settings/Sheet_LotteryNo.h"

#include "NumberPoolFixture.h"
#include "common/FileSizeLimit.h"
#include "controls/ControlId.h"
#include "model/OwnFiles.h"
#include "settings/EnterModiState.h"
#include "settings/NumberListModel.h"
#include "settings/SNuItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using numbertest::TestPage;

namespace {

class NumbersPageTest : public numbertest::PoolFixture {
protected:
    // The digits are stored before the page is built, so the summary reads "max digit:3".
    void SetUp() override {
        PoolFixture::SetUp();
        status.m_nuBase.m_nDigits = 3;
        page = std::make_unique<TestPage>(&status, &pool, &prompter);
        page->resize(520, 480);
    }

    // Buttons are looked up by object name, which here equals their caption.
    QPushButton* Button(const QString& text) const { return page->findChild<QPushButton*>(text); }
    // This and EditButtonsDisabled are not negations of each other: a mix of enabled and disabled
    // buttons fails both.
    bool EditButtonsEnabled() const {
        return Button(QStringLiteral("Add"))->isEnabled() &&
               Button(QStringLiteral("Modi"))->isEnabled() &&
               Button(QStringLiteral("Delete"))->isEnabled() &&
               Button(QStringLiteral("Import"))->isEnabled();
    }
    bool EditButtonsDisabled() const {
        return !Button(QStringLiteral("Add"))->isEnabled() &&
               !Button(QStringLiteral("Modi"))->isEnabled() &&
               !Button(QStringLiteral("Delete"))->isEnabled() &&
               !Button(QStringLiteral("Import"))->isEnabled();
    }
    // Reads the model's display text, so cells show the readable forms (tabs as spaces, line
    // breaks as "\n").
    QString Cell(int row, int column) const {
        return page->Model()->index(row, column).data().toString();
    }
    // Selects both columns of each row; ClearAndSelect drops any earlier selection.
    void SelectRows(std::initializer_list<int> rows) {
        QItemSelection selection;
        for (int r : rows)
            selection.select(page->Model()->index(r, 0), page->Model()->index(r, 1));
        page->List()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // Answers the item dialog with the given texts (the information typed with line feeds).
    void AnswerItem(const QString& number, const QString& info) {
        // Number and information are captured by value because the callback runs after this method
        // returns.
        page->answer = [number, info](QDialog& d) {
            // A reference cast, so any dialog other than the item dialog throws and fails the
            // test.
            auto& item = dynamic_cast<SNuItem&>(d);
            item.NumberEdit()->setText(number);
            item.InfoEdit()->setPlainText(info);
            item.accept();
            return d.result();
        };
    }
    // A page left locked after "Edit" changes no record: with the winners still recorded (or
    // still on disk), a changed record would change a recorded winner.
    void CheckEditLeftLocked(bool acceptWarning, bool diskFull) {
        // With a data folder set, the clearing is written to disk, so a full disk can make it
        // fail.
        status.m_strDataFolder = dir.path();
        // Winner index 9 is the row clicked below, whose number is "10".
        status.Level(1).m_taken.Add(9);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // The warning answered as asked; a number dialog, should one open, turns it into "XX".
        page->answer = [acceptWarning](QDialog& d) {
            if (auto* item = dynamic_cast<SNuItem*>(&d))
                item->NumberEdit()->setText(QStringLiteral("XX"));
            // Only the warning dialog is rejected when asked; every other dialog is accepted, so a
            // number dialog that slipped through would write "XX".
            acceptWarning || !dynamic_cast<EnterModiState*>(&d) ? d.accept() : d.reject();
            return d.result();
        };
        {
            // Held in an optional so the size limit exists only while "Edit" is clicked and ends
            // with the block.
            std::optional<FileSizeLimit> full;
            if (diskFull)
                full.emplace(0);
            QTest::mouseClick(Button(QStringLiteral("Edit")), Qt::LeftButton);
        }
        // Only the caution was shown, so no number dialog opened.
        EXPECT_EQ(page->shown, QStringList{QStringLiteral("Caution!")});
        EXPECT_EQ(page->m_bEditMode, 0);
        EXPECT_TRUE(EditButtonsDisabled());

        // A click, a double click and "Modi" on row 9 must each leave its number "10".
        const QRect cell = page->List()->visualRect(page->Model()->index(9, 0));
        QTest::mouseClick(page->List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(page->List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        page->OnModify(); // "Modi", with the row selected by the click
        EXPECT_EQ(page->shown, QStringList{QStringLiteral("Caution!")});
        EXPECT_EQ(pool.ReadNumber(9).m_strNumber, QStringLiteral("10"));
        EXPECT_EQ(page->m_bNumbersChanged, 0);
        // A cancelled warning keeps the winner; an accepted warning whose write failed still
        // clears it in memory while the page stays locked.
        EXPECT_EQ(status.GetTakenCount(), acceptWarning ? 0 : 1);
    }
    // Accepts every dialog, including the warning, so the page unlocks whether or not winners are
    // recorded.
    void Unlock() {
        page->answer = [](QDialog& d) {
            d.accept();
            return d.result();
        };
        page->OnEdit();
    }

    std::unique_ptr<TestPage> page;
};

} // namespace

TEST_F(NumbersPageTest, OpensLockedWithThePoolAndTheStoredDigits) {
    EXPECT_EQ(page->Model()->rowCount(), 100);
    EXPECT_EQ(page->Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Number"));
    EXPECT_EQ(page->Model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Additional information"));
    EXPECT_EQ(Cell(41, 0), QStringLiteral("42"));
    EXPECT_EQ(Cell(41, 1), QStringLiteral("Info.42"));
    EXPECT_EQ(page->m_strSummary, QStringLiteral(">>Total numbers: 100, max digit:3."));
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("Summary"))->text() == page->m_strSummary);
    EXPECT_TRUE(EditButtonsDisabled());
    EXPECT_TRUE(Button(QStringLiteral("Edit"))->isEnabled());
    EXPECT_TRUE(Button(QStringLiteral("Output"))->isEnabled());
    EXPECT_EQ(page->m_bEditMode, 0);
    EXPECT_EQ(page->m_bNumbersChanged, 0);
    // The guide finds the controls by their numbers.
    EXPECT_EQ(FindControlById(page.get(), 1201), page->List());
    EXPECT_EQ(FindControlById(page.get(), 1206), Button(QStringLiteral("Edit")));
}

TEST_F(NumbersPageTest, ListShowsTabsAndLineBreaksReadably) {
    // ModifyNumber returns 1 on success; the tab then shows as four spaces and CRLF as a literal
    // backslash-n.
    ASSERT_EQ(pool.ModifyNumber(LoNuInfo(0, QStringLiteral("A\t7"), QStringLiteral("x\r\ny"))), 1);
    page->Model()->Repaint();
    EXPECT_EQ(Cell(0, 0), QStringLiteral("A    7"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("x\\ny"));
    // While an operation rewrites the pool, rows read empty.
    pool.m_bReady = 0;
    EXPECT_EQ(Cell(1, 0), QString());
    pool.m_bReady = 1;
}

TEST_F(NumbersPageTest, EditWithoutWinnersUnlocksAtOnce) {
    page->OnEdit();
    EXPECT_TRUE(page->shown.isEmpty());
    EXPECT_TRUE(EditButtonsEnabled());
    EXPECT_EQ(page->m_bEditMode, 1);
}

TEST_F(NumbersPageTest, EditWithWinnersWarnsAndClearsThemOnOk) {
    // Winners on two levels: accepting the warning clears all of them, not only one level's.
    status.Level(1).m_taken.Add(5);
    status.Level(0).m_taken.Add(7);
    Unlock();
    EXPECT_EQ(page->shown, QStringList{QStringLiteral("Caution!")});
    EXPECT_EQ(status.GetTakenCount(), 0);
    EXPECT_FALSE(status.IsNumberTaken(5));
    EXPECT_TRUE(EditButtonsEnabled());
    // Clearing the winners is no change of the pool.
    EXPECT_EQ(page->m_bNumbersChanged, 0);
}

// The pool may change only once the files hold the cleared winners: a kill after an import that
// replaced the pool would otherwise leave the old winners' indexes naming other numbers.
TEST_F(NumbersPageTest, ClearedWinnersAreOnDiskBeforeEditingIsUnlocked) {
    status.m_strDataFolder = dir.path();
    status.Level(1).m_taken.Add(5);
    const auto takenOnDisk = [this] {
        TumoStatus disk;
        disk.m_strDataFolder = dir.path();
        disk.LoadAll();
        return disk.GetTakenCount();
    };
    // The winner is saved first, so the disk holds 1 before the failed clearing.
    ASSERT_TRUE(status.CopyForSave()->SaveAll());
    ASSERT_EQ(takenOnDisk(), 1);
    {
        // A full disk: the winners stay on it, and so does the lock.
        FileSizeLimit full(0);
        Unlock();
    }
    // Memory is cleared, but the disk still holds the winner and the buttons stay disabled.
    EXPECT_EQ(status.GetTakenCount(), 0);
    EXPECT_EQ(takenOnDisk(), 1);
    EXPECT_TRUE(EditButtonsDisabled());
    EXPECT_TRUE(prompter.messages.contains(TumoStatus::WriteErrorText()));
    // Edit again, with room: no second question, the cleared state is written, then unlocked.
    page->shown.clear();
    // No winners remain in memory, so this Edit asks nothing, writes the cleared state and
    // unlocks.
    page->OnEdit();
    EXPECT_TRUE(page->shown.isEmpty());
    EXPECT_EQ(takenOnDisk(), 0);
    EXPECT_TRUE(EditButtonsEnabled());
}

TEST_F(NumbersPageTest, EditWarningCancelledLeavesEveryNumberLocked) {
    CheckEditLeftLocked(false, false);
}

TEST_F(NumbersPageTest, EditWithTheClearingNotWrittenLeavesEveryNumberLocked) {
    CheckEditLeftLocked(true, true);
}

TEST_F(NumbersPageTest, LockedPageIgnoresDoubleClicks) {
    // A double click on a locked page opens no dialog.
    page->OnModifyRow(3);
    EXPECT_TRUE(page->shown.isEmpty());
}

TEST_F(NumbersPageTest, ModifyFillsTheDialogAndTakesTheFirstSelectedRow) {
    Unlock();
    ASSERT_EQ(pool.ModifyNumber(LoNuInfo(4, QStringLiteral("5"), QStringLiteral("a\r\nb"))), 1);
    // Rows 7, 4 and 12 are selected; the dialog shows row 4's "5", so the row taken is the lowest
    // one, not the first selected, and row 7 keeps "8".
    SelectRows({7, 4, 12});
    QString seenNumber, seenInfo;
    page->answer = [&](QDialog& d) {
        auto& item = dynamic_cast<SNuItem&>(d);
        seenNumber = item.NumberEdit()->text();
        seenInfo = item.InfoEdit()->toPlainText();
        // The dialog works with "\n" and the pool stores "\r\n"; the conversion goes both ways.
        item.InfoEdit()->setPlainText(QStringLiteral("c\nd"));
        item.accept();
        return d.result();
    };
    page->OnModify();
    EXPECT_EQ(seenNumber, QStringLiteral("5"));
    EXPECT_EQ(seenInfo, QStringLiteral("a\nb"));
    EXPECT_EQ(pool.ReadNumber(4).m_strInfo, QStringLiteral("c\r\nd"));
    EXPECT_EQ(pool.ReadNumber(7).m_strNumber, QStringLiteral("8"));
}

TEST_F(NumbersPageTest, ModifyToAnEmptyNumberLeavesTheRecord) {
    Unlock();
    // A number of spaces trims to empty, so the record and the count of 100 are kept.
    AnswerItem(QStringLiteral("   "), QStringLiteral("info"));
    page->OnModifyRow(2);
    EXPECT_EQ(pool.ReadNumber(2).m_strNumber, QStringLiteral("3"));
    EXPECT_EQ(pool.GetCount(), 100u);
}

TEST_F(NumbersPageTest, AddTrimsTheNumberAndKeepsTheInformation) {
    Unlock();
    QSignalSpy changed(page.get(), &Sheet_LotteryNo::NumbersChanged);
    // The number loses its surrounding spaces; the information keeps its trailing space on disk.
    AnswerItem(QStringLiteral("  B12 "), QStringLiteral("line one\nline two "));
    page->OnAdd();
    EXPECT_EQ(page->shown.last(), QStringLiteral("Add a new number"));
    ASSERT_EQ(pool.GetCount(), 101u);
    EXPECT_EQ(pool.ReadNumber(100).m_strNumber, QStringLiteral("B12"));
    EXPECT_EQ(pool.ReadNumber(100).m_strInfo, QStringLiteral("line one\r\nline two"));
    // The information is stored untrimmed (the pool trims what it reads).
    const QByteArray data = numbertest::ReadFile(Path(QStringLiteral("data.dat")));
    // The new record is the last one in data.dat, in UTF-16LE, still ending in "line two ".
    EXPECT_TRUE(data.endsWith(
        numbertest::Utf16Le(QStringLiteral("B12\u00fd\u00baline one\r\nline two \u00fe\u00db"))));
    EXPECT_EQ(page->Model()->rowCount(), 101);
    EXPECT_EQ(status.m_nuBase.m_nCount, 101);
    // After a change the summary shows "?" for the maximum digit rather than recounting it.
    EXPECT_EQ(page->m_strSummary, QStringLiteral(">>Total numbers: 101, max digit:?."));
    EXPECT_EQ(page->m_bNumbersChanged, 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NumbersPageTest, CancelledAddChangesNothing) {
    Unlock();
    // With no answer callback the dialog is cancelled.
    page->answer = nullptr;
    page->OnAdd();
    EXPECT_EQ(pool.GetCount(), 100u);
    EXPECT_EQ(page->m_bNumbersChanged, 0);
}

// Even a refused add marks the numbers changed, so the window that owns the page still treats them
// as changed.
TEST_F(NumbersPageTest, EmptyNumberIsRefusedButCountsAsAChange) {
    Unlock();
    AnswerItem(QStringLiteral("  "), QStringLiteral("x"));
    page->OnAdd();
    EXPECT_EQ(pool.GetCount(), 100u);
    EXPECT_EQ(page->m_bNumbersChanged, 1);
}

TEST_F(NumbersPageTest, DeleteAsksAndRemovesTheSelectedRuns) {
    Unlock();
    // Rows 3–5, 9 and 11 hold numbers 4–6, 10 and 12; the question counts 5.
    SelectRows({3, 4, 5, 9, 11});
    // The first question is answered No, so the pool keeps all 100.
    prompter.answers = {false};
    page->OnDelete();
    EXPECT_EQ(prompter.questions,
              QStringList{QStringLiteral("5 numbers will be deleted, are you sure?")});
    EXPECT_EQ(pool.GetCount(), 100u);

    prompter.answers = {true};
    page->OnDelete();
    ASSERT_EQ(pool.GetCount(), 95u);
    const QStringList numbers = Numbers();
    for (const char* gone : {"4", "5", "6", "10", "12"})
        EXPECT_FALSE(numbers.contains(QLatin1String(gone))) << gone;
    // After the deletion, row 3 holds "7", the first number after the removed run.
    EXPECT_EQ(numbers[3], QStringLiteral("7"));
    EXPECT_EQ(status.m_nuBase.m_nCount, 95);
    EXPECT_EQ(page->Model()->rowCount(), 95);
    EXPECT_EQ(page->m_strSummary, QStringLiteral(">>Total numbers: 95, max digit:?."));
    // The selection is cleared, since its rows no longer exist.
    EXPECT_FALSE(page->List()->selectionModel()->hasSelection());
    EXPECT_EQ(page->m_bNumbersChanged, 1);
}

TEST_F(NumbersPageTest, DeleteWithoutSelectionAsksNothing) {
    Unlock();
    page->OnDelete();
    EXPECT_TRUE(prompter.questions.isEmpty());
}

TEST_F(NumbersPageTest, DeletingEveryRowEmptiesThePool) {
    Unlock();
    page->List()->selectAll();
    prompter.answers = {true};
    page->OnDelete();
    EXPECT_EQ(prompter.questions.last(),
              QStringLiteral("100 numbers will be deleted, are you sure?"));
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(page->Model()->rowCount(), 0);
}

// The chooser completes the name, before it asks about replacing a file.
TEST_F(NumbersPageTest, OutputLetsTheChooserAddTheExtensionAndReportsAFileItCannotCreate) {
    // The chooser is given the "txt" suffix so it can complete the name; the file starts with the
    // UTF-16LE mark followed by "1,Info.1\r\n".
    prompter.chosenFiles = {Path(QStringLiteral("winners.txt"))};
    page->OnOutput();
    EXPECT_EQ(prompter.saveSuffixes, QStringList{QStringLiteral("txt")});
    const QByteArray bytes = numbertest::ReadFile(Path(QStringLiteral("winners.txt")));
    EXPECT_TRUE(bytes.startsWith(QByteArray(QByteArray("\xFF\xFE", 2) +
                                            numbertest::Utf16Le(QStringLiteral("1,Info.1\r\n")))));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // The folder does not exist, so the file cannot be created and the error is reported once.
    prompter.chosenFiles = {Path(QStringLiteral("missing/out.txt"))};
    page->OnOutput();
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("Open File Error!")});

    // No file is queued, so the chooser cancels and no second message is added.
    page->OnOutput(); // cancelled
    EXPECT_EQ(prompter.messages.size(), 1);
}

// Written into the pool's own files, the pool would be lost at the next start; written over the
// default symbol movie, no level could show its numbers again.
TEST_F(NumbersPageTest, OutputRefusesTheProgramsOwnFilesAndWritesNothing) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TUMO_BINARY_DIR "/DefSym.swf"), Path("DefSym.swf")));
    // "defsym.SWF" checks that the refusal ignores letter case; each file must be byte-for-byte
    // unchanged.
    for (const char* name : {"data.dat", "DefSym.swf", "defsym.SWF"}) {
        const QString path = Path(QString::fromLatin1(name));
        const QByteArray before = numbertest::ReadFile(path);
        prompter.messages.clear();
        prompter.chosenFiles = {path};
        page->OnOutput();
        EXPECT_EQ(prompter.messages, QStringList{OwnFiles::RefusedText(path)}) << name;
        EXPECT_EQ(numbertest::ReadFile(path), before) << name;
    }
}

// Real mouse input: "Edit" unlocks at once because no winners are recorded, and the double click
// on row 1 opens the modify dialog, which answers "Z9".
TEST_F(NumbersPageTest, ButtonsAndDoubleClickReachTheirOperations) {
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QTest::mouseClick(Button(QStringLiteral("Edit")), Qt::LeftButton);
    EXPECT_TRUE(EditButtonsEnabled());
    AnswerItem(QStringLiteral("Z9"), QString());
    const QRect cell = page->List()->visualRect(page->Model()->index(1, 0));
    QTest::mouseClick(page->List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(page->List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(pool.ReadNumber(1).m_strNumber, QStringLiteral("Z9"));
}
