/*
 * Tests the base settings of a prize level: BaseSettingsFields, which converts a level to dialog
 * values and back, and the PrizeBaseSettings dialog. The fixture level is named "First", with 5
 * winners and 1 number on the screen. Open sets the dialog's level, default-level flag and screen
 * room function, then shows the dialog. OK checks the name, the numbers and the
 * numbers-on-the-screen rules, reports a failure through the prompter and keeps the dialog open;
 * otherwise it writes every field into the level. Typing into the numbers-on-the-screen box locks
 * or frees the stop controls and warns about a wrong value once. EditLevel runs the dialog modally
 * on a level of a status.
 */
#include "settings/PrizeBaseSettings.h"

#include "common/RecordingPrompter.h"
#include "model/TumoStatus.h"
#include "settings/BaseSettingsFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct BaseSettingsTest : ::testing::Test {
    GradeInfo level;
    RecordingPrompter prompter;
    std::unique_ptr<PrizeBaseSettings> dialog;

    BaseSettingsTest() {
        level.m_base.m_strName = "First";
        level.m_base.m_nQuantity = 5;
        level.m_base.m_nPerScreen = 1;
    }
    // The members are set before show(), and the tests read the dialog's controls only after it is
    // shown.
    void Open(bool defaultLevel = false, PrizeBaseSettings::ScreenRoom room = {}) {
        dialog = std::make_unique<PrizeBaseSettings>(&prompter);
        dialog->m_pGradeInfo = &level;
        dialog->m_bDefaultLevel = defaultLevel ? 1 : 0;
        dialog->m_screenRoom = std::move(room);
        dialog->show();
    }
    // Window activation is waited for because the focus tests need an active window for hasFocus
    // and focus changes to mean anything.
    void OpenActive(PrizeBaseSettings::ScreenRoom room = {}) {
        Open(false, std::move(room));
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // Replaces the text as the operator does: select all, type.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    // A real mouse click on OK, so OK's checks run just as they do for a user.
    void ClickOk() { QTest::mouseClick(dialog->m_btnOK, Qt::LeftButton); }
};

} // namespace

TEST(BaseSettingsFields, TakeStyleReadsAsTheStopControlsAndBack) {
    GradeInfo level;
    // Every pair of stop mode 0 to 2 and direction 0 or 1 is converted to fields and back. Mode 2
    // reads as stop style 0 (stop all), and modes 0 and 1 read as style 1. Only mode 1 checks
    // "stop a bit". For example mode 1 with direction 1 gives style 1 with the bit checked, and
    // converts back to mode 1, direction 1.
    for (int mode : {0, 1, 2}) {
        for (int direction : {0, 1}) {
            level.m_takeStyle.m_nStopMode = mode;
            level.m_takeStyle.m_nDirection = direction;
            const BaseSettingsFields f = BaseSettingsFields::FromLevel(level);
            EXPECT_EQ(f.stopStyle, mode == 2 ? 0 : 1);
            EXPECT_EQ(f.stopDigit, mode == 1);
            GradeInfo back;
            f.ToLevel(back);
            EXPECT_EQ(back.m_takeStyle, level.m_takeStyle);
        }
    }
    // "Stop all" wins over a checked "Stop a bit".
    BaseSettingsFields f;
    f.stopStyle = BaseSettingsFields::kStopAll;
    f.stopDigit = true;
    f.ToLevel(level);
    EXPECT_EQ(level.m_takeStyle.m_nStopMode, 2);
}

TEST(BaseSettingsFields, NumbersOnTheScreenBetweenOneAndTheWinners) {
    BaseSettingsFields f;
    // With 5 winners, 1 to 5 numbers on the screen are valid, and 6 and 0 are not.
    f.quantity = 5;
    f.perScreen = 5;
    EXPECT_TRUE(f.PerScreenValid());
    f.perScreen = 6;
    EXPECT_FALSE(f.PerScreenValid());
    f.perScreen = 0;
    EXPECT_FALSE(f.PerScreenValid());
    // Compared unsigned: a default level whose prize levels overdraw the pool reads huge.
    f.quantity = quint32(-10);
    f.perScreen = 3;
    EXPECT_TRUE(f.PerScreenValid());
}

