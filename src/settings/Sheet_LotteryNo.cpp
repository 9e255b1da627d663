/*
 * Shows the number pool through a NumberListModel sized from the store's record count, and edits
 * it with buttons that stay disabled until OnEdit unlocks the page. OnEdit first clears drawn
 * winners after a warning and writes that clearing, through m_pSaves or a saved copy of the
 * status, before it sets m_bEditMode. Each edit handler checks m_bEditMode, writes straight into
 * the NuFileDeal store, refreshes the row count before the summary line that reads it, and ends
 * with MarkNumbersChanged. Dialogs run through ExecDialog and questions through m_pPrompter, so
 * both can be answered without a screen.
 */
#include "settings/Sheet_LotteryNo.h"

#include "controls/ControlId.h"
#include "model/OwnFiles.h"
#include "model/TumoStatus.h"
#include "settings/DialogData.h"
#include "settings/EnterModiState.h"
#include "settings/GetOuterData.h"
#include "settings/GuideControlIds.h"
#include "settings/NumberListModel.h"
#include "settings/NumberOutput.h"
#include "settings/NumberPageText.h"
#include "settings/SNuItem.h"
#include "show/WinnersOutput.h"
#include "store/NuFileDeal.h"
#include "store/StoreTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Title of the export file chooser in OnOutput.
QString SaveTitle() {
    return QStringLiteral("Save As");
}

} // namespace

// m_boxes is declared before m_pPrompter, so it is already built when its address becomes the
// fallback prompter; m_pModel reads its rows from the same store the handlers write to.
Sheet_LotteryNo::Sheet_LotteryNo(TumoStatus* status, NuFileDeal* numbers, Prompter* prompter,
                                 QWidget* parent)
    : QWidget(parent), m_pStatus(status), m_pNumberStore(numbers), m_boxes(this),
      m_pPrompter(prompter ? prompter : &m_boxes), m_pList(new QTableView(this)),
      m_pModel(new NumberListModel(numbers, this)), m_pSummary(new QLabel(this)) {
    setObjectName(QStringLiteral("Sheet_LotteryNo"));
    auto* caption = new QLabel(NumberPageText::AllNumbers(), this);

    m_pList->setObjectName(QStringLiteral("NumberList"));
    m_pList->setModel(m_pModel);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(false);
    m_pList->setWordWrap(false);
    m_pList->setAlternatingRowColors(true);
    m_pList->setTabKeyNavigation(false);
    // Fixed row heights keep a list of a million rows as quick as a short one.
    QHeaderView* rows = m_pList->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the font's line height plus 4 pixels, the same for all rows.
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* columns = m_pList->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    // Column 0 gets 130 pixels and column 1 gets 260; the last column takes whatever width is
    // left.
    columns->resizeSection(0, 130);
    columns->resizeSection(1, 260);
    columns->setStretchLastSection(true);
    // A double-click goes through OnModifyRow, which ignores it while the page is locked or the
    // row lies outside the model.
    connect(m_pList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnModifyRow(index.row()); });

    m_pSummary->setObjectName(QStringLiteral("Summary"));
    SetControlId(m_pList, GuideControlIds::kNumbersList);
    SetControlId(m_pSummary, GuideControlIds::kNumbersSummary);

    auto* buttons = new QHBoxLayout;
    // Numbered so that the guide window can point at them.
    const auto add = [this, buttons](const QString& text, int id, void (Sheet_LotteryNo::*slot)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(text);
        SetControlId(button, id);
        // Not auto-default, so Enter in an enclosing dialog does not press one of these buttons.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    m_pAdd = add(QStringLiteral("Add"), GuideControlIds::kNumbersAdd, &Sheet_LotteryNo::OnAdd);
    m_pModify =
        add(QStringLiteral("Modi"), GuideControlIds::kNumbersModify, &Sheet_LotteryNo::OnModify);
    m_pDelete =
        add(QStringLiteral("Delete"), GuideControlIds::kNumbersDelete, &Sheet_LotteryNo::OnDelete);
    m_pImport =
        add(QStringLiteral("Import"), GuideControlIds::kNumbersImport, &Sheet_LotteryNo::OnImport);
    // The stretch puts Edit and Output at the right end of the row, apart from the four editing
    // buttons.
    buttons->addStretch(1);
    m_pEdit = add(QStringLiteral("Edit"), GuideControlIds::kNumbersEdit, &Sheet_LotteryNo::OnEdit);
    m_pOutput =
        add(QStringLiteral("Output"), GuideControlIds::kNumbersOutput, &Sheet_LotteryNo::OnOutput);
    // Runs only after every button exists, since it dereferences m_pAdd, m_pDelete, m_pImport and
    // m_pModify; Edit and Output are not in its set and stay enabled.
    SetEditButtonsEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pSummary);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // Row count first, since UpdateSummary takes it from the model; the digit count is shown only
    // here, while it still matches the pool as last scanned.
    RefreshItemCount();
    UpdateSummary(true);
}

