/*
 * Tests the page that edits the "other" options: a Sheet_Other is built over a TumoStatus, a
 * RecordingPrompter and a stubbed source for the monitor count and one movie variable, then driven
 * through its check boxes, radio buttons and combo boxes as a user would. Each test sets the
 * fixture's fields first and then calls Open(), because the page takes its sources when it is
 * constructed. Hot-key changes land in status.m_options.m_accel as each choice is made, while
 * SaveOptions writes the rest and sets MonitorChanged. Record reads a command's entry with an
 * offset of one, so kDraw reads m_accel[1].
 */
#include "settings/Sheet_Other.h"

#include "common/RecordingPrompter.h"
#include "controls/XComBoxReadOnly.h"
#include "model/TumoStatus.h"
#include "settings/HotKeyRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Order of the commands in the command list; Record adds one to reach the m_accel slot, so
// kRestart is m_accel[2] and kSettings m_accel[3].
enum Command { kDraw = 0, kRestart = 1, kSettings = 2, kView = 3, kQuit = 4 };
// Indexes into m_radioModifier. The tests show the fVirt value each choice gives: 1 with no
// modifier, 5 with Shift, 9 with Ctrl, 17 with Alt.
enum Modifier { kCtrl = 0, kShift = 1, kAlt = 2 };

// Gathers the texts in list order, so a whole list can be compared at once.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A choice made with the mouse: the selection changes and the owner hears of it.
void Choose(QComboBox* combo, const QString& text) {
    // findText gives -1 when the text is absent; the fatal assertion then returns from Choose
    // only, and the test goes on.
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex on its own does not emit activated, so the signal is sent by hand to reach
    // the page's handler.
    Q_EMIT combo->activated(index);
}

// symbols is what the stub returns for the symbol bits, and a null string means the movie cannot
// be read; moviePath keeps the last path asked for; monitors is the count the page is given.
struct SheetOtherTest : ::testing::Test {
    TumoStatus status;
    RecordingPrompter prompter;
    QString symbols = "0123456789";
    QString moviePath;
    int monitors = 3;
    std::unique_ptr<Sheet_Other> page;

    // The page reads its symbols from level 0's default file, which OpensWithTheStoredOptions
    // checks through moviePath.
    SheetOtherTest() {
        status.AddLevel(GradeInfo());
        status.Level(0).m_sym.m_strDefaultFile = "DefSym.swf";
    }
    void Open() {
        OtherPageSources sources;
        sources.monitorCount = monitors;
        // Reads symbols when it is called, not when it is made. Any other variable name gets
        // nullopt, like an unreadable movie.
        sources.readVariable = [this](const QString& path,
                                      const QString& name) -> std::optional<QString> {
            moviePath = path;
            if (symbols.isNull() || name != "_root._level0.SymbolsBits")
                return std::nullopt;
            return symbols;
        };
        // No parent widget: the page is owned by the unique_ptr alone.
        page = std::make_unique<Sheet_Other>(&status, &prompter, nullptr, sources);
    }
    // Slot 0 of m_accel is not read by these tests.
    const AccelEntry& Record(int command) const { return status.m_options.m_accel[command + 1]; }
};

} // namespace

