#include "show/DrawSequence.h"

#include "base/TumoCheck.h"
#include "model/Prompter.h"
#include "model/TumoStatus.h"
#include "show/BulletinControl.h"
#include "show/BulletinPopup.h"
#include "show/CheckListHost.h"
#include "show/DrawScreen.h"
#include "show/DrawSounds.h"
#include "show/DrawTimers.h"
#include "show/InfoPanelHost.h"
#include "show/LevelScreen.h"
#include "show/NumberSource.h"
#include "show/SymbolCommands.h"
#include "show/SymbolSet.h"
#include "show/WinnersOutput.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

const AccelEntry* FindCommand(const OtherOption& options, quint16 command) {
    for (const AccelEntry& entry : options.m_accel) {
        if (entry.cmd == command)
            return &entry;
    }
    return nullptr;
}

} // namespace

QString DrawSequence::PoolExhaustedText() {
    return QStringLiteral("The quantity of winning numbers is up to the maximum, please clear the "
                          "winning numbers to continue.");
}

QString DrawSequence::PickRefusedText() {
    return QStringLiteral("The draw has stopped: the number just drawn could not be recorded "
                          "safely, so nothing was recorded for it. Press Draw to try again; if "
                          "this comes back, quit Tumo and start it again.");
}

QString DrawSequence::WinnersNotInPoolText() {
    return QStringLiteral("Some winning numbers are not in the number pool: the pool they were "
                          "drawn from has been replaced. Nothing is drawn until the winning "
                          "numbers are cleared or a scheme is loaded.");
}

DrawSequence::DrawSequence(TumoStatus& status, const DrawPorts& ports)
    : m_status(status), m_ports(ports), m_timers(ports.timers) {}

// ---- set-up ----

void DrawSequence::Start(const QString& symbolChars) {
    GradeInfo* current = CurGrade();
    m_pPrevGrade = current;
    m_status.m_nTakenAtGradeStart = current ? current->m_taken.Count() : 0;
    m_symbolChars = symbolChars;
    if (m_pending && PendingLevel() != current)
        m_pending.reset();
    if (m_unseen && UnseenLevel() != current)
        m_unseen.reset();
    // The screen of the step not yet seen landed is the one the window lays out.
    if (m_unseen)
        m_status.m_nTakenAtGradeStart = qMax(0, Drawn() - m_unseen->shown);
    // The worker builds that screen next.
    m_ports.symbols->SetNumbersStanding(NumbersStanding());
}

void DrawSequence::ShowStartupSymbol(QChar c) {
    // A step not yet seen landed, or a number half revealed, when the last run ended stands
    // again instead.
    if (m_pending || m_unseen || m_state != DrawState::Waiting)
        return;
    m_ports.symbols->ShowFrameOnAll(SymbolIndexOf(c));
    Handle(DrawEvent::StartupSymbol);
}

bool DrawSequence::IsScreenDone() const {
    if (m_state == DrawState::Removing)
        return DrawMoves::IsFinished(m_underCheckList);
    if (m_state == DrawState::Landing)
        return m_landing.then != DrawEvent::LandedCharacter &&
               m_landing.then != DrawEvent::LandedOpen;
    return DrawMoves::IsFinished(m_state);
}

// ---- the transition function ----

bool DrawSequence::WaitsForNoStep(DrawEvent event) {
    switch (event) {
    case DrawEvent::Draw:
    case DrawEvent::Restart:
    case DrawEvent::AutoRestartTick:
    case DrawEvent::AutoStopTick:
    case DrawEvent::DeleteAsked:
        return true;
    default:
        return false;
    }
}

bool DrawSequence::Handle(DrawEvent event) {
    return Handle(event, EventArgs());
}

