/*
 * Runs the symbol worker's commands. Each command may carry a snapshot of the GUI side's settings,
 * which replaces the worker's copy before the order inside it runs. The order is then dispatched
 * by type to one Handle overload. Handlers change symbols through their windows and players, whose
 * sinks only mark entries dirty. FlushPending then emits each dirty symbol's final window and
 * player state once, followed by any layout change as a numbered result. This puts the view
 * updates ahead of the replies that handlers emit afterwards.
 */
#include "show/PlaySym.h"

#include "base/AppPaths.h"
#include "media/MovieClock.h"
#include "media/MovieVariables.h"
#include "show/SymbolLayout.h"

#include <QFileInfo>

#include <algorithm>

PlaySym::PlaySym(QObject* parent) : QObject(parent) {}

PlaySym::~PlaySym() = default;

const TumoSym* PlaySym::Symbol(int index) const {
    return IsIndex(index) ? m_listSyms[size_t(index)].sym.get() : nullptr;
}

bool PlaySym::event(QEvent* e) {
    // Events other than symbol commands go to QObject; returning true marks the command as
    // consumed.
    if (e->type() != SymCommandEvent::EventType())
        return QObject::event(e);
    HandleCommand(static_cast<SymCommandEvent*>(e)->Command());
    return true;
}

void PlaySym::HandleCommand(const SymCommand& command) {
    // The snapshot is taken first, so the order runs on the settings it was sent with; the closing
    // flush sends whatever the order changed.
    if (command.snapshot)
        TakeSnapshot(*command.snapshot);
    Dispatch(command.order);
    FlushPending();
}

void PlaySym::TakeSnapshot(const SymSnapshot& snapshot) {
    // A snapshot taken before the GUI thread applied this worker's last layout of the same level
    // still holds the old layout; the newer one stays.
    const bool keepOwnLayout =
        snapshot.nGrade == m_nSentGrade && snapshot.nLayoutSerial < m_nSentSerial;
    if (!keepOwnLayout) {
        m_snap = snapshot;
        return;
    }
    // Moved out before the snapshot overwrites m_snap, so the worker's own lists survive the
    // assignment.
    LotterySym own = std::move(m_snap.sym);
    m_snap = snapshot;
    m_snap.sym.m_listLayout = std::move(own.m_listLayout);
    m_snap.sym.m_listFiles = std::move(own.m_listFiles);
    m_snap.sym.m_bLayoutValid = own.m_bLayoutValid;
}

void PlaySym::Dispatch(const SymCmd::Any& order) {
    // std::visit picks the overload for the alternative the variant holds; each alternative of
    // SymCmd::Any needs a Handle overload to compile.
    std::visit([this](const auto& command) { Handle(command); }, order);
}

void PlaySym::Handle(const SymCmd::Init&) {
    // BuildSymbols already flushed and emitted symbolsStacked(-1), so that reply reaches the GUI
    // before symbolsReady(0).
    BuildSymbols();
    FlushPending();
    Q_EMIT symbolsReady(0);
}

void PlaySym::Handle(const SymCmd::Quit&) {
    // Clearing the list destroys every symbol along with its dirty marks, so later flushes send
    // nothing for them.
    DestroySymbolWindows();
    Q_EMIT quitHandled();
}

void PlaySym::Handle(const SymCmd::ShowFrameOnAll& command) {
    ShowFrameOnAll(command.frame);
}

void PlaySym::Handle(const SymCmd::StopPosition& command) {
    // A position beyond the number would stop a symbol of the next slot.
    if (command.position < 0 || command.position >= m_snap.nPositions || command.slot < 0)
        return;
    // Example: 6 positions, slot 2, position 3 gives index 15. It is used only below ScreenCount,
    // so a slot past the screen or the list is ignored.
    const qint64 index = qint64(command.slot) * m_snap.nPositions + command.position;
    if (index < ScreenCount())
        At(index).m_pFlash->GotoFrame(command.frame);
}

void PlaySym::Handle(const SymCmd::HideSlot& command) {
    HideSlot(command.slot);
}

