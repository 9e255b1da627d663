// The draw window's side of the ports the draw and the symbol worker use: the symbol views, the
// screen's background and banner, the automatic timers, the board, panels and check list, the pool
// and the saves as the draw goes.
#include "show/CTumoDlg.h"

#include "base/AppPaths.h"
#include "controls/CXInfoTip.h"
#include "show/BulletinBoard.h"
#include "show/MessageWnd.h"
#include "show/SymbolView.h"
#include "show/SymbolWorker.h"

#include <QFileInfo>

// ---- symbol views ----

void CTumoDlg::CreateSymbolView(int index) {
    if (index != int(m_symbolViews.size()))
        return;
    auto* view = new SymbolView(this);
    view->setObjectName(QStringLiteral("symbol%1").arg(index));
    view->raise();
    m_symbolViews.push_back(view);
}

void CTumoDlg::DestroySymbolViews() {
    for (SymbolView* view : m_symbolViews)
        delete view;
    m_symbolViews.clear();
}

void CTumoDlg::SetSymbolViewWindow(int index, const SymbolWindowState& window) {
    if (index >= 0 && index < int(m_symbolViews.size()))
        m_symbolViews[index]->SetWindowState(window);
}

void CTumoDlg::SetSymbolViewState(int index, const PlayerState& state) {
    if (index >= 0 && index < int(m_symbolViews.size()))
        m_symbolViews[index]->SetState(state);
}

void CTumoDlg::RedrawSymbolView(int index) {
    if (index >= 0 && index < int(m_symbolViews.size()))
        m_symbolViews[index]->repaint();
}

QList<QWidget*> CTumoDlg::SymbolWindows(int count) {
    QList<QWidget*> windows;
    for (int index : m_pWorker->GetWindows(count)) {
        if (index >= 0 && index < int(m_symbolViews.size()))
            windows.append(m_symbolViews[index]);
    }
    return windows;
}

// ---- the screen ----

void CTumoDlg::LoadBackground(const GradeInfo& grade) {
    if (!m_pBackground)
        return;
    const QString file = AbsoluteMediaPath(grade.m_bg.m_strFile);
    const bool shown =
        m_pBackground->Load(file, grade.m_bg.m_nDisplay, grade.m_bg.m_clrBack, size(), m_mapping);
    update();
    if (!shown)
        ReportUnusableMedia(DrawBackground::UnusableText(file));
}

QString CTumoDlg::UnusableBannerText(const QString& file) {
    return QStringLiteral("The banner file cannot be shown:\n") + file;
}

// Told once per file and run: a level shown again with it must not stop the show each time.
void CTumoDlg::ReportUnusableMedia(const QString& text) {
    if (m_reportedMedia.contains(text))
        return;
    m_reportedMedia.insert(text);
    m_pPrompter->Message(text, Prompter::Icon::Warning);
}

void CTumoDlg::ApplyBanner() {
    GradeInfo* grade = m_draw.CurGrade();
    if (!grade || !grade->m_banner.m_bShow)
        return;
    QString& file = grade->m_banner.m_strFile;
    // A bare name is a file of the program folder; the level keeps the full path from now on.
    if (!HasPathSeparator(file))
        file = g_strAppFolder + QLatin1Char('/') + file;
    const QString path = AbsoluteMediaPath(file);
    m_banner.SetMovie(path);
    m_banner.MoveWindow(m_mapping.MapRect(grade->m_banner.m_rect).toQRect());
    m_banner.ShowWindow(true);
    // A missing banner stays blank without a word, as a missing background does.
    if (!m_banner.m_pFlash->LoadError().isEmpty() && QFileInfo::exists(path))
        ReportUnusableMedia(UnusableBannerText(path));
}

void CTumoDlg::ShowBanner(const GradeInfo&) {
    ApplyBanner();
    m_banner.m_pFlash->Play();
}

void CTumoDlg::HideBanner() {
    m_banner.m_pFlash->StopPlay();
    m_banner.ShowWindow(false);
}

QString CTumoDlg::LoadSymbolSet(const GradeInfo&) {
    return m_symbols.LoadSymbolSet(m_status);
}