// Mouse control, stop at startup and allow delete are all off here, so the widgets that depend on
// them must open disabled.
TEST_F(SheetOtherTest, OpensWithTheStoredOptions) {
    OtherOption& o = status.m_options;
    o.m_bMouseControl = 0;
    o.m_nMouseMode = 1;
    o.m_bShowButtons = 0;
    o.m_bStopAtStartup = 0;
    o.m_chStartSymbol = '7';
    o.m_bAllowDelete = 0;
    o.m_nMonitor = 2;
    Open();
    EXPECT_TRUE(page->IsInitialised());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(moviePath.endsWith("/DefSym.swf"));

    EXPECT_FALSE(page->m_checkMouseControl->isChecked());
    EXPECT_TRUE(page->m_radioMouse[1]->isChecked());
    for (QRadioButton* radio : page->m_radioMouse)
        EXPECT_FALSE(radio->isEnabled());
    EXPECT_FALSE(page->m_checkShowButtons->isChecked());
    EXPECT_FALSE(page->m_checkStopAtStartup->isChecked());
    EXPECT_FALSE(page->m_comboChar->isEnabled());
    EXPECT_EQ(page->m_comboChar->currentText(), "7");
    EXPECT_FALSE(page->m_checkAllowDelete->isChecked());
    EXPECT_FALSE(page->m_labelDelete->isEnabled());
    // Three monitors give three items, and m_nMonitor 2 selects "Monitor:2": the stored value
    // counts from one.
    EXPECT_EQ(Items(page->m_comboMonitor), QStringList({"Monitor:1", "Monitor:2", "Monitor:3"}));
    EXPECT_EQ(page->m_comboMonitor->currentText(), "Monitor:2");

    // Command 0 (Draw, plain Space) is shown first.
    EXPECT_EQ(page->m_comboCommand->currentText(), "Draw out a winning number");
    EXPECT_EQ(Items(page->m_comboCommand), HotKeyRules::CommandItems());
    EXPECT_EQ(page->m_comboKey->currentText(), "<Space>");
    // For Draw on plain Space every modifier is both unchecked and disabled.
    for (QRadioButton* radio : page->m_radioModifier) {
        EXPECT_FALSE(radio->isChecked());
        EXPECT_FALSE(radio->isEnabled());
    }
}

TEST_F(SheetOtherTest, CheckBoxesEnableWhatDependsOnThem) {
    status.m_options.m_bStopAtStartup = 0;
    Open();
    page->m_checkStopAtStartup->click();
    EXPECT_TRUE(page->m_comboChar->isEnabled());
    // click() toggles and emits the signal, so each click flips the state that the next check
    // depends on.
    page->m_checkMouseControl->click(); // on by default: now off
    EXPECT_FALSE(page->m_radioMouse[2]->isEnabled());
    page->m_checkMouseControl->click();
    EXPECT_TRUE(page->m_radioMouse[0]->isEnabled());
    page->m_checkAllowDelete->click();
    EXPECT_FALSE(page->m_labelDelete->isEnabled());
}

TEST_F(SheetOtherTest, AnUnreadableSymbolMovieLeavesThePageUnsaved) {
    // A null symbols string makes the reader fail, so the page reports once and leaves the symbol
    // and monitor lists empty.
    symbols = QString();
    status.m_options.m_nMonitor = 1;
    Open();
    EXPECT_EQ(prompter.messages, QStringList({"Incompatible symbol file!"}));
    EXPECT_FALSE(page->IsInitialised());
    EXPECT_EQ(page->m_comboChar->count(), 0);
    EXPECT_EQ(page->m_comboMonitor->count(), 0);

    // Hot keys still work and stand; the rest is never saved.
    Choose(page->m_comboCommand, "Quit");
    Choose(page->m_comboKey, "X");
    page->m_checkShowButtons->click();
    page->SaveOptions();
    EXPECT_EQ(Record(kQuit).key, 'X');
    // Show buttons starts at 1 and the click would make it 0; it still reads 1, so the check box
    // was not saved.
    EXPECT_EQ(status.m_options.m_bShowButtons, 1);
    EXPECT_FALSE(page->MonitorChanged());
}

TEST_F(SheetOtherTest, SpaceAndReturnComeAndGoWithTheCommand) {
    Open();
    Choose(page->m_comboCommand, "Settings...");
    // Settings is offered the 26 letters only; Space and Return are listed for Draw and nowhere
    // else.
    EXPECT_EQ(page->m_comboKey->count(), 26);
    EXPECT_EQ(page->m_comboKey->currentText(), "S");
    EXPECT_TRUE(page->m_radioModifier[kCtrl]->isChecked());
    EXPECT_TRUE(page->m_radioModifier[kCtrl]->isEnabled());

    Choose(page->m_comboCommand, "Draw out a winning number");
    EXPECT_EQ(page->m_comboKey->itemText(0), "<Space>");
    EXPECT_EQ(page->m_comboKey->itemText(1), "<Return>");
    EXPECT_EQ(page->m_comboKey->currentText(), "<Space>");
}