bool DrawSequence::Handle(DrawEvent event, const EventArgs& args) {
    ++m_nMoves;
    bool acted = false;
    if (WaitsForNoStep(event) || event == DrawEvent::RemovalAnswered) {
        // The answer of the check list always gives the window back, whatever runs.
        if (event == DrawEvent::RemovalAnswered)
            m_ports.screen->EnableWindow(true);
        // A press or a tick that arrives while a step runs (its message box spins an event loop)
        // is ignored; a timer keeps running and comes again.
        if (m_bHandling)
            return false;
        QScopedValueRollback<bool> guard(m_bHandling, true);
        acted = Act(event, args);
    } else {
        acted = Act(event, args);
    }
    CheckInvariants();
    return acted;
}

void DrawSequence::Move(DrawEvent move) {
    const std::optional<DrawState> next = DrawMoves::Next(m_state, move, m_underCheckList);
    if (!next) {
        qWarning("the draw has no move %s from %s; it stays there", DrawMoves::EventName(move),
                 DrawMoves::StateName(m_state));
        TUMO_CHECK(false, "a move the table does not have");
        return;
    }
    if (*next == DrawState::Removing)
        m_underCheckList = m_state;
    m_state = *next;
}

bool DrawSequence::Act(DrawEvent event, const EventArgs& args) {
    switch (event) {
    case DrawEvent::Draw:
        return Draw() != StepResult::Ignored;
    case DrawEvent::Restart:
        return Restart();
    case DrawEvent::AutoRestartTick:
    case DrawEvent::AutoStopTick:
        if (m_state == DrawState::Removing || !CurGrade() || !CurGrade()->m_base.m_bAutoDraw)
            return false;
        if (event == DrawEvent::AutoRestartTick)
            OnAutoRestartTimer();
        else
            OnAutoStopTimer();
        return true;
    case DrawEvent::Landed:
        return Land(args.token);
    case DrawEvent::SymbolsReady:
        m_bSymbolsReady = true;
        if (m_state == DrawState::Waiting)
            Settle();
        return true;
    case DrawEvent::DesignOn:
        if (m_state == DrawState::Design)
            return false;
        KillAutoTimers();
        CancelLanding();
        Move(DrawEvent::DesignOn);
        return true;
    case DrawEvent::DesignOff:
        if (m_state != DrawState::Design)
            return false;
        Move(DrawEvent::DesignOff);
        FreshScreen();
        return true;
    case DrawEvent::FreshScreen:
        if (m_state == DrawState::Design || m_state == DrawState::Removing)
            return false;
        FreshScreen();
        return true;
    case DrawEvent::LevelChange:
        if (!args.level || args.level == args.previousLevel)
            return false;
        ChangeLevel(args.level, args.previousLevel, true);
        return true;
    case DrawEvent::DeleteAsked:
        if (!ShowCheckList())
            return false;
        if (m_state == DrawState::Landing) {
            // The removal takes the place of the board: the numbers stand as they are.
            const DrawEvent then = m_landing.then;
            CancelLanding();
            Move(then);
        }
        Move(DrawEvent::DeleteAsked);
        return true;
    case DrawEvent::RemovalAnswered:
        return AnswerRemoval(args.ticked, args.lineCount);
    case DrawEvent::StopTimers:
        KillAutoTimers();
        if (m_state == DrawState::Landing && args.keepLanding) {
            // It comes to rest with its board as any step's; only the automatic wait goes.
            m_timers.WaitForLanding(-1);
        } else if (m_state == DrawState::Landing) {
            // The board and the automatic wait are dropped; what stands, stands.
            const DrawEvent then = m_landing.then;
            CancelLanding();
            Move(then);
        }
        return true;
    case DrawEvent::StopAutoCycle:
        KillAutoTimers();
        m_timers.WaitForLanding(-1);
        return true;
    case DrawEvent::StartupSymbol:
        Move(DrawEvent::StartupSymbol);
        return true;
    default:
        // The table's own moves are made by the sequence, never sent to it.
        TUMO_CHECK(!DrawMoves::IsMove(event), "a move sent as a request");
        return false;
    }
}

