/*
 * Shows every drawn winner in a list and lets the operator clear them, copy them as text, save
 * them to a file, and turn automatic output on or off. Rows come from WinningList::BuildRows over
 * the status and the number store, and copying and saving use those rows rather than reading the
 * store again. The list and the caption stay empty until OnInitDialog fills them. Ticking the box
 * changes only m_bAutoOutput; the option in the status is written by StoreCheckBox when the dialog
 * is closed by its Close button or its frame.
 */
#include "settings/NuTakedOutDD.h"

#include "model/OwnFiles.h"
#include "model/TumoStatus.h"
#include "settings/WinningListModel.h"
#include "show/DrawSequence.h"
#include "show/SettingsHost.h"
#include "store/NuFileDeal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

// Parent: the one given, else the main dialog's window, else none; a null prompter falls back on
// the dialog's own m_boxes.
NuTakedOutDD::NuTakedOutDD(SettingsHost* mainDlg, Prompter* prompter, QWidget* parent)
    : QDialog(parent    ? parent
              : mainDlg ? &mainDlg->Window()
                        : nullptr),
      m_pMainDlg(mainDlg), m_boxes(this), m_pPrompter(prompter ? prompter : &m_boxes) {
    setWindowTitle(QStringLiteral("Winning  Numbers"));
    setModal(true);
    BuildWidgets();
}

void NuTakedOutDD::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("All Winning numbers:"), this));

    m_list = new QTreeView(this);
    m_model = new WinningListModel(m_list);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Pixel widths for the first four columns; the last column then stretches with the view.
    const int widths[] = {40, 100, 160, 200};
    for (int c = 0; c < 4; ++c)
        m_list->setColumnWidth(c, widths[c]);
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(620, 300);
    layout->addWidget(m_list, 1);

    // A path can be long: the caption wraps beside its box, and a click on it ticks the box.
    auto* row = new QHBoxLayout;
    m_check = new QCheckBox(this);
    m_checkText = new QLabel(this);
    m_checkText->setWordWrap(true);
    m_checkText->setTextFormat(Qt::PlainText);
    m_checkText->installEventFilter(this);
    row->addWidget(m_check, 0, Qt::AlignTop);
    row->addWidget(m_checkText, 1);
    layout->addLayout(row);
    // clicked fires for the operator's click and for the click eventFilter makes, but not for
    // setChecked in OnInitDialog.
    connect(m_check, &QCheckBox::clicked, this, [this] { OnAutoOutput(); });

    auto* buttons = new QHBoxLayout;
    const auto add = [&](const char* text, void (NuTakedOutDD::*handler)()) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        // Enter closes the dialog as a whole (below), never through a focused button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    };
    add("Clear all numbers", &NuTakedOutDD::OnClearAll);
    add("Copy numbers", &NuTakedOutDD::OnCopy);
    add("Output numbers", &NuTakedOutDD::OnOutput);
    buttons->addStretch(1);
    add("Close", &NuTakedOutDD::OnCloseButton);
    layout->addLayout(buttons);
}

// Without a status only the empty list is set; the caption stays blank and the box stays unticked.
bool NuTakedOutDD::OnInitDialog() {
    FillList();
    if (!m_pStatus)
        return true;
    OtherOption& options = m_pStatus->m_options;
    // The completed path is written back into the options, so the caption and the next save dialog
    // both start from it.
    options.m_strAutoOutputFile = WinningList::CompleteOutputPath(options.m_strAutoOutputFile);
    ShowCaption();
    m_bAutoOutput = options.m_bAutoOutput;
    m_check->setChecked(m_bAutoOutput != 0);
    return true;
}

void NuTakedOutDD::FillList() {
    if (!m_pStatus) {
        m_model->SetRows({});
        return;
    }
    NuFileDeal* numbers = m_pNumberStore;
    // The audience's screen may show a number half revealed: it is listed once it stands whole.
    const std::optional<PendingNumber> pending =
        m_pMainDlg ? m_pMainDlg->Draw().Pending().reveal : std::nullopt;
    // Reads the records at the given indexes in one call; with no number store it returns as many
    // empty records, so every row still appears.
    const WinningList::BulkReader read = [numbers](const QList<quint32>& indexes) {
        return numbers ? numbers->ReadNumbers(indexes) : QList<LoNuInfo>(indexes.size());
    };
    m_model->SetRows(WinningList::BuildRows(*m_pStatus, read, pending));
    // A level's name is shown whole, however long.
    m_list->resizeColumnToContents(1);
    // The larger of the two keeps column 1 from shrinking below the width BuildWidgets gave it.
    m_list->setColumnWidth(1, qMax(m_list->columnWidth(1), 100));
}