void CTumoDlg::RepaintAll() {
    update();
    if (isVisible())
        repaint();
}

void CTumoDlg::EnableWindow(bool enable) {
    m_bInputEnabled = enable;
}

// ---- timers ----

QTimer* CTumoDlg::AutoTimer(int id) {
    if (id == TIMER_AUTO_RESTART)
        return &m_autoRestartTimer;
    if (id == TIMER_AUTO_STOP)
        return &m_autoStopTimer;
    return nullptr;
}

void CTumoDlg::StartTimer(int id, int milliseconds) {
    if (QTimer* timer = AutoTimer(id))
        timer->start(qMax(0, milliseconds));
}

void CTumoDlg::KillTimer(int id) {
    if (QTimer* timer = AutoTimer(id))
        timer->stop();
}

// ---- bulletin board, panels, check list ----

void CTumoDlg::ShowBulletin(int count) {
    if (!m_pBulletin)
        return;
    if (m_bReshapeBulletin) {
        m_pBulletin->ApplyShape();
        m_bReshapeBulletin = false;
    }
    m_pBulletin->SetCount(count);
    m_pBulletin->RestartScroll();
    m_pBulletin->show();
    // Over whatever the show put up since, under the mouse layer and the operator's controls.
    if (m_pMouseWnd)
        m_pBulletin->stackUnder(m_pMouseWnd);
}

void CTumoDlg::RestartScroll() {
    if (m_pBulletin)
        m_pBulletin->RestartScroll();
}

void CTumoDlg::HideBulletin() {
    if (m_pBulletin)
        m_pBulletin->hide();
}

void CTumoDlg::RefreshInfoPanels(bool create) {
    if (!create) {
        m_panels.Destroy();
        return;
    }
    const GradeInfo* grade = m_draw.CurGrade();
    if (grade && m_bMayShow)
        m_panels.Create(grade->m_aPanel, grade->m_base.m_nQuantity, grade->m_taken.Count());
}

void CTumoDlg::ShowCheckList(const QStringList& lines) {
    if (m_pInfoTip)
        m_pInfoTip->ShowTip(lines.join(QLatin1Char('\n')),
                            mapToGlobal(QPoint(width() - 30, height() - 30)));
}

// ---- the pool ----

LoNuInfo CTumoDlg::DrawRandomNumber() {
    const LoNuInfo number = m_numbers.DrawRandomNumber();
    CheckPoolDamage();
    return number;
}

LoNuInfo CTumoDlg::ReadNumber(quint32 index) {
    const LoNuInfo number = m_numbers.ReadNumber(index);
    CheckPoolDamage();
    return number;
}

QList<LoNuInfo> CTumoDlg::ReadNumbers(const QList<quint32>& indexes) {
    QList<LoNuInfo> numbers = m_numbers.ReadNumbers(indexes);
    CheckPoolDamage();
    return numbers;
}

void CTumoDlg::CheckPoolDamage() {
    // The store has told the operator and dropped the index, so that the next start rebuilds it.
    // The winners drawn so far are kept: the program ends as by Quit, saving its state.
    if (m_numbers.IsDamaged() && !m_bQuitting)
        QTimer::singleShot(0, this, [this] { OnQuit(); });
}

// ---- saving as the draw goes ----

void CTumoDlg::SaveDrawState(bool winnersText) {
    if (m_bNoSave || m_status.m_bNoSave)
        return;
    m_saver.Save(winnersText);
    // The settings window may restore a pack over these files next: nothing of ours may still be
    // writing them by then.
    if (m_pSettings)
        FlushSaves();
}

bool CTumoDlg::EnsureDrawStateSaved() {
    // Where nothing is saved, there is nothing to wait for.
    if (m_bNoSave || m_status.m_bNoSave)
        return true;
    return m_saver.EnsureSaved();
}

void CTumoDlg::SavePendingRecord() {
    if (m_bNoSave || m_status.m_bNoSave)
        return;
    m_saver.SavePendingRecord();
}

void CTumoDlg::FlushSaves() {
    m_saver.Flush();
}