// Leaving design mode or the settings window: the numbers of the screen before are no longer on
// it, so Delete has nothing to offer and the next number opens a new screen.
void DrawSequence::FreshScreen() {
    CancelLanding();
    if (CurGrade())
        m_status.m_nTakenAtGradeStart = Drawn();
    m_nScreenCount = 0;
    // A step not yet seen landed, or a number being revealed, goes on on its own level, whichever
    // the window put on the screen.
    if (m_unseen) {
        GradeInfo* level = UnseenLevel();
        if (!level)
            ForgetUnseenLanding();
        else if (level != CurGrade())
            ChangeLevel(level, CurGrade(), true);
    } else if (m_pending) {
        GradeInfo* level = PendingLevel();
        if (!level)
            m_pending.reset();
        else if (level != CurGrade())
            ChangeLevel(level, CurGrade(), true);
    }
    // The first slot of the level's screen, where a resumed number stands, as the screen is now.
    HideSurplusSlotsOfNewScreen();
    if (m_state != DrawState::Waiting) {
        m_ports.symbols->Roll(0, 1);
        Settle();
    } else if (m_bSymbolsReady) {
        Settle();
    }
}

void DrawSequence::Settle() {
    if (ResumeLanding())
        return;
    if (ResumeReveal()) {
        Move(DrawEvent::RevealResumed);
        return;
    }
    Move(IsPoolDrawn() ? DrawEvent::RolledDry : DrawEvent::Rolled);
}

// Every invariant whose breach would show the audience one thing and record another.
void DrawSequence::CheckInvariants() const {
    const DrawState s = m_state;
    TUMO_CHECK(s != DrawState::Stopping || m_pending, "a reveal stands without its number");
    TUMO_CHECK(!m_pending || s == DrawState::Stopping || s == DrawState::Landing ||
                   s == DrawState::Waiting || s == DrawState::Design || s == DrawState::Removing,
               "a number half revealed was rolled away");
    TUMO_CHECK(s != DrawState::Waiting || !m_bSymbolsReady, "the screen waits for nothing");
    TUMO_CHECK(s != DrawState::Removing || m_nScreenCount > 0, "a check list of no numbers");
    TUMO_CHECK(!CurGrade() || m_nScreenCount <= Drawn(), "more numbers shown than drawn");
    TUMO_CHECK(s != DrawState::Design || !m_timers.AnyRunning(),
               "the automatic draw runs in design mode");
    TUMO_CHECK(
        s != DrawState::Landing || m_landing.then == DrawEvent::LandedCharacter ||
            m_landing.then == DrawEvent::LandedOpen || m_landing.then == DrawEvent::LandedScreen ||
            m_landing.then == DrawEvent::LandedLevel || m_landing.then == DrawEvent::LandedPaused,
        "a landing that leads nowhere");
    // A crash now would leave a winner recorded whom nobody saw.
    TUMO_CHECK(s != DrawState::Landing || !m_landing.board || m_unseen,
               "a result coming to rest without its record");
    TUMO_CHECK(!m_pending || (m_pending->remaining > 0 && m_pending->remaining < Positions() + 1),
               "a reveal with no character to go");
}

bool DrawSequence::Land(int token) {
    if (m_state != DrawState::Landing || token != m_landing.token || !CurGrade())
        return false;
    const Landing landing = m_landing;
    const int autoMs = m_timers.TakeLandingWait();
    CancelLanding();
    Move(landing.then);
    ForgetUnseenLanding();
    if (landing.board)
        UpdateBulletinAfterDraw(landing.boardCount);
    if (autoMs >= 0 && CurGrade()->m_base.m_bAutoDraw)
        StartTimer(DrawTimers::TIMER_AUTO_RESTART, autoMs);
    return true;
}

