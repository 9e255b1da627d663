/*
 * Edits one prize level's base settings in a modal dialog: name, winner count, numbers per screen,
 * stop style, digit stop and direction, pause and auto-draw times. ModalEditor builds a fresh
 * dialog per call and sets the level, the default-level flag and the screen-room function on it;
 * the controls are filled on first show and the level is written only when accept has read and
 * checked every field. m_fields carries values between controls and level, and PeekFields
 * refreshes it while typing so the per-screen rule can adjust the stop controls and warn. The
 * default level, index 0, keeps its name and winner count.
 */
#include "settings/PrizeBaseSettings.h"

#include "controls/ControlId.h"
#include "model/GradeInfo.h"
#include "model/Prompter.h"
#include "model/TumoStatus.h"
#include "settings/DialogData.h"
#include "show/PlaySym.h"
#include "show/SettingsHost.h"
#include "show/SymbolLayout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Every count and time box is built here: digits only, tagged with its control id.
QLineEdit* NumberEdit(int id) {
    auto* edit = new QLineEdit;
    DialogData::DigitsOnly(edit);
    SetControlId(edit, id);
    return edit;
}

// Quantities are kept in 32-bit signed fields: a larger number would turn negative there.
bool ReadCount(QLineEdit* edit, quint32& value, Prompter& prompter) {
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    quint32 v = 0;
    if (!DialogData::ReadUInt(edit, v, prompter))
        return false;
    // Example: 3000000000 passes ReadUInt but exceeds 2147483647, so the range prompt shows and
    // the box is selected; value is left unchanged on any refusal.
    if (v > quint32(kMax)) {
        prompter.Message(DialogData::IntegerRangePrompt(0, kMax), Prompter::Icon::Warning);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = v;
    return true;
}

// What has been typed so far; a text that is no number yet counts as 0.
quint32 Peek(const QLineEdit* edit) {
    // Unlike ReadCount it never prompts or moves focus, so it can run on every keystroke.
    quint32 value = 0;
    return DialogData::ParseUInt(edit->text(), value) ? value : 0;
}

} // namespace

QString PrizeBaseSettings::PerScreenText() {
    return QStringLiteral("The quantity of winning numbers on the screen once time should not be "
                          "ZERO or bigger than the quantity of winning numbers in this prize "
                          "level.");
}

QString PrizeBaseSettings::NameText() {
    return QStringLiteral("Please enter a name for this prize level.");
}

PrizeBaseSettings::PrizeBaseSettings(Prompter* prompter, QWidget* parent)
    : QDialog(parent), m_boxes(this), m_pPrompter(prompter ? prompter : &m_boxes) {
    setWindowTitle(QStringLiteral("The base settings of this prize level"));
    BuildControls();
}

QString PrizeBaseSettings::ScreenRoomText(quint32 most) {
    return QStringLiteral("So many numbers on the screen would be too small to read. At most %1 "
                          "numbers of this prize level fit on the screen.")
        .arg(most);
}

PrizeBaseSettings::ScreenRoom PrizeBaseSettings::RoomOf(SettingsHost& main) {
    // The function holds main by reference, so the host must outlive every editor given it.
    return [&main](const GradeInfo& level) -> quint32 {
        // The draw window covers the screen the show runs on.
        const QSize screen = main.Window().size();
        // 0 stands for no known limit: BeyondScreen then refuses nothing.
        if (screen.isEmpty())
            return 0;
        const QSize movie = PlaySym::ReadLevelMovieSize(level.m_sym.m_strDefaultFile);
        // The level's movie size, the window size and the pool's digit count together set the most
        // rows MostReadableRows allows.
        return quint32(
            SymbolLayout::MostReadableRows(movie, screen, main.Status().m_nuBase.m_nDigits));
    };
}