Sheet_LotteryNo::~Sheet_LotteryNo() = default;

// Runs the dialog modally and returns its result code, which the callers compare with
// QDialog::Accepted.
int Sheet_LotteryNo::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

// Only the four buttons that change the pool; each of their handlers also checks m_bEditMode on
// its own.
void Sheet_LotteryNo::SetEditButtonsEnabled(bool enabled) {
    for (QPushButton* b : {m_pAdd, m_pDelete, m_pImport, m_pModify})
        b->setEnabled(enabled);
}

void Sheet_LotteryNo::RefreshItemCount() {
    // Without a store the list shows zero rows.
    m_pModel->SetRowCount(m_pNumberStore ? m_pNumberStore->GetCount() : 0);
}

void Sheet_LotteryNo::UpdateSummary(bool withDigits) {
    // Without a status the digit count passed on is 0.
    const qint32 digits = m_pStatus ? m_pStatus->m_nuBase.m_nDigits : 0;
    m_strSummary = NumberPageText::Summary(m_pModel->rowCount(), digits, withDigits);
    m_pSummary->setText(m_strSummary);
}

void Sheet_LotteryNo::MarkNumbersChanged() {
    // Set on every change and never reset on this page; the signal fires each time.
    m_bNumbersChanged = 1;
    Q_EMIT NumbersChanged();
}

void Sheet_LotteryNo::StoreCount() {
    // Keeps m_nuBase.m_nCount equal to the store's record count after adds and deletes; skipped
    // when either pointer is null.
    if (m_pStatus && m_pNumberStore)
        m_pStatus->m_nuBase.m_nCount = qint32(m_pNumberStore->GetCount());
}

void Sheet_LotteryNo::OnEdit() {
    bool unlock = true;
    // The warning comes only when winners have been taken; with none, or without a status, unlock
    // stays true and only a pending save is checked.
    if (m_pStatus && m_pStatus->GetTakenCount() > 0) {
        EnterModiState caution(this);
        unlock = ExecDialog(caution) == QDialog::Accepted;
        if (unlock) {
            // From here the clearing is in memory only; m_bWinnersUnsaved keeps the page locked
            // until SaveClearedWinners succeeds, and a later Edit tries that save again.
            m_pStatus->ClearAllTaken();
            m_bWinnersUnsaved = true;
        }
    }
    // The pool must not change while the files still hold the winners: their indexes would name
    // other numbers after a kill. Until the cleared state is on disk, editing stays locked.
    if (unlock && m_bWinnersUnsaved)
        unlock = SaveClearedWinners();
    // Only an unlocked page edits: a cancelled warning or an unwritten clearing leaves the
    // winners naming pool records, and any change to a record would change a recorded winner.
    if (!unlock)
        return;
    // Reached only with unlock true; nothing on this page sets m_bEditMode back to 0.
    SetEditButtonsEnabled(true);
    m_bEditMode = 1;
}

bool Sheet_LotteryNo::SaveClearedWinners() {
    // With a winners output the draw state goes out through it and EnsureDrawStateSaved decides
    // success; on failure m_bWinnersUnsaved stays true.
    if (m_pSaves) {
        m_pSaves->SaveDrawState(false);
        if (!m_pSaves->EnsureDrawStateSaved())
            return false;
        m_bWinnersUnsaved = false;
        return true;
    }
    // Written from a copy: a save turns the stored media paths relative in the object it writes.
    const std::shared_ptr<TumoStatus> copy = m_pStatus->CopyForSave();
    copy->SetPrompter(m_pPrompter);
    // A status marked m_bNoSave is not written but still counts as saved, which unlocks the page.
    if (!copy->m_bNoSave && !copy->SaveAll())
        return false;
    m_bWinnersUnsaved = false;
    return true;
}

void Sheet_LotteryNo::OnAdd() {
    if (!m_bEditMode)
        return;
    // SNuItem takes the prompter by reference; the constructor makes m_pPrompter non-null in every
    // case.
    SNuItem item(NumberPageText::AddTitle(), *m_pPrompter, this);
    if (ExecDialog(item) != QDialog::Accepted)
        return;
    // The number loses surrounding spaces before it is stored; the info text is kept as typed.
    m_pNumberStore->AddNumber(item.m_strNumber.trimmed(), item.m_strInfo);
    // RefreshItemCount must come before UpdateSummary, which takes the row count from the model;
    // the digit count is left out because it is stale after a change.
    RefreshItemCount();
    StoreCount();
    UpdateSummary(false);
    MarkNumbersChanged();
}