// Each step asks anew: only the answer to the latest request counts, and it covers the symbols
// stopped by earlier steps too.
void DrawSequence::AwaitLanding(DrawEvent then, DrawEvent move) {
    ++m_landing.token;
    m_landing.then = then;
    Move(move);
    m_ports.symbols->ReportLanding(m_landing.token);
}

void DrawSequence::CancelLanding() {
    m_landing.board = false;
    m_landing.boardCount = 0;
    m_timers.WaitForLanding(-1);
}

void DrawSequence::StartAutoRestart(int milliseconds) {
    if (m_state == DrawState::Landing)
        m_timers.WaitForLanding(milliseconds);
    else
        StartTimer(DrawTimers::TIMER_AUTO_RESTART, milliseconds);
}

// What a finished screen lands as.
DrawEvent DrawSequence::FinishedLanding() const {
    if (m_status.LastGrade() > 0 && Drawn() == Quantity())
        return CurGrade()->m_base.m_bPauseWhenDone ? DrawEvent::LandedPaused
                                                   : DrawEvent::LandedLevel;
    return DrawEvent::LandedScreen;
}

// ---- presses ----

DrawSequence::StepResult DrawSequence::Draw() {
    if (DrawMoves::IsFinished(m_state)) {
        if (DrawAndRestartShareKey())
            Restart();
        return StepResult::Ignored;
    }
    if (m_state == DrawState::Landing && IsScreenDone())
        return StepResult::Ignored;
    const StepResult result = DrawNext();
    KillAutoTimers();
    // An empty pool ends the automatic cycle; it would only show its message again. So does a
    // disk that keeps failing: the cycle would draw winners that a crash loses.
    if (result == StepResult::Unsaved)
        StopAutoCycle();
    else if (result != StepResult::Exhausted && CurGrade() && CurGrade()->m_base.m_bAutoDraw)
        StartAutoRestart(CurGrade()->m_base.m_nStopTime);
    return result;
}

// Symbols roll that a step may stop. A result still landing on a finished screen takes no press:
// a second tap of a shared key must neither roll it away nor drop its board.
bool DrawSequence::CanStep() const {
    switch (m_state) {
    case DrawState::Rolling:
    case DrawState::PoolExhausted:
    case DrawState::Stopping:
    case DrawState::ScreenOpen:
        return true;
    case DrawState::Landing:
        return !IsScreenDone();
    default:
        return false;
    }
}

DrawSequence::StepResult DrawSequence::DrawNext() {
    if (!m_bSymbolsReady || !CanStep() || !CurGrade())
        return StepResult::Ignored;
    // A number being revealed goes on, whatever the level's take style became meanwhile.
    if (m_pending)
        return DrawCharacterOrNumber();
    // A winner drawn after a step that is not on disk would be shown and announced, then lost
    // with it in a crash; and the winners file must not run ahead of the scheme.
    if (!m_ports.winners->EnsureDrawStateSaved())
        return StepResult::Unsaved;
    // Only this step may pick, and only now that the step before it is on disk.
    QScopedValueRollback<bool> saved(m_bPickAllowed, true);
    // A pool set aside as damaged and replaced leaves winners pointing past the new one: numbers
    // drawn from it now would join them in the same levels as if from one draw.
    if (HoldsWinnersPastThePool()) {
        KillAutoTimers();
        Say(WinnersNotInPoolText());
        return StepResult::Exhausted; // the automatic cycle ends too
    }
    if (IsPoolDrawn()) {
        PoolExhausted();
        Move(DrawEvent::PoolRanDry);
        return StepResult::Exhausted;
    }
    if (Positions() <= 0)
        return StepResult::Ignored;
    switch (CurGrade()->m_takeStyle.m_nStopMode) {
    case LotteryTakeStyle::StopScreen:
        return DrawWholeScreen();
    case LotteryTakeStyle::StopCharacter:
        return DrawCharacterOrNumber();
    default:
        return DrawOneNumber();
    }
}