void PlaySym::Handle(const SymCmd::Roll& command) {
    using Scope = SymCmd::Roll::Scope;
    switch (command.scope) {
    case Scope::All:
        // Only the screen's symbols rewind; surplus symbols kept hidden past ScreenCount do not.
        for (int i = 0; i < ScreenCount(); ++i)
            At(i).m_pFlash->Rewind();
        break;
    case Scope::Symbol:
        if (IsIndex(command.index))
            At(command.index).m_pFlash->Rewind();
        break;
    case Scope::Slot:
        if (command.index >= 0) {
            // Example: slot 1 with 6 positions covers indices 6 to 11. Each index is checked
            // against the list, not against the screen.
            const qint64 first = qint64(command.index) * m_snap.nPositions;
            for (qint64 i = first; i < first + m_snap.nPositions; ++i) {
                if (IsIndex(i))
                    At(i).m_pFlash->Rewind();
            }
        }
        break;
    }
}

void PlaySym::Handle(const SymCmd::SetCount& command) {
    SetSymbolCount(command.count);
}

void PlaySym::Handle(const SymCmd::Layout&) {
    ApplyLayout();
}

void PlaySym::Handle(const SymCmd::SetGrade&) {
    ReloadMovies();
}

void PlaySym::Handle(const SymCmd::GetWindows& command) {
    if (!command.request)
        return;
    // The request gets list indices 0 to n-1, with n clamped to [0, SymbolCount]. done is released
    // only after all of them are appended.
    const int n = std::clamp(command.count, 0, SymbolCount());
    for (int i = 0; i < n; ++i)
        command.request->windows.append(i);
    command.request->done.release();
}

void PlaySym::Handle(const SymCmd::Redraw&) {
    for (int i = 0; i < ScreenCount(); ++i)
        Q_EMIT viewRedrawn(i);
}

// The views paint from the same clock, so the end of the latest landing is when the last stopped
// symbol shows its character at rest.
void PlaySym::Handle(const SymCmd::ReportLanding& command) {
    // Starting from now means the reply is never earlier than now. Example: now 1200 and a settle
    // starting at 1000 for 400 gives 1400.
    qint64 due = MovieClock::NowMs();
    for (int i = 0; i < ScreenCount(); ++i) {
        const PlayerState& state = At(i).m_pFlash->State();
        if (state.mode == PlayerState::Mode::Frame && state.settle)
            due = std::max(due, state.settle->startMs + state.settle->durationMs);
    }
    Q_EMIT landingDue(command.token, due);
}

void PlaySym::BuildSymbols() {
    const int rows = m_snap.nRows;
    const int positions = m_snap.nPositions;
    // Symbols are appended disabled; their movies and places are set below, once the layout is
    // known.
    CreateSymbolWindows(rows, positions);
    if (!m_snap.sym.m_bLayoutValid)
        AutoLayout();
    else
        RefreshAutomaticLayout();

    // One message for the whole screen: a layout that lost its cells would otherwise ask the
    // operator once per symbol.
    bool damaged = false;
    const ScreenMapping cells = CellMapping();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < positions; ++j) {
            const WinRect rect = cells.MapRect(CellRectOf(i, j));
            // A cell that maps to zero width and zero height counts as lost and triggers the
            // single damaged-data message.
            if (rect.Width() == 0 && rect.Height() == 0)
                damaged = true;
            // Every row shows the same movie at a given position.
            SetSymbolMovie(i * positions + j, m_snap.sym.GetSymbolFile(j), rect);
        }
    }
    if (damaged)
        Q_EMIT messageRaised(DamagedDataText());

    if (m_snap.nLastGrade > 1 && !m_snap.bLevel0) {
        // Example: quantity 20, taken 5, standing 8. Standing clamps to 5, so CentreShortScreen is
        // asked about 20 symbols.
        const int standing = std::clamp(m_snap.nStanding, 0, std::max(m_snap.nTaken, 0));
        const auto surplus =
            SymbolLayout::CentreShortScreen(rows, m_snap.nQuantity - m_snap.nTaken + standing);
        if (surplus) {
            Q_EMIT firstSlotComputed(surplus->firstSlot);
            for (int slot : surplus->hidden)
                HideSlot(slot);
        }
    }
    FlushPending();
    Q_EMIT symbolsStacked(-1);
}

void PlaySym::CreateSymbolWindows(int rows, int positions) {
    // The product is taken in 64 bits; a negative row or position count creates nothing.
    const qint64 count = qint64(rows) * positions;
    for (qint64 i = 0; i < count; ++i)
        AppendSymbol(true);
}