PrizeLevels::Editor PrizeBaseSettings::ModalEditor(QWidget* parent, Prompter* prompter,
                                                   std::function<void(QWidget*)> registerWithGuide,
                                                   ScreenRoom room) {
    // The level, the default flag and the screen room are set after construction, which is why the
    // controls are filled on first show and not in the constructor.
    return [parent, prompter, registerWithGuide = std::move(registerWithGuide),
            room = std::move(room)](GradeInfo& copy, bool defaultLevel) {
        PrizeBaseSettings dialog(prompter, parent);
        dialog.m_pGradeInfo = &copy;
        dialog.m_bDefaultLevel = defaultLevel ? 1 : 0;
        dialog.m_screenRoom = room;
        // Connected per dialog, so the callback receives this dialog when OnInitDialog emits the
        // signal.
        if (registerWithGuide)
            connect(&dialog, &PrizeBaseSettings::registerWithGuide, &dialog, registerWithGuide);
        // copy is written only by a successful accept, so a false return leaves it as given.
        return dialog.exec() == QDialog::Accepted;
    };
}

PrizeLevels::Outcome PrizeBaseSettings::EditLevel(QWidget* parent, TumoStatus& status,
                                                  GradeInfo& level, Prompter* prompter,
                                                  std::function<void(QWidget*)> registerWithGuide,
                                                  ScreenRoom room) {
    MessageBoxPrompter boxes(parent);
    // The local message boxes serve EditBaseSettings when no prompter is given; the dialog falls
    // back on its own.
    Prompter& asker = prompter ? *prompter : boxes;
    const bool defaultLevel = status.IndexOf(&level) == 0;
    return PrizeLevels::EditBaseSettings(
        status, level, defaultLevel, asker,
        ModalEditor(parent, prompter, std::move(registerWithGuide), std::move(room)));
}

void PrizeBaseSettings::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildBaseGroup());
    layout->addWidget(BuildPerScreenGroup());
    layout->addWidget(BuildTakeStyleGroup());
    layout->addWidget(BuildAutoGroup());
    auto* buttons = new QDialogButtonBox;
    m_btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // OK is the default button, so Enter runs this class's accept, which checks every field before
    // closing.
    m_btnOK->setDefault(true);
    SetControlId(m_btnOK, 1);
    SetControlId(m_btnCancel, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrizeBaseSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrizeBaseSettings::reject);
    layout->addWidget(buttons);
}

QWidget* PrizeBaseSettings::BuildBaseGroup() {
    auto* group = new QGroupBox(QStringLiteral("The base information"), this);
    auto* form = new QFormLayout(group);
    m_editName = new QLineEdit;
    SetControlId(m_editName, kIdName);
    m_editQuantity = NumberEdit(kIdQuantity);
    m_editQuantity->setMaximumWidth(120);
    m_checkPause = new QCheckBox(
        QStringLiteral("The prize draw will be paused when this prize level is finished. Restart "
                       "tumo to enter the next prize level."));
    SetControlId(m_checkPause, kIdPause);
    form->addRow(QStringLiteral("Prize level name:"), m_editName);
    form->addRow(QStringLiteral("The quantity of the winning numbers in this prize level:"),
                 m_editQuantity);
    form->addRow(m_checkPause);
    return group;
}

QWidget* PrizeBaseSettings::BuildPerScreenGroup() {
    auto* group =
        new QGroupBox(QStringLiteral("The quantity of numbers on the screen in this prize level"));
    auto* form = new QFormLayout(group);
    m_editPerScreen = NumberEdit(kIdPerScreen);
    m_editPerScreen->setMaximumWidth(120);
    // The filter catches focus leaving the box, where an empty or wrong count is judged.
    m_editPerScreen->installEventFilter(this);
    form->addRow(QStringLiteral("The quantity of numbers on the screen:"), m_editPerScreen);
    // An emptied box waits for the digits still to come; leaving it empty is judged on leaving.
    connect(m_editPerScreen, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty())
            OnPerScreenRule(true);
    });
    return group;
}