TEST_F(SheetOtherTest, DrawAndRestartMayShareAKeyTheOthersMayNot) {
    Open();
    Choose(page->m_comboCommand, "Restart");
    Choose(page->m_comboKey, "<Space>");
    EXPECT_TRUE(prompter.messages.isEmpty());
    // Space is stored as 0x20.
    EXPECT_EQ(Record(kRestart).key, 0x20);

    Choose(page->m_comboCommand, "Quit");
    // Quit keeps its Ctrl, so choosing S would make Ctrl+S, which Settings already has.
    Choose(page->m_comboKey, "S"); // Settings has Ctrl+S
    EXPECT_EQ(prompter.messages, QStringList({HotKeyRules::KeyUsedText()}));
    // On refusal the stored key and modifier are left as they were: Q, with fVirt 9.
    EXPECT_EQ(Record(kQuit).key, 'Q');
    EXPECT_EQ(Record(kQuit).fVirt, 9);
    // The list shows the stored key again for the next choice.
    EXPECT_EQ(page->m_comboKey->currentText(), "Q");
    page->m_comboKey->hidePopup();
}

// Quit on Draw's key would never fire: the press goes to Draw.
TEST_F(SheetOtherTest, NoOtherCommandTakesDrawsKey) {
    Open();
    // Draw is the command shown when the page opens.
    Choose(page->m_comboKey, "D"); // Draw, the command shown first
    Choose(page->m_comboCommand, "Quit");
    Choose(page->m_comboKey, "D");
    EXPECT_EQ(prompter.messages, QStringList({HotKeyRules::KeyUsedText()}));
    EXPECT_EQ(Record(kDraw).key, 'D');
    EXPECT_EQ(Record(kQuit).key, 'Q');
    page->m_comboKey->hidePopup();
}

TEST_F(SheetOtherTest, ModifierClickedTwiceIsTakenBack) {
    Open();
    Choose(page->m_comboCommand, "View winning numbers"); // Ctrl+V
    // The modifier radios are exclusive: Shift turns Ctrl off, and fVirt goes from 9 to 5.
    page->m_radioModifier[kShift]->click();
    EXPECT_EQ(Record(kView).fVirt, 5);
    EXPECT_FALSE(page->m_radioModifier[kCtrl]->isChecked());
    page->m_radioModifier[kCtrl]->click();
    EXPECT_EQ(Record(kView).fVirt, 9);
    // Clicking the radio that is already checked clears it, and fVirt falls back to 1, the
    // no-modifier value.
    page->m_radioModifier[kCtrl]->click();
    EXPECT_EQ(Record(kView).fVirt, 1);
    EXPECT_EQ(Record(kView).key, 'V');
    for (QRadioButton* radio : page->m_radioModifier)
        EXPECT_FALSE(radio->isChecked());
    EXPECT_EQ(Record(kView).cmd, OtherOption::kCmdShowWinning);
}