TumoSym& PlaySym::AppendSymbol(bool disabled) {
    const int index = SymbolCount();
    // The sinks capture the index rather than the entry, so they still find it after the vector
    // reallocates.
    m_listSyms.push_back(Entry{std::make_unique<TumoSym>()});
    Q_EMIT viewCreated(index);
    TumoSym& sym = *m_listSyms.back().sym;
    // Changes are only marked here; each command sends the final state of what it changed.
    sym.SetWindowSink(
        [this, index](const SymbolWindowState&) { m_listSyms[size_t(index)].windowDirty = true; });
    sym.m_pFlash->SetStateSink(
        [this, index](const PlayerState&) { m_listSyms[size_t(index)].playerDirty = true; });
    // These calls only mark the window dirty through its sink; its state reaches the GUI at the
    // next flush.
    sym.MoveWindow(QRect());
    sym.ShowWindow(true);
    sym.EnableWindow(!disabled);
    return sym;
}

void PlaySym::DestroySymbolWindows() {
    m_listSyms.clear();
    Q_EMIT viewsDestroyed();
}

void PlaySym::SetSymbolMovie(int index, QString file, const WinRect& rect) {
    if (!IsIndex(index))
        return;
    // A file that is missing even after case resolution falls back to the program's defsym.swf.
    if (!QFileInfo(ResolveFileCase(file)).isFile())
        file = MakeAbsolutePath(QStringLiteral("defsym.swf"));
    TumoSym& sym = At(index);
    sym.SetMovie(file);
    sym.MoveWindow(rect.toQRect());
}

QSize PlaySym::ReadMovieSize(const QString& path, bool* complete) {
    QSize size(0, 0);
    const auto cx = MovieVariables::Read(path, QStringLiteral("_root._level0.cx"));
    // cy is read only when cx was, so a missing cx leaves both sides 0 and clears *complete.
    const auto cy =
        cx ? MovieVariables::Read(path, QStringLiteral("_root._level0.cy")) : std::nullopt;
    if (cx)
        size.setWidth(SymbolLayout::LeadingInt(*cx));
    if (cy)
        size.setHeight(SymbolLayout::LeadingInt(*cy));
    if (complete)
        *complete = cx && cy;
    return size;
}

QSize PlaySym::ReadLevelMovieSize(const QString& storedDefaultFile) {
    QString path = storedDefaultFile.isEmpty()
                       ? QString()
                       : ResolveFileCase(MakeAbsolutePath(storedDefaultFile));
    // An empty stored name yields an empty path, which never exists, so it also falls back to
    // defsym.swf.
    if (!QFileInfo::exists(path))
        path = g_strAppFolder + QStringLiteral("/defsym.swf");
    return ReadMovieSize(path);
}

QSize PlaySym::GetMovieSize() {
    bool complete = true;
    const QSize size = ReadMovieSize(MakeAbsolutePath(m_snap.sym.m_strDefaultFile), &complete);
    // A partial size is still returned after the message, with 0 on each side that was not read.
    if (!complete)
        Q_EMIT messageRaised(IncompatibleText());
    return size;
}

void PlaySym::AutoLayout() {
    const QSize movie = GetMovieSize();
    SymbolLayout::AutoLayout(m_snap.sym, movie, LayoutArea(), m_snap.nRows, m_snap.nPositions);
    // Both flags make the next flush send the new layout together with its files.
    m_bLayoutChanged = true;
    m_bAutoLaid = true;
}

void PlaySym::ApplyLayout() {
    // Makes the same layout choice as BuildSymbols. It then moves and shows each screen symbol the
    // list holds, skipping indices beyond the list.
    if (!m_snap.sym.m_bLayoutValid)
        AutoLayout();
    else
        RefreshAutomaticLayout();
    const int positions = m_snap.nPositions;
    const ScreenMapping cells = CellMapping();
    for (int i = 0; i < m_snap.nRows; ++i) {
        for (int j = 0; j < positions; ++j) {
            const WinRect rect = cells.MapRect(CellRectOf(i, j));
            const qint64 index = j + qint64(i) * positions;
            if (!IsIndex(index))
                continue;
            At(index).MoveWindow(rect.toQRect());
            At(index).ShowWindow(true);
        }
    }
    FlushPending();
    Q_EMIT symbolsReady(1);
}

void PlaySym::RefreshAutomaticLayout() {
    const int rows = m_snap.nRows;
    const int positions = m_snap.nPositions;
    // Only the first rows entries are compared and replaced; entries past them stay as stored.
    if (!SymbolLayout::IsAutomatic(m_snap.sym, rows, positions))
        return;
    LotterySym fresh;
    SymbolLayout::AutoLayout(fresh, GetMovieSize(), LayoutArea(), rows, positions);
    QList<SymBitDataArray>& layout = m_snap.sym.m_listLayout;
    if (layout.mid(0, rows) == fresh.m_listLayout)
        return;
    for (int i = 0; i < rows; ++i)
        layout[i] = fresh.m_listLayout[i];
    m_bLayoutChanged = true;
    m_bAutoLaid = true;
}