TEST_F(BaseSettingsTest, ATakeStyleOfOneCharacterOpensWithStopOneAndABitChecked) {
    level.m_takeStyle.m_nStopMode = 1;
    level.m_takeStyle.m_nDirection = 1;
    Open();
    // Stop mode 1 opens with the second stop radio and "stop a bit" checked. With only one number
    // on the screen, the stop-all radio is disabled.
    EXPECT_TRUE(dialog->m_radioStop[1]->isChecked());
    EXPECT_TRUE(dialog->m_checkStopDigit->isChecked());
    EXPECT_TRUE(dialog->m_checkStopDigit->isEnabled());
    EXPECT_FALSE(dialog->m_radioStop[0]->isEnabled());
    EXPECT_TRUE(dialog->m_radioDirection[1]->isChecked());
    // A direction radio is enabled here because "stop a bit" is checked.
    EXPECT_TRUE(dialog->m_radioDirection[1]->isEnabled());
    EXPECT_EQ(dialog->m_editName->text(), "First");
    EXPECT_EQ(dialog->windowTitle(), "The base settings of this prize level");
}

TEST_F(BaseSettingsTest, ATakeStyleOfAllNumbersOpensWithStopAllAndNoBit) {
    level.m_base.m_nPerScreen = 3;
    level.m_takeStyle.m_nStopMode = 2;
    Open();
    EXPECT_TRUE(dialog->m_radioStop[0]->isChecked());
    // With three numbers on the screen, stop all is the choice, so "stop a bit" is cleared and
    // disabled, and so is the direction.
    EXPECT_TRUE(dialog->m_radioStop[0]->isEnabled());
    EXPECT_FALSE(dialog->m_checkStopDigit->isChecked());
    EXPECT_FALSE(dialog->m_checkStopDigit->isEnabled());
    EXPECT_FALSE(dialog->m_radioDirection[0]->isEnabled());
}

TEST_F(BaseSettingsTest, OpeningAsksToBeKnownToTheGuide) {
    dialog = std::make_unique<PrizeBaseSettings>(&prompter);
    dialog->m_pGradeInfo = &level;
    QSignalSpy registered(dialog.get(), &PrizeBaseSettings::registerWithGuide);
    dialog->show();
    dialog->hide();
    dialog->show();
    // Showing twice, with a hide between, asks the guide once, passing the dialog itself as the
    // widget.
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered[0][0].value<QWidget*>(), dialog.get());
}

TEST_F(BaseSettingsTest, OkWritesEveryFieldIntoTheLevel) {
    Open();
    Type(dialog->m_editName, "Grand prize");
    Type(dialog->m_editQuantity, "12");
    Type(dialog->m_editPerScreen, "4");
    // With four numbers on the screen the stop-all radio is enabled; clicking it gives stop mode 2
    // in the level after OK.
    dialog->m_radioStop[0]->click();
    dialog->m_checkPause->click();
    dialog->m_checkAutoDraw->click();
    // Ticking automatic draw frees the time boxes, which the Type calls below then fill.
    EXPECT_TRUE(dialog->m_editStopTime->isEnabled());
    Type(dialog->m_editStopTime, "250");
    Type(dialog->m_editScrollTime, "3000");
    Type(dialog->m_editSwitchTime, "1500");
    ClickOk();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const GradeBase& b = level.m_base;
    EXPECT_EQ(b.m_strName, "Grand prize");
    EXPECT_EQ(b.m_nQuantity, 12);
    EXPECT_EQ(b.m_nPerScreen, 4);
    EXPECT_EQ(b.m_bPauseWhenDone, 1);
    EXPECT_EQ(b.m_bAutoDraw, 1);
    EXPECT_EQ(b.m_nStopTime, 250);
    EXPECT_EQ(b.m_nScrollTime, 3000);
    EXPECT_EQ(b.m_nSwitchTime, 1500);
    EXPECT_EQ(level.m_takeStyle.m_nStopMode, 2);
}