TEST_F(SheetOtherTest, ReturnForRestartClearsAndLocksTheModifier) {
    // Restart starts as Ctrl+R, stored as fVirt 9.
    status.m_options.m_accel[2] = AccelEntry{9, 'R', OtherOption::kCmdRestart};
    Open();
    Choose(page->m_comboCommand, "Restart");
    EXPECT_TRUE(page->m_radioModifier[kCtrl]->isChecked());
    // Return, stored as 0x0D, drops the modifier to fVirt 1 and locks the radios until a letter is
    // chosen.
    Choose(page->m_comboKey, "<Return>");
    EXPECT_EQ(Record(kRestart).key, 0x0D);
    EXPECT_EQ(Record(kRestart).fVirt, 1);
    for (QRadioButton* radio : page->m_radioModifier) {
        EXPECT_FALSE(radio->isChecked());
        EXPECT_FALSE(radio->isEnabled());
    }
    Choose(page->m_comboKey, "K");
    EXPECT_TRUE(page->m_radioModifier[kAlt]->isEnabled());
    EXPECT_EQ(Record(kRestart).key, 'K');
}

TEST_F(SheetOtherTest, AKeyTheListLacksShowsNoItemAndKeepsItsKey) {
    // Ctrl+Shift+F5 from a file of the other build: shown as Shift, no key item.
    status.m_options.m_accel[3] = AccelEntry{0x0D, 0x74, OtherOption::kCmdSettings};
    Open();
    Choose(page->m_comboCommand, "Settings...");
    // The key is not in the list, so nothing is selected.
    EXPECT_EQ(page->m_comboKey->currentIndex(), -1);
    EXPECT_TRUE(page->m_radioModifier[kShift]->isChecked());
    // Alt replaces both modifiers, giving fVirt 17; the key the list lacks is kept.
    page->m_radioModifier[kAlt]->click();
    EXPECT_EQ(Record(kSettings).key, 0x74);
    EXPECT_EQ(Record(kSettings).fVirt, 17);
}

TEST_F(SheetOtherTest, SavingWritesTheOptionsAndReportsAChangedMonitor) {
    // The defaults invert the clicks below: show buttons goes from 1 to 0, stop at startup from 0
    // to 1.
    status.m_options.m_chStartSymbol = '0';
    Open();
    page->m_checkShowButtons->click();
    page->m_checkStopAtStartup->click();
    page->m_radioMouse[0]->click();
    Choose(page->m_comboChar, "5");
    Choose(page->m_comboMonitor, "Monitor:3");
    page->SaveOptions();
    const OtherOption& o = status.m_options;
    EXPECT_EQ(o.m_bShowButtons, 0);
    EXPECT_EQ(o.m_bStopAtStartup, 1);
    EXPECT_EQ(o.m_nMouseMode, 0);
    EXPECT_EQ(o.m_chStartSymbol, '5');
    EXPECT_EQ(o.m_nMonitor, 3);
    // Monitor 3 differs from the value the options opened with, so the change is reported.
    EXPECT_TRUE(page->MonitorChanged());
}

TEST_F(SheetOtherTest, SavingUnchangedReportsNoMonitorChange) {
    status.m_options.m_nMonitor = 2;
    Open();
    page->SaveOptions();
    EXPECT_FALSE(page->MonitorChanged());
    EXPECT_EQ(status.m_options.m_nMonitor, 2);
    // Mouse control keeps its default of 1 through a save with nothing changed.
    EXPECT_EQ(status.m_options.m_bMouseControl, 1);
}

TEST_F(SheetOtherTest, AGoneMonitorAndAnUnknownStartCharacterOpenWithoutChoice) {
    // "ABC" does not contain '0', and stored monitor 4 is past the two that exist, so neither list
    // has a current item.
    symbols = "ABC";
    status.m_options.m_chStartSymbol = '0';
    status.m_options.m_nMonitor = 4;
    monitors = 2;
    Open();
    EXPECT_EQ(page->m_comboChar->currentIndex(), -1);
    EXPECT_EQ(page->m_comboMonitor->currentIndex(), -1);
    page->SaveOptions();
    // The old character stands; the monitor becomes one that exists, reported as a change.
    EXPECT_EQ(status.m_options.m_chStartSymbol, '0');
    // A monitor that no longer exists is saved as 1, the first one.
    EXPECT_EQ(status.m_options.m_nMonitor, 1);
    EXPECT_TRUE(page->MonitorChanged());
}