QSize PlaySym::LayoutArea() const {
    // An empty layout screen falls back to the current screen.
    return m_snap.layoutScreen.isEmpty() ? m_snap.screen : m_snap.layoutScreen;
}

ScreenMapping PlaySym::CellMapping() const {
    return ScreenMapping(m_snap.layoutScreen, m_snap.screen);
}

void PlaySym::ReloadMovies() {
    const int positions = m_snap.nPositions;
    for (int i = 0; i < m_snap.nRows; ++i) {
        for (int j = 0; j < positions; ++j) {
            // Called only for its side effect: a missing cell clears layout validity, so the next
            // layout is made automatically.
            CellRectOf(i, j);
            const qint64 index = j + qint64(i) * positions;
            if (IsIndex(index))
                At(index).SetMovie(m_snap.sym.GetSymbolFile(j));
        }
    }
}

void PlaySym::HideSlot(int slot) {
    if (slot < 0)
        return;
    const qint64 first = qint64(slot) * m_snap.nPositions;
    for (qint64 i = first; i < first + m_snap.nPositions; ++i) {
        if (!IsIndex(i))
            continue;
        // The player goes back to frame 1 before its window is hidden.
        At(i).m_pFlash->GotoFrame(1);
        At(i).ShowWindow(false);
    }
}

void PlaySym::SetSymbolCount(int count) {
    // A negative count acts as zero. Growing appends enabled symbols with the default file and
    // reports the last index created; shrinking only hides.
    count = std::max(count, 0);
    const int have = SymbolCount();
    if (count > have) {
        const QString file = MakeAbsolutePath(m_snap.sym.m_strDefaultFile);
        for (int i = have; i < count; ++i)
            AppendSymbol(false).SetMovie(file);
        FlushPending();
        Q_EMIT symbolsStacked(count - 1);
    } else {
        // Surplus symbols are only hidden: a later, larger screen shows them again.
        for (int i = have - 1; i >= count; --i)
            At(i).ShowWindow(false);
    }
}

void PlaySym::ShowFrameOnAll(int frame) {
    for (int i = 0; i < ScreenCount(); ++i)
        At(i).m_pFlash->GotoFrame(frame);
}

int PlaySym::ScreenCount() const {
    // Negative counts act as zero. Example: 3 rows of 6 with only 12 symbols in the list gives 12.
    const qint64 screen = qint64(std::max(m_snap.nRows, 0)) * std::max(m_snap.nPositions, 0);
    return int(std::min<qint64>(screen, SymbolCount()));
}

WinRect PlaySym::CellRectOf(int row, int position) {
    bool missing = false;
    const WinRect rect = SymbolLayout::CellRect(m_snap.sym, row, position, &missing);
    // The next layout then lays the screen out afresh.
    if (missing && m_snap.sym.m_bLayoutValid) {
        // This happens only once per valid layout, and the flush then reports the layout as
        // invalid.
        m_snap.sym.m_bLayoutValid = 0;
        m_bLayoutChanged = true;
    }
    return rect;
}

void PlaySym::FlushPending() {
    for (int i = 0; i < SymbolCount(); ++i) {
        Entry& entry = m_listSyms[size_t(i)];
        if (entry.windowDirty) {
            // Each flag is cleared before its emit, so every change is sent once per flush.
            entry.windowDirty = false;
            Q_EMIT viewWindowChanged(i, entry.sym->WindowState());
        }
        if (entry.playerDirty) {
            entry.playerDirty = false;
            Q_EMIT viewStateChanged(i, entry.sym->m_pFlash->State());
        }
    }
    if (!m_bLayoutChanged)
        return;
    SymLayoutResult result;
    // The serial and grade are recorded here for TakeSnapshot, to recognise snapshots older than
    // this result.
    result.nSerial = ++m_nSentSerial;
    result.nGrade = m_nSentGrade = m_snap.nGrade;
    result.bAutoLaid = m_bAutoLaid;
    result.bLayoutValid = m_snap.sym.m_bLayoutValid;
    // Layout and files travel only when the worker laid the screen out itself; otherwise only the
    // validity is sent.
    if (m_bAutoLaid) {
        result.layout = m_snap.sym.m_listLayout;
        result.files = m_snap.sym.m_listFiles;
    }
    m_bLayoutChanged = m_bAutoLaid = false;
    Q_EMIT layoutComputed(result);
}