// Where the checks only log, a pick that breaks one is refused: nothing is recorded.
DrawSequence::Pick DrawSequence::PickNumber() {
    TUMO_CHECK(m_bPickAllowed, "a pick before the last step is saved");
    TUMO_CHECK(!m_pending, "a pick while a number is half revealed");
    TUMO_CHECK(IsDefaultLevel() || Drawn() < Quantity(), "a pick past the level's quantity");
    if (!m_bPickAllowed || m_pending || (!IsDefaultLevel() && Drawn() >= Quantity()))
        return Pick::Refused;
    const LoNuInfo picked = m_ports.numbers->DrawRandomNumber();
    if (!picked.IsValid())
        return Pick::NoneFree;
    // A number drawn twice would be announced as two winners.
    TUMO_CHECK(!m_status.IsNumberTaken(quint32(picked.m_nIndex)), "a number drawn twice");
    if (m_status.IsNumberTaken(quint32(picked.m_nIndex)))
        return Pick::Refused;
    m_curNumber = picked;
    CurGrade()->m_taken.Add(quint32(picked.m_nIndex));
    return Pick::Taken;
}

// A step that drew nothing more says why; the automatic cycle ends with it.
DrawSequence::StepResult DrawSequence::EndStep(Pick pick) {
    if (pick != Pick::Refused) {
        PoolExhausted();
        return StepResult::Exhausted;
    }
    qWarning("a pick was refused: nothing was recorded for it, and the draw stopped");
    KillAutoTimers();
    Say(PickRefusedText());
    return StepResult::Exhausted;
}

void DrawSequence::StopNumber(int slot) {
    const QList<int> frames = BuildFrames(m_curNumber.m_strNumber);
    const int positions = int(frames.size());
    TUMO_CHECK(slot >= 0 && slot < PerScreen(), "a number stopped outside the screen's slots");
    // Recorded, it must be seen: on a slot of the screen rather than on none.
    slot = qBound(0, slot, PerScreen() - 1);
    for (int p = 0; p < positions; ++p)
        m_ports.symbols->StopPosition(p, slot, frames.at(positions - 1 - p));
}

// Take style 0: one number per press, in the next slot of the screen.
DrawSequence::StepResult DrawSequence::DrawOneNumber() {
    if (const Pick pick = PickNumber(); pick != Pick::Taken)
        return EndStep(pick);
    m_nLastSlot = m_status.GetLastSlotIndex();
    StopNumber(m_nLastSlot);
    const int onScreen = Drawn() - m_status.m_nTakenAtGradeStart;
    const int perScreen = PerScreen();
    const bool done = Drawn() == Quantity() || onScreen % perScreen == 0;
    m_ports.sounds->ControlSounds(DrawSounds::WinningNumber);
    const int rest = onScreen % perScreen;
    EnterResult(rest == 0 ? perScreen : rest, 1, m_nLastSlot);
    AwaitLanding(done ? FinishedLanding() : DrawEvent::LandedOpen);
    return StepResult::Drawn;
}

// Take style 1: one character per press, in the first visible slot; a number fills a screen.
// The number is recorded with its first character, and kept where a restart finds it until it
// stands whole.
DrawSequence::StepResult DrawSequence::DrawCharacterOrNumber() {
    const int positions = Positions();
    if (positions <= 0)
        return StepResult::Ignored;
    if (!m_pending) {
        if (const Pick pick = PickNumber(); pick != Pick::Taken)
            return EndStep(pick);
        m_pending =
            PendingNumber{m_status.CurGradeIndex(), m_curNumber.m_nIndex, positions, positions};
    }
    const int k = qMin(m_pending->remaining, positions);
    StopCharacter(k);
    m_ports.sounds->ControlSounds(DrawSounds::WinningNumber);
    if (k > 1) {
        m_pending->remaining = k - 1;
        m_pending->positions = positions;
        SaveDrawState(false);
        AwaitLanding(DrawEvent::LandedCharacter);
        return StepResult::Drawn;
    }
    m_pending.reset();
    EnterResult(1, 1, m_status.m_nFirstSlot);
    AwaitLanding(FinishedLanding());
    return StepResult::Drawn;
}