QWidget* PrizeBaseSettings::BuildTakeStyleGroup() {
    auto* group = new QGroupBox(QStringLiteral("How to draw winning numbers in this prize level"));
    auto* column = new QVBoxLayout(group);
    auto* stops = new QButtonGroup(group);
    m_radioStop[0] = new QRadioButton(QStringLiteral("Stop all numbers on the screen once time."));
    m_radioStop[1] = new QRadioButton(QStringLiteral("Stop one number on the screen once time."));
    m_checkStopDigit = new QCheckBox(QStringLiteral("Stop a bit of a number once time."));
    auto* directions = new QButtonGroup(group);
    m_radioDirection[0] = new QRadioButton(QStringLiteral("From right to left."));
    m_radioDirection[1] = new QRadioButton(QStringLiteral("From left to right."));
    SetControlId(m_radioStop[0], kIdStopAll);
    SetControlId(m_radioStop[1], kIdStopOne);
    SetControlId(m_checkStopDigit, kIdStopDigit);
    SetControlId(m_radioDirection[0], kIdRightToLeft);
    SetControlId(m_radioDirection[1], kIdLeftToRight);
    // The groups make each pair exclusive; ids follow the array index, the same index ShowFields
    // compares stopStyle and direction with.
    for (int i = 0; i < 2; ++i) {
        stops->addButton(m_radioStop[i], i);
        directions->addButton(m_radioDirection[i], i);
    }
    column->addWidget(m_radioStop[0]);
    column->addWidget(m_radioStop[1]);
    // The digit box sits indented under the stop choices, and the direction pair, which
    // OnStopDigit enables, further in.
    auto* digit = new QHBoxLayout;
    digit->addSpacing(20);
    digit->addWidget(m_checkStopDigit);
    column->addLayout(digit);
    auto* direction = new QHBoxLayout;
    direction->addSpacing(40);
    direction->addWidget(m_radioDirection[0]);
    direction->addWidget(m_radioDirection[1]);
    direction->addStretch(1);
    column->addLayout(direction);
    connect(m_checkStopDigit, &QCheckBox::clicked, this, &PrizeBaseSettings::OnStopDigit);
    return group;
}

QWidget* PrizeBaseSettings::BuildAutoGroup() {
    auto* group = new QGroupBox(QStringLiteral("Auto Draw"), this);
    auto* form = new QFormLayout(group);
    m_checkAutoDraw = new QCheckBox(QStringLiteral("Enable Auto Draw"));
    SetControlId(m_checkAutoDraw, kIdAutoDraw);
    m_editStopTime = NumberEdit(kIdStopTime);
    m_editScrollTime = NumberEdit(kIdScrollTime);
    m_editSwitchTime = NumberEdit(kIdSwitchTime);
    for (QLineEdit* edit : {m_editStopTime, m_editScrollTime, m_editSwitchTime})
        edit->setMaximumWidth(120);
    form->addRow(m_checkAutoDraw);
    form->addRow(QStringLiteral("Stop time(ms): "), m_editStopTime);
    form->addRow(QStringLiteral("Scrolling time(ms):"), m_editScrollTime);
    form->addRow(QStringLiteral("Screen switch time(ms): "), m_editSwitchTime);
    connect(m_checkAutoDraw, &QCheckBox::clicked, this, &PrizeBaseSettings::OnAutoDraw);
    return group;
}