TEST_F(BaseSettingsTest, OkRefusesMoreNumbersOnTheScreenThanWinnersOrNone) {
    Open();
    for (const char* perScreen : {"6", "0"}) {
        // setText without focus changes, so only OK's own check can refuse the value.
        dialog->m_editPerScreen->setText(perScreen);
        prompter.messages.clear();
        ClickOk();
        EXPECT_EQ(prompter.messages, QStringList({PrizeBaseSettings::PerScreenText()}));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(level.m_base.m_nPerScreen, 1);
        // The refusal marks the dialog as warned, which keeps the typing handlers from warning
        // again.
        EXPECT_EQ(dialog->m_bWarned, 1);
    }
}

TEST_F(BaseSettingsTest, OkRefusesMoreNumbersOnTheScreenThanAScreenShows) {
    Open();
    // Both counts exceed the range the winners rule accepts, yet with no screen room function set
    // OK still refuses, because a screen cannot show this many.
    dialog->m_editQuantity->setText("2000000");
    dialog->m_editPerScreen->setText("1000000");
    prompter.messages.clear();
    ClickOk();
    EXPECT_EQ(prompter.messages, QStringList({PrizeBaseSettings::PerScreenText()}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(level.m_base.m_nPerScreen, 1);
}

// The winners of a level are listed and exported under its name.
TEST_F(BaseSettingsTest, OkRefusesALevelWithoutAName) {
    // A fresh dialog for each name; an empty name and a name of spaces are both refused.
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(name);
        Open();
        dialog->m_editName->setText(QString::fromLatin1(name));
        prompter.messages.clear();
        ClickOk();
        EXPECT_EQ(prompter.messages, QStringList({PrizeBaseSettings::NameText()}));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(level.m_base.m_strName, "First");
    }
}

// A screen showing at most 12 numbers of this level readably; the winners' rule is said first.
TEST_F(BaseSettingsTest, NumbersOnTheScreenTooSmallToReadAreRefusedNamingWhatFits) {
    // With 40 winners and room for 12: 12 is stored, 13 is refused naming 12, and 41 breaks the
    // winners rule first.
    const std::pair<const char*, QString> cases[] = {{"12", {}},
                                                     {"13", PrizeBaseSettings::ScreenRoomText(12)},
                                                     {"41", PrizeBaseSettings::PerScreenText()}};
    level.m_base.m_nQuantity = 40;
    for (const auto& [perScreen, told] : cases) {
        SCOPED_TRACE(perScreen);
        // The room function answers 12 for this level only, told apart by its address, and 0 for
        // any other level.
        Open(false, [this](const GradeInfo& l) { return &l == &level ? 12u : 0u; });
        dialog->m_editPerScreen->setText(perScreen);
        prompter.messages.clear();
        ClickOk();
        EXPECT_EQ(prompter.messages, told.isEmpty() ? QStringList() : QStringList{told});
        EXPECT_EQ(dialog->isVisible(), !told.isEmpty());
    }
    // Only the first case passed, so 12 is what the level keeps.
    EXPECT_EQ(level.m_base.m_nPerScreen, 12);
}

TEST_F(BaseSettingsTest, NumbersThatDoNotConvertAreReportedAndKeepTheDialogOpen) {
    Open();
    // An empty stop time box does not convert to an integer, so OK reports it and stays open.
    dialog->m_editStopTime->clear();
    ClickOk();
    EXPECT_EQ(prompter.messages, QStringList({"Please enter an integer."}));
    EXPECT_TRUE(dialog->isVisible());

    // Winners are kept in a signed field: above its range is refused, not turned negative.
    dialog->m_editStopTime->setText("0");
    // 3000000000 is above 2147483647, the largest qint32, so it is refused with a range message
    // rather than stored as a negative number.
    dialog->m_editQuantity->setText("3000000000");
    prompter.messages.clear();
    ClickOk();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Please enter an integer between 0 and"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(level.m_base.m_nQuantity, 5);
}

TEST_F(BaseSettingsTest, TheDefaultLevelKeepsItsNameAndWinners) {
    // A negative winner count stays as it is, shown in a locked box.
    level.m_base.m_nQuantity = -10; // its prize levels ask for more than the pool holds
    Open(true);
    EXPECT_FALSE(dialog->m_editName->isEnabled());
    EXPECT_FALSE(dialog->m_editQuantity->isEnabled());
    EXPECT_EQ(dialog->m_editQuantity->text(), "-10");
    // Two numbers on the screen pass although -10 winners would not: read unsigned, -10 is huge.
    dialog->m_editPerScreen->setText("2");
    ClickOk();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(level.m_base.m_nQuantity, -10);
    EXPECT_EQ(level.m_base.m_nPerScreen, 2);
}

// When the prize levels take the whole pool the default level has no winners left; its pause,
// automatic mode and numbers on the screen are still its own to set, but never none on the screen.
TEST_F(BaseSettingsTest, TheDefaultLevelWithNoWinnersLeftStillTakesItsSettings) {
    level.m_base.m_nQuantity = 0;
    level.m_base.m_bAutoDraw = 0;
    Open(true);
    // The default level's other settings can still be changed with no winners left.
    dialog->m_checkAutoDraw->setChecked(true);
    dialog->m_editPerScreen->setText("3");
    ClickOk();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(level.m_base.m_bAutoDraw, 1);
    EXPECT_EQ(level.m_base.m_nPerScreen, 3);
    EXPECT_EQ(level.m_base.m_nQuantity, 0);

    Open(true);
    // Zero numbers on the screen is refused even with zero winners.
    dialog->m_editPerScreen->setText("0");
    ClickOk();
    EXPECT_EQ(prompter.messages, QStringList({PrizeBaseSettings::PerScreenText()}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(level.m_base.m_nPerScreen, 3);
}

TEST_F(BaseSettingsTest, TypingMoreThanOneNumberClearsAndLocksStopABit) {
    // Ten winners, so three numbers on the screen is within the winners rule.
    level.m_base.m_nQuantity = 10;
    level.m_takeStyle.m_nStopMode = 1;
    Open();
    // More than one number on the screen clears "stop a bit", locks it, frees stop all, and
    // disables the direction.
    Type(dialog->m_editPerScreen, "3");
    EXPECT_FALSE(dialog->m_checkStopDigit->isChecked());
    EXPECT_FALSE(dialog->m_checkStopDigit->isEnabled());
    EXPECT_TRUE(dialog->m_radioStop[0]->isEnabled());
    EXPECT_FALSE(dialog->m_radioDirection[0]->isEnabled());

    dialog->m_radioStop[0]->click();
    // Going back to one disables stop all again, so the selection moves to the second radio.
    Type(dialog->m_editPerScreen, "1");
    EXPECT_TRUE(dialog->m_radioStop[1]->isChecked());
    EXPECT_FALSE(dialog->m_radioStop[0]->isEnabled());
    EXPECT_TRUE(dialog->m_checkStopDigit->isEnabled());
    EXPECT_FALSE(dialog->m_radioDirection[0]->isEnabled());
    dialog->m_checkStopDigit->click();
    // The direction is enabled only once "stop a bit" is checked.
    EXPECT_TRUE(dialog->m_radioDirection[0]->isEnabled());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(BaseSettingsTest, AutoDrawUnlocksItsTimes) {
    Open();
    EXPECT_FALSE(dialog->m_editScrollTime->isEnabled());
    dialog->m_checkAutoDraw->click();
    EXPECT_TRUE(dialog->m_editScrollTime->isEnabled());
    // Automatic draw shows 800 in the scroll time box.
    EXPECT_EQ(dialog->m_editScrollTime->text(), "800");
    dialog->m_checkAutoDraw->click();
    EXPECT_FALSE(dialog->m_editSwitchTime->isEnabled());
}

TEST_F(BaseSettingsTest, TypingTooManyWarnsOnceAndKeepsTheFocus) {
    OpenActive();
    // Typing 7 with 5 winners warns at once, keeps the focus in the box, and selects the wrong
    // text.
    Type(dialog->m_editPerScreen, "7");
    EXPECT_EQ(prompter.messages, QStringList({PrizeBaseSettings::PerScreenText()}));
    EXPECT_TRUE(dialog->m_editPerScreen->hasFocus());
    EXPECT_EQ(dialog->m_editPerScreen->selectedText(), "7");
    // Leaving it still wrong says nothing more.
    dialog->m_editName->setFocus();
    // The dialog is already marked as warned, so a second wrong value and leaving the box add no
    // message.
    Type(dialog->m_editPerScreen, "9");
    dialog->m_editName->setFocus();
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(BaseSettingsTest, LeavingAWrongValueForAnotherBoxWarnsAndComesBack) {
    OpenActive();
    dialog->m_editPerScreen->setFocus();
    // setText does not warn on its own; the warning comes when the focus leaves the box.
    dialog->m_editPerScreen->setText("0");
    dialog->m_editName->setFocus();
    EXPECT_EQ(prompter.messages, QStringList({PrizeBaseSettings::PerScreenText()}));
    EXPECT_TRUE(dialog->m_editPerScreen->hasFocus());
}

TEST_F(BaseSettingsTest, LeavingAWrongValueByCancelSaysNothingAndCancels) {
    OpenActive();
    dialog->m_editPerScreen->setFocus();
    dialog->m_editPerScreen->setText("9");
    // Cancel takes the focus away without warning, and the level keeps its old count.
    QTest::mouseClick(dialog->m_btnCancel, Qt::LeftButton);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(level.m_base.m_nPerScreen, 1);
}

TEST_F(BaseSettingsTest, AnEmptiedBoxWaitsForTheNextDigit) {
    level.m_base.m_nQuantity = 10;
    OpenActive();
    // An empty box is not yet a wrong value, so nothing is said.
    Type(dialog->m_editPerScreen, "");
    EXPECT_TRUE(prompter.messages.isEmpty());
    QTest::keyClicks(dialog->m_editPerScreen, "4");
    EXPECT_TRUE(prompter.messages.isEmpty());
    // Four numbers on the screen is more than one, so "stop a bit" is locked.
    EXPECT_FALSE(dialog->m_checkStopDigit->isEnabled());
}

TEST(PrizeBaseSettingsCommand, RunsModallyOnTheLevelAndKnowsTheDefaultLevel) {
    TumoStatus status;
    // Two levels: level 0, the default level, and one prize level. The pool holds 50 numbers of 2
    // digits.
    status.SetLevels({GradeInfo(), GradeInfo()});
    status.m_nuBase.m_nCount = 50;
    status.m_nuBase.m_nDigits = 2;
    status.RecomputeDefaultGradeTotal();
    RecordingPrompter prompter;
    QList<QWidget*> registered;
    bool quantityLocked = false;
    // The modal dialog is answered from inside its own loop, once it is up.
    QTimer answer;
    // EditLevel blocks in the dialog's modal loop, so a repeating 10 ms timer looks for the dialog
    // from inside that loop. It stops once the dialog is found.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PrizeBaseSettings*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        quantityLocked = !dialog->m_editQuantity->isEnabled();
        dialog->m_editPerScreen->setText("3");
        dialog->accept();
        // If OK refused the values the dialog is still visible, so it is rejected to end the modal
        // loop.
        if (dialog->isVisible())
            dialog->reject(); // refused: the test fails below instead of hanging
    });
    answer.start(10);
    // The callback receives each window to register with the guide, and exactly one is expected.
    const PrizeLevels::Outcome outcome =
        PrizeBaseSettings::EditLevel(nullptr, status, status.Level(0), &prompter,
                                     [&](QWidget* window) { registered << window; });
    EXPECT_TRUE(quantityLocked);
    EXPECT_EQ(registered.size(), 1);
    // Changing the numbers on the screen resets the layout to three entries, and the default
    // level's winner count reads 49 with its box locked.
    EXPECT_EQ(outcome, PrizeLevels::Outcome::LayoutReset);
    EXPECT_EQ(status.Level(0).m_base.m_nPerScreen, 3);
    EXPECT_EQ(status.Level(0).m_base.m_nQuantity, 49);
    EXPECT_EQ(status.Level(0).m_sym.m_listLayout.size(), 3);
}