// Take style 2: every number of the screen at once. When the pool runs out midway, the numbers
// already stopped make a finished screen before the message shows, so the show can go on.
DrawSequence::StepResult DrawSequence::DrawWholeScreen() {
    const int remaining = Quantity() - Drawn();
    const int wanted = remaining <= 0 ? 0 : qMin(remaining, PerScreen());
    int drawnNow = 0;
    int lastSlot = 0;
    Pick pick = Pick::Taken;
    for (int i = 0; i < wanted; ++i) {
        if (Drawn() >= Quantity() && !IsDefaultLevel())
            break;
        pick = IsPoolDrawn() ? Pick::NoneFree : PickNumber();
        if (pick != Pick::Taken)
            break;
        lastSlot = m_status.GetLastSlotIndex();
        StopNumber(lastSlot);
        ++drawnNow;
    }
    // A step of no number shows no result.
    if (drawnNow == 0)
        return EndStep(pick == Pick::Taken ? Pick::NoneFree : pick);
    EnterResult(drawnNow, drawnNow, lastSlot);
    AwaitLanding(FinishedLanding());
    if (pick != Pick::Taken)
        return EndStep(pick);
    return StepResult::Drawn;
}

void DrawSequence::EnterResult(int shown, int step, int lastSlot) {
    // The winners file lists only numbers the audience has seen whole.
    TUMO_CHECK(!m_pending, "a winner written out before it stands whole");
    const bool whole = !m_pending;
    // Saved with the step, ahead of its settings files: a crash before the numbers rest leaves
    // them recorded, and the next start shows them landed rather than roll past them.
    const int firstSlot = qBound(0, lastSlot - (shown - 1), qMax(0, PerScreen() - shown));
    m_unseen =
        PendingLanding{m_status.CurGradeIndex(), qint32(CurGrade()->m_taken.ValueAt(Drawn() - 1)),
                       shown, step, firstSlot};
    SaveDrawState(whole);
    m_landing.board = true;
    m_landing.boardCount = shown;
    RefreshPanels();
    m_nScreenCount = step;
}

void DrawSequence::UpdateBulletinAfterDraw(int count) {
    const BulletinPopup::Action action =
        BulletinPopup::AfterDraw(CurGrade()->m_notify, IsScreenDone(), Drawn(), Quantity(), count);
    if (action.soundFirst && action.sound != BulletinPopup::NoSound)
        m_ports.sounds->ControlSounds(action.sound);
    if (action.show) {
        m_ports.bulletin->ShowBulletin(action.count);
        m_ports.bulletin->RestartScroll();
    }
    if (!action.soundFirst && action.sound != BulletinPopup::NoSound)
        m_ports.sounds->ControlSounds(action.sound);
}

void DrawSequence::SaveDrawState(bool winnersText) {
    m_ports.winners->SaveDrawState(winnersText && m_status.m_options.m_bAutoOutput != 0);
}

// The timers stop first: the message box spins an event loop, and a tick must not draw or show
// the message a second time meanwhile.
void DrawSequence::PoolExhausted() {
    KillAutoTimers();
    // A damaged pool is not a drawn-out one: the pool has said so, and the program ends.
    if (m_ports.numbers && m_ports.numbers->IsDamaged())
        return;
    Say(PoolExhaustedText());
}