void Sheet_LotteryNo::OnModify() {
    if (!m_bEditMode)
        return;
    // Ranges, not rows: a whole pool may be selected.
    const QItemSelection selection = m_pList->selectionModel()->selection();
    if (selection.isEmpty())
        return;
    // Example: ranges covering rows 5 to 7 and 2 to 3 give first = 2, the lowest top of all
    // ranges, whatever order the selection lists them in.
    int first = selection.first().top();
    for (const QItemSelectionRange& r : selection)
        first = std::min(first, r.top());
    // The button path leaves the summary as it is; a double-click updates it.
    ModifyRow(first, false);
}

void Sheet_LotteryNo::OnModifyRow(int row) {
    // The row comes from the view's index, so it is checked against the model's row count here.
    if (!m_bEditMode || row < 0 || row >= m_pModel->rowCount())
        return;
    ModifyRow(row, true);
}

void Sheet_LotteryNo::ModifyRow(int row, bool updateSummary) {
    // A list row number is the record's index in the store.
    const LoNuInfo record = m_pNumberStore->ReadNumber(quint32(row));
    SNuItem item(NumberPageText::ModifyTitle(), *m_pPrompter, this);
    item.SetTexts(record.m_strNumber, record.m_strInfo);
    // Cancel leaves the record, the changed flag and the view as they were.
    if (ExecDialog(item) != QDialog::Accepted)
        return;
    const QString number = item.m_strNumber.trimmed();
    // A record with an empty number could be drawn and would show nothing; adding one is
    // refused too.
    if (record.IsValid() && !number.isEmpty())
        m_pNumberStore->ModifyNumber(LoNuInfo(row, number, item.m_strInfo));
    MarkNumbersChanged();
    if (updateSummary)
        UpdateSummary(false);
    // The list reads rows on demand, so the view is redrawn to show the rewritten record.
    m_pModel->Repaint();
}

void Sheet_LotteryNo::OnDelete() {
    QList<QPair<qint32, qint32>> runs;
    // Each selection range becomes a (top, bottom) pair of rows; a shift-click from row 3 to row 9
    // gives (3, 9).
    for (const QItemSelectionRange& r : m_pList->selectionModel()->selection())
        runs.append({r.top(), r.bottom()});
    const QList<sel> ranges = NumberPageText::MergeRowRanges(runs);
    const qint64 n = NumberPageText::CountRows(ranges);
    // The pairs are built before the edit-mode check, so a locked page or an empty selection
    // returns without asking anything.
    if (!m_bEditMode || n == 0)
        return;
    // n, the row count of the merged ranges, goes into the question.
    if (!m_pPrompter->AskYesNo(NumberPageText::DeleteQuestion(n)))
        return;
    m_pNumberStore->DeleteNumbers(ranges);
    // Cleared before the model shrinks, so the removed rows are not left selected.
    m_pList->clearSelection();
    // StoreCount and RefreshItemCount both read the store's count after the delete, and
    // UpdateSummary comes after them.
    StoreCount();
    RefreshItemCount();
    UpdateSummary(false);
    m_pModel->Repaint();
    MarkNumbersChanged();
}

void Sheet_LotteryNo::OnImport() {
    if (!m_bEditMode)
        return;
    // The import dialog gets the store and does its own writing; its result code is not read here.
    GetOuterData dialog(this, m_pNumberStore, *m_pPrompter, this);
    ExecDialog(dialog);
}

void Sheet_LotteryNo::OnOutput() {
    // The chooser runs through the prompter, with the filter string converted by
    // DialogData::QtFileFilter and the suffix txt.
    const QString path = m_pPrompter->ChooseSaveFile(
        SaveTitle(), DialogData::QtFileFilter(NumberPageText::OutputFilter()),
        NumberPageText::OutputName(), QStringLiteral("txt"));
    // An empty path is a cancelled chooser; when OwnFiles::Refuse, given the status and the
    // prompter, returns true the export ends before anything is written.
    if (path.isEmpty() || OwnFiles::Refuse(*m_pStatus, path, m_pPrompter))
        return;
    // There is no m_bEditMode check, so exporting works on a locked page too.
    switch (NumberOutput::Write(*m_pNumberStore, path)) {
    case NumberOutput::Result::Written:
    case NumberOutput::Result::Stopped: // the program is ending
        break;
    // Only the two failures are told to the operator; a stop passes silently.
    case NumberOutput::Result::OpenFailed:
        m_pPrompter->Message(StoreTexts::OpenFileError());
        break;
    case NumberOutput::Result::WriteFailed:
        m_pPrompter->Message(StoreTexts::WriteError());
        break;
    }
}
