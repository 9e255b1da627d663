// What the audience has not seen whole yet, kept across the settings window, design mode and a
// restart of the program: a number revealed one character per press until it stands whole, and
// a recorded step until its numbers were seen at rest.

#include "base/TumoCheck.h"
#include "model/TumoStatus.h"
#include "show/DrawScreen.h"
#include "show/DrawSequence.h"
#include "show/LevelScreen.h"
#include "show/NumberSource.h"
#include "show/SymbolCommands.h"
#include "show/SymbolLayout.h"
#include "show/WinnersOutput.h"

void DrawSequence::ResumePending(const PendingRecord& record) {
    m_pending = record.reveal;
    m_unseen = record.landing;
}

GradeInfo* DrawSequence::ChooseLevel() {
    if (m_unseen) {
        if (GradeInfo* level = UnseenLevel()) {
            m_status.SetCurrentLevel(m_unseen->level);
            return level;
        }
        // Its numbers were taken back or cleared meanwhile: there is nothing left to show.
        ForgetUnseenLanding();
    }
    if (m_pending) {
        if (GradeInfo* level = PendingLevel()) {
            m_status.SetCurrentLevel(m_pending->level);
            return level;
        }
        // Its winner was taken back or cleared meanwhile: there is nothing left to reveal.
        m_pending.reset();
    }
    qint32 index = 0;
    return m_status.FindCurrentGrade(index);
}

// ---- a number revealed one character per press ----

GradeInfo* DrawSequence::PendingLevel() const {
    if (!m_pending || m_pending->level < 0 || m_pending->level >= m_status.LevelCount())
        return nullptr;
    GradeInfo& level = m_status.Level(m_pending->level);
    const int count = level.m_taken.Count();
    if (count <= 0 || level.m_taken.ValueAt(count - 1) != quint32(m_pending->index))
        return nullptr;
    return &level;
}

// The characters revealed so far stand again, in the order they came; false when there is no
// number to go on with here (it was taken back, or the pool no longer holds it).
bool DrawSequence::ResumeReveal() {
    if (!m_pending)
        return false;
    const LoNuInfo number = m_ports.numbers->ReadNumber(quint32(m_pending->index));
    if (PendingLevel() != CurGrade() || !number.IsValid() || Positions() <= 1) {
        m_pending.reset();
        return false;
    }
    m_curNumber = number;
    const int positions = Positions();
    // The pool's longest number may have changed meanwhile: as many characters stand as before.
    const int revealed = qMax(0, m_pending->positions - m_pending->remaining);
    m_pending->remaining = qBound(1, positions - revealed, positions);
    m_pending->positions = positions;
    for (int k = positions; k > m_pending->remaining; --k)
        StopCharacter(k);
    return true;
}

// One character of the number being revealed, k characters still to go.
void DrawSequence::StopCharacter(int k) {
    const int positions = Positions();
    const QList<int> frames = BuildFrames(m_curNumber.m_strNumber);
    TUMO_CHECK(k >= 1 && k <= positions && frames.size() == positions,
               "a character outside the number");
    if (k < 1 || k > positions || frames.size() != positions)
        return;
    // Slot 0 may be hidden on a level's last, short screen; the first visible slot is not.
    const int slot = m_status.m_nFirstSlot;
    if (CurGrade()->m_takeStyle.m_nDirection == LotteryTakeStyle::LeftToRight)
        m_ports.symbols->StopPosition(k - 1, slot, frames.at(positions - k));
    else
        m_ports.symbols->StopPosition(positions - k, slot, frames.at(k - 1));
}

// ---- a step recorded before its numbers came to rest ----

GradeInfo* DrawSequence::UnseenLevel() const {
    if (!m_unseen || m_unseen->level < 0 || m_unseen->level >= m_status.LevelCount())
        return nullptr;
    GradeInfo& level = m_status.Level(m_unseen->level);
    const int count = level.m_taken.Count();
    if (count < m_unseen->shown || level.m_taken.ValueAt(count - 1) != quint32(m_unseen->index))
        return nullptr;
    return &level;
}

void DrawSequence::ForgetUnseenLanding() {
    if (!m_unseen)
        return;
    m_unseen.reset();
    m_ports.winners->SavePendingRecord();
}

// The numbers of the step stand on the slots they landed on, with those of the screen drawn
// before them, and the landing goes on as the step's did: the board follows once they rest.
// False when there is nothing to show here (taken back, or the pool or screen no longer has it).
bool DrawSequence::ResumeLanding() {
    if (!m_unseen)
        return false;
    const PendingLanding landing = *m_unseen;
    QList<LoNuInfo> numbers;
    const bool fits = UnseenLevel() == CurGrade() && Positions() > 0 &&
                      landing.firstSlot + landing.shown <= PerScreen();
    for (int i = Drawn() - landing.shown; fits && i < Drawn(); ++i) {
        const LoNuInfo number = m_ports.numbers->ReadNumber(CurGrade()->m_taken.ValueAt(i));
        if (!number.IsValid())
            break;
        numbers << number;
    }
    if (numbers.size() != landing.shown) {
        ForgetUnseenLanding();
        return false;
    }
    m_status.m_nTakenAtGradeStart = Drawn() - landing.shown;
    HideSlotsOfScreenStart(landing.shown);
    m_status.m_nFirstSlot = landing.firstSlot;
    for (int i = 0; i < landing.shown; ++i) {
        m_curNumber = numbers.at(i);
        StopNumber(landing.firstSlot + i);
    }
    m_nLastSlot = landing.firstSlot + landing.shown - 1;
    m_nScreenCount = landing.step;
    m_landing.board = true;
    m_landing.boardCount = landing.shown;
    const bool open = CurGrade()->m_takeStyle.m_nStopMode == LotteryTakeStyle::StopNumber &&
                      landing.shown < PerScreen() && Drawn() != Quantity();
    AwaitLanding(open ? DrawEvent::LandedOpen : FinishedLanding(), DrawEvent::LandingResumed);
    return true;
}

// The slots the screen hid when it started: a level's last, short screen is centred.
void DrawSequence::HideSlotsOfScreenStart(int shown) {
    if (IsDefaultLevel())
        return;
    const int remaining = Quantity() - (Drawn() - shown);
    if (const auto surplus = SymbolLayout::CentreShortScreen(PerScreen(), remaining)) {
        for (const int slot : surplus->hidden)
            m_ports.symbols->HideSlot(slot);
    }
}