// A level that pauses when finished keeps its screen untouched: its numbers stay on offer to
// Delete, and a press changes nothing.
bool DrawSequence::Restart() {
    if (!m_bSymbolsReady || !DrawMoves::IsFinished(m_state) || !CurGrade())
        return false;
    const bool complete = m_status.LastGrade() > 0 && Drawn() == Quantity();
    if (complete && CurGrade()->m_base.m_bPauseWhenDone)
        return false;
    TUMO_CHECK(!m_pending, "a restart rolls away a number half revealed");
    if (m_pending)
        return false;
    // The numbers stood on the finished screen until the operator rolled them away.
    ForgetUnseenLanding();
    m_nScreenCount = 0;
    if (complete) {
        m_pPrevGrade = CurGrade();
        m_status.m_nTakenAtGradeStart = 0;
        m_status.m_nFirstSlot = 0;
        qint32 index = 0;
        if (GradeInfo* next = m_status.FindCurrentGrade(index))
            ChangeLevel(next, m_pPrevGrade, false);
        SaveDrawState(false);
    }
    EnterRolling();
    return true;
}

void DrawSequence::EnterRolling() {
    if (CurGrade()->m_notify.m_nShowWhen == 0)
        m_ports.bulletin->HideBulletin();
    m_ports.symbols->Roll(0, 1);
    m_ports.sounds->ControlSounds(DrawSounds::Rolling);
    HideSurplusSlotsOfNewScreen();
    // On a new level the screen settles once its symbols are there.
    if (m_state != DrawState::Waiting)
        Move(IsPoolDrawn() ? DrawEvent::RolledDry : DrawEvent::Rolled);
}

// ---- automatic mode ----

void DrawSequence::OnAutoRestartTimer() {
    if (Drawn() < Quantity())
        Restart();
    KillTimer(DrawTimers::TIMER_AUTO_RESTART);
    StartTimer(DrawTimers::TIMER_AUTO_STOP, CurGrade()->m_base.m_nScrollTime);
}

void DrawSequence::OnAutoStopTimer() {
    if (Drawn() >= Quantity() && IsScreenDone()) {
        KillTimer(DrawTimers::TIMER_AUTO_STOP);
        return;
    }
    const StepResult result = Draw();
    KillTimer(DrawTimers::TIMER_AUTO_STOP);
    if (result == StepResult::Exhausted || result == StepResult::Unsaved || Drawn() >= Quantity())
        return;
    const GradeBase& base = CurGrade()->m_base;
    int wait = base.m_nStopTime;
    if (Drawn() > 0 && (Drawn() - m_status.m_nTakenAtGradeStart) % PerScreen() == 0)
        wait += base.m_nSwitchTime;
    StartAutoRestart(wait);
}

void DrawSequence::StartTimer(int id, int milliseconds) {
    TUMO_CHECK(m_state != DrawState::Design, "the automatic draw started in design mode");
    if (m_state == DrawState::Design)
        return;
    m_timers.Start(id, milliseconds);
}

void DrawSequence::KillTimer(int id) {
    m_timers.Kill(id);
}

void DrawSequence::KillAutoTimers() {
    m_timers.KillAll();
}

// ---- level change ----

void DrawSequence::ChangeLevel(GradeInfo* newGrade, GradeInfo* previous, bool rollingSound) {
    if (!newGrade || newGrade == previous)
        return;
    const qsizetype index = m_status.IndexOf(newGrade);
    TUMO_CHECK(index >= 0, "a level put on the screen that the status does not hold");
    // The level on show is the status's current one: another would show what is not recorded.
    if (index < 0)
        return;
    m_status.SetCurrentLevel(qint32(index));
    m_bSymbolsReady = false;
    CancelLanding();
    Move(DrawEvent::LevelChange);
    // The shown result belonged to the level before; Delete must not reach into this one.
    m_nScreenCount = 0;
    KillAutoTimers();
    m_symbolChars = LevelScreen::Present(m_ports, Positions(), *newGrade, previous, rollingSound,
                                         m_symbolChars);
    // A level chosen anew by a settings window keeps the count its predecessor started from;
    // above this level's own count it would put the next numbers before the first slot.
    if (CurGrade() && m_status.m_nTakenAtGradeStart > Drawn())
        m_status.m_nTakenAtGradeStart = Drawn();
    HideSurplusSlotsOfNewScreen();
    LevelScreen::PresentBoardAndPanels(m_ports, *newGrade);
}