void PrizeBaseSettings::showEvent(QShowEvent* event) {
    // Runs once on the first show, so hiding and showing again keeps what was typed.
    if (!m_bSetUp) {
        m_bSetUp = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void PrizeBaseSettings::OnInitDialog() {
    Q_EMIT registerWithGuide(this);
    if (m_pGradeInfo) {
        // Without a level the initial values of m_fields are shown as they are.
        m_fields = BaseSettingsFields::FromLevel(*m_pGradeInfo);
        // Reads the level's movie: once, not at every digit typed.
        if (m_screenRoom)
            m_nMostPerScreen = m_screenRoom(*m_pGradeInfo);
    }
    ShowFields();
    // The stored per-screen count and digit stop decide the enabling, the same rule
    // OnPerScreenRule applies later.
    ApplyEnabling(BaseSettingsFields::EnablingFor(m_fields.perScreen, m_fields.stopDigit));
    // PeekFields and ReadFields test isEnabled, so disabling the quantity here keeps the level's
    // computed count; the name box keeps the level's name.
    if (m_bDefaultLevel) {
        m_editName->setEnabled(false);
        m_editQuantity->setEnabled(false);
    }
    for (QLineEdit* edit : {m_editStopTime, m_editScrollTime, m_editSwitchTime})
        edit->setEnabled(m_fields.autoDraw);
}

void PrizeBaseSettings::ShowFields() {
    m_editName->setText(m_fields.name);
    // The default level's winners are what the pool leaves, which can be below 0.
    m_editQuantity->setText(QString::number(qint32(m_fields.quantity)));
    m_editPerScreen->setText(QString::number(m_fields.perScreen));
    for (int i = 0; i < 2; ++i) {
        m_radioStop[i]->setChecked(m_fields.stopStyle == i);
        m_radioDirection[i]->setChecked(m_fields.direction == i);
    }
    m_checkStopDigit->setChecked(m_fields.stopDigit);
    m_checkPause->setChecked(m_fields.pause);
    m_checkAutoDraw->setChecked(m_fields.autoDraw);
    m_editStopTime->setText(QString::number(m_fields.stopTime));
    m_editScrollTime->setText(QString::number(m_fields.scrollTime));
    m_editSwitchTime->setText(QString::number(m_fields.switchTime));
}

void PrizeBaseSettings::PeekFields() {
    // A default level's winners are not edited: the level's own value stands.
    if (m_editQuantity->isEnabled())
        m_fields.quantity = Peek(m_editQuantity);
    // An empty box peeks as 0, which the per-screen rule then treats as a zero count.
    m_fields.perScreen = Peek(m_editPerScreen);
    m_fields.stopDigit = m_checkStopDigit->isChecked();
    m_fields.autoDraw = m_checkAutoDraw->isChecked();
}

bool PrizeBaseSettings::ReadFields() {
    Prompter& prompter = *m_pPrompter;
    // Works on a copy: any refused field returns false with m_fields untouched, after DialogData
    // or ReadCount has prompted and focused the box.
    BaseSettingsFields f = m_fields;
    f.name = m_editName->text();
    if (m_editQuantity->isEnabled() && !ReadCount(m_editQuantity, f.quantity, prompter))
        return false;
    if (!ReadCount(m_editPerScreen, f.perScreen, prompter))
        return false;
    // Only the second radio is tested, so with neither checked the style reads as stop all.
    f.stopStyle =
        m_radioStop[1]->isChecked() ? BaseSettingsFields::kStopOne : BaseSettingsFields::kStopAll;
    f.direction = m_radioDirection[1]->isChecked() ? BaseSettingsFields::kLeftToRight
                                                   : BaseSettingsFields::kRightToLeft;
    f.stopDigit = m_checkStopDigit->isChecked();
    f.pause = m_checkPause->isChecked();
    f.autoDraw = m_checkAutoDraw->isChecked();
    // The times go through ReadInt, not ReadCount, so the 32-bit cap on counts is not added here.
    if (!DialogData::ReadInt(m_editStopTime, f.stopTime, prompter) ||
        !DialogData::ReadInt(m_editScrollTime, f.scrollTime, prompter) ||
        !DialogData::ReadInt(m_editSwitchTime, f.switchTime, prompter))
        return false;
    m_fields = f;
    return true;
}

// Only the stop and direction controls change; the time boxes follow OnAutoDraw.
void PrizeBaseSettings::ApplyEnabling(const BaseSettingsFields::Enabling& enabling) {
    m_radioStop[0]->setEnabled(enabling.stopAll);
    m_radioStop[1]->setEnabled(enabling.stopOne);
    m_checkStopDigit->setEnabled(enabling.stopDigit);
    m_radioDirection[0]->setEnabled(enabling.direction);
    m_radioDirection[1]->setEnabled(enabling.direction);
}

void PrizeBaseSettings::OnStopDigit() {
    const bool on = m_checkStopDigit->isChecked();
    m_fields.stopDigit = on;
    // The direction pair is usable only while the digit box is ticked.
    m_radioDirection[0]->setEnabled(on);
    m_radioDirection[1]->setEnabled(on);
}

void PrizeBaseSettings::OnAutoDraw() {
    const bool on = m_checkAutoDraw->isChecked();
    m_fields.autoDraw = on;
    for (QLineEdit* edit : {m_editStopTime, m_editScrollTime, m_editSwitchTime})
        edit->setEnabled(on);
}

void PrizeBaseSettings::OnPerScreenRule(bool textUpdate) {
    PeekFields();
    // textUpdate is true for typing and false for leaving the box. m_bWarned is set by
    // RefusePerScreen and not cleared in this file, so this path warns once; accept still refuses
    // through PerScreenAccepted. With Cancel focused no warning shows, so leaving by Cancel is not
    // blocked.
    if (!PerScreenAccepted() && !m_bWarned && !m_btnCancel->hasFocus()) {
        RefusePerScreen();
        return;
    }
    // One number per screen forces stop one. A count of 0, reached only after a warning or with
    // Cancel focused, leaves the controls as they are.
    if (m_fields.perScreen == 1) {
        m_fields.stopStyle = BaseSettingsFields::kStopOne;
        m_radioStop[1]->setChecked(true);
        ApplyEnabling(BaseSettingsFields::EnablingFor(1, m_fields.stopDigit));
    } else if (m_fields.perScreen > 1) {
        // Typing a count above 1 clears the digit stop, while leaving the box keeps it. Example:
        // typing 5 unticks the digit box, then enabling is computed for 5.
        if (textUpdate) {
            m_fields.stopDigit = false;
            m_checkStopDigit->setChecked(false);
        }
        ApplyEnabling(BaseSettingsFields::EnablingFor(m_fields.perScreen, m_fields.stopDigit));
    }
}

bool PrizeBaseSettings::PerScreenAccepted() const {
    // No level may ask for more symbols than a screen shows, whatever the pool's digit count.
    // The default level's winners are what the pool leaves after the prize levels, 0 when they
    // take it all; they are computed, not typed, so they never refuse its other settings.
    const bool valid = m_bDefaultLevel ? m_fields.perScreen != 0 : m_fields.PerScreenValid();
    return valid && m_fields.perScreen <= quint32(GradeBase::kMaxSymbolPositions) &&
           !BeyondScreen();
}

bool PrizeBaseSettings::BeyondScreen() const {
    // Example: room 12 refuses 15; room 0 refuses nothing.
    return m_nMostPerScreen != 0 && m_fields.perScreen > m_nMostPerScreen;
}

void PrizeBaseSettings::RefusePerScreen() {
    // Set before the message opens, so any focus change it brings finds the warning already given.
    m_bWarned = 1;
    // A count the winners allow but the screen does not is told what fits, not the winners rule.
    const bool winnersAllow =
        m_fields.perScreen != 0 && (m_bDefaultLevel || m_fields.PerScreenValid());
    // Example: room 12, count 15 and a winner rule that allows it gives the room text naming 12; a
    // count of 0, or one above kMaxSymbolPositions within the room, gets the general text.
    m_pPrompter->Message(winnersAllow && BeyondScreen() ? ScreenRoomText(m_nMostPerScreen)
                                                        : PerScreenText(),
                         Prompter::Icon::Warning);
    m_editPerScreen->setFocus();
    m_editPerScreen->selectAll();
}

bool PrizeBaseSettings::eventFilter(QObject* watched, QEvent* event) {
    // Focus changes while the dialog is hidden are ignored.
    if (watched == m_editPerScreen && event->type() == QEvent::FocusOut && isVisible()) {
        // Only a move of the focus inside the dialog counts; switching windows (a message box
        // among them) leaves the edit where it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OnPerScreenRule(false);
    }
    // Passed on, so the box still loses focus as usual.
    return QDialog::eventFilter(watched, event);
}

void PrizeBaseSettings::accept() {
    // ReadFields prompts for itself; a refusal keeps the dialog open.
    if (!ReadFields())
        return;
    // The winners of a level are listed and exported under its name; the default level's is
    // not edited here.
    if (!m_bDefaultLevel && GradeBase::IsBlankName(m_fields.name)) {
        m_pPrompter->Message(NameText(), Prompter::Icon::Warning);
        m_editName->setFocus();
        m_editName->selectAll();
        return;
    }
    // Checked again here, since typing and leaving the box warn only once.
    if (!PerScreenAccepted()) {
        RefusePerScreen();
        return;
    }
    // The level is written only after every check passes; the dialog then closes as accepted.
    if (m_pGradeInfo)
        m_fields.ToLevel(*m_pGradeInfo);
    QDialog::accept();
}