QString NuTakedOutDD::AutoOutputCaption() const {
    return m_checkText->text();
}

void NuTakedOutDD::ShowCaption() {
    m_checkText->setText(WinningList::AutoOutputCaption(m_pStatus->m_options.m_strAutoOutputFile));
}

QString NuTakedOutDD::BuildText() const {
    return WinningList::BuildText(m_model->Rows());
}

void NuTakedOutDD::OnClearAll() {
    if (!m_pStatus || !m_pPrompter->AskYesNo(WinningList::ClearQuestion()))
        return;
    // The level-start count and the first slot go back to 0 together with the taken numbers, and
    // the main dialog is told afterwards.
    m_pStatus->ClearAllTaken();
    m_pStatus->m_nTakenAtGradeStart = 0;
    m_pStatus->m_nFirstSlot = 0;
    m_model->SetRows({});
    if (m_pMainDlg)
        m_pMainDlg->OnWinnersCleared();
}

void NuTakedOutDD::OnCopy() {
    // Copies the rows as last filled, not a fresh read of the store.
    QGuiApplication::clipboard()->setText(BuildText());
    m_pPrompter->Message(WinningList::CopiedText(), Prompter::Icon::Information);
}

void NuTakedOutDD::OnOutput() {
    if (!m_pStatus)
        return;
    OtherOption& options = m_pStatus->m_options;
    // Starts from the last output path with txt as the default suffix; an empty path means the
    // operator cancelled.
    const QString path = m_pPrompter->ChooseSaveFile(
        QString(), WinningList::TextFileFilter(), options.m_strOutputFile, QStringLiteral("txt"));
    if (path.isEmpty() || OwnFiles::Refuse(*m_pStatus, path, m_pPrompter))
        return;
    // Stored before writing, so the path is the next default even when the write fails.
    options.m_strOutputFile = path;
    // A file that cannot be created is not reported; one that could not be written whole (a full
    // disk) is, and the old file stays.
    ProgressSink* progress = m_pNumberStore ? m_pNumberStore->Progress() : nullptr;
    if (WinningList::WriteFile(m_model->Rows(), path, progress) ==
        WinningList::WriteResult::WriteFailed)
        m_pPrompter->Message(TumoStatus::WriteErrorText());
}

void NuTakedOutDD::OnAutoOutput() {
    // Unticking asks nothing and keeps the stored path; the option itself is written only by
    // StoreCheckBox on close.
    m_bAutoOutput = m_check->isChecked() ? 1 : 0;
    if (!m_bAutoOutput || !m_pStatus)
        return;
    OtherOption& options = m_pStatus->m_options;
    const QString path = m_pPrompter->ChooseSaveFile(QString(), WinningList::TextFileFilter(),
                                                     options.m_strAutoOutputFile);
    // Cancel keeps the box on with the file it named before; so does a file the draw would
    // write its winners over.
    if (path.isEmpty() || OwnFiles::Refuse(*m_pStatus, path, m_pPrompter))
        return;
    // Only an accepted path replaces the stored one and the caption.
    options.m_strAutoOutputFile = path;
    ShowCaption();
}

// Both closing paths call this, so the option follows the box whether the dialog ends accepted or
// rejected.
void NuTakedOutDD::StoreCheckBox() {
    m_bAutoOutput = m_check->isChecked() ? 1 : 0;
    if (m_pStatus)
        m_pStatus->m_options.m_bAutoOutput = m_bAutoOutput;
}

void NuTakedOutDD::OnCloseButton() {
    StoreCheckBox();
    accept();
}

void NuTakedOutDD::OnClose() {
    StoreCheckBox();
    reject();
}

void NuTakedOutDD::closeEvent(QCloseEvent* event) {
    OnClose();
    // OnClose has already rejected; accepting the event lets the window close.
    event->accept();
}

void NuTakedOutDD::keyPressEvent(QKeyEvent* event) {
    // Return and Enter accept from any focused control, since no button is auto-default; other
    // keys go to QDialog's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool NuTakedOutDD::eventFilter(QObject* watched, QEvent* event) {
    // A release on the caption clicks the box, which emits clicked and so runs OnAutoOutput; the
    // event is consumed there.
    if (watched == m_checkText && event->type() == QEvent::MouseButtonRelease) {
        m_check->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