void DrawSequence::HideSurplusSlots() {
    // Its slots were chosen when it started; counted again now, they would hide its numbers.
    if (m_state == DrawState::Landing || m_state == DrawState::ScreenOpen ||
        DrawMoves::IsFinished(m_state))
        return;
    HideSurplusSlotsOfNewScreen();
}

// A screen that holds numbers shown again is laid out from its start: counted after them, a
// short last screen would hide the slots they stand on.
void DrawSequence::HideSurplusSlotsOfNewScreen() {
    const int standing = NumbersStanding();
    m_ports.symbols->SetNumbersStanding(standing);
    SymbolSet::HideSurplusSlots(m_status, CurGrade(), IsDesignMode(), *m_ports.symbols, standing);
}

int DrawSequence::NumbersStanding() const {
    if (!CurGrade())
        return 0;
    if (m_unseen && UnseenLevel() == CurGrade())
        return m_unseen->shown;
    if (m_pending && PendingLevel() == CurGrade())
        return 1;
    return 0;
}

void DrawSequence::RefreshPanels() {
    m_ports.panels->RefreshInfoPanels(false);
    m_ports.panels->RefreshInfoPanels(true);
}

// ---- frames ----

int DrawSequence::SymbolIndexOf(QChar c) const {
    return LevelScreen::SymbolIndexOf(m_symbolChars, c);
}

QList<int> DrawSequence::BuildFrames(const QString& number) const {
    return LevelScreen::BuildFrames(m_symbolChars, Positions(), number,
                                    CurGrade() ? &CurGrade()->m_mask : nullptr);
}

// ---- helpers ----

bool DrawSequence::IsPoolDrawn() const {
    return m_status.GetTakenCount() >= m_status.m_nuBase.m_nCount;
}

bool DrawSequence::HoldsWinnersPastThePool() const {
    return m_status.HasDrawnBeyond(quint32(std::max(m_status.m_nuBase.m_nCount, 0)));
}

bool DrawSequence::DrawAndRestartShareKey() const {
    const AccelEntry* draw = FindCommand(m_status.m_options, OtherOption::kCmdDraw);
    const AccelEntry* restart = FindCommand(m_status.m_options, OtherOption::kCmdRestart);
    return draw && restart && draw->fVirt == restart->fVirt && draw->key == restart->key;
}

GradeInfo* DrawSequence::CurGrade() const {
    return m_status.CurrentLevel();
}

bool DrawSequence::IsDefaultLevel() const {
    return m_status.CurGradeIndex() == 0;
}

int DrawSequence::Positions() const {
    return m_status.m_nuBase.m_nDigits;
}

// Numbers on the screen of 0 or less (from an old file) count as 1: the slot arithmetic divides
// by it.
int DrawSequence::PerScreen() const {
    return qMax(1, CurGrade()->m_base.m_nPerScreen);
}

int DrawSequence::Drawn() const {
    return CurGrade()->m_taken.Count();
}

int DrawSequence::Quantity() const {
    return CurGrade()->m_base.m_nQuantity;
}

void DrawSequence::Say(const QString& text) {
    m_ports.prompter->Message(text, Prompter::Icon::Warning);
}

void DrawSequence::OnTimer(int id) {
    if (id == DrawTimers::TIMER_AUTO_RESTART)
        Handle(DrawEvent::AutoRestartTick);
    else if (id == DrawTimers::TIMER_AUTO_STOP)
        Handle(DrawEvent::AutoStopTick);
}

void DrawSequence::OnDeleteWinning() {
    // Outside the step: a pop-up that answers at once must find the sequence free.
    if (Handle(DrawEvent::DeleteAsked))
        m_ports.checkList->ShowCheckList(m_checkListLines);
}
