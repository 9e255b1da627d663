// The draw sequence's removal of the numbers just drawn, through the check list.

#include "base/TumoCheck.h"
#include "model/TumoStatus.h"
#include "show/DrawScreen.h"
#include "show/DrawSequence.h"
#include "show/LevelScreen.h"
#include "show/NumberSource.h"
#include "show/SymbolCommands.h"
#include "show/WinnersOutput.h"

// ---- removal of just-drawn numbers ----

// The lines of the check list go in m_checkListLines; true when it is to be shown.
bool DrawSequence::ShowCheckList() {
    m_checkListLines.clear();
    const bool landed =
        m_state == DrawState::Landing && m_landing.then != DrawEvent::LandedCharacter;
    if (!DrawMoves::IsFinished(m_state) && m_state != DrawState::ScreenOpen && !landed)
        return false;
    if (m_nScreenCount <= 0 || !m_status.m_options.m_bAllowDelete || !CurGrade())
        return false;
    const int onScreen = m_nScreenCount;
    const int drawn = Drawn();
    if (onScreen > drawn)
        return false;
    // With several numbers on a screen in take style 0, only the number just drawn can be
    // taken back, and only once.
    if (CurGrade()->m_takeStyle.m_nStopMode == LotteryTakeStyle::StopNumber && PerScreen() > 1 &&
        m_status.GetLastSlotIndex() != m_nLastSlot)
        return false;
    for (int i = 0; i < onScreen; ++i)
        m_checkListLines << m_ports.numbers
                                ->ReadNumber(CurGrade()->m_taken.ValueAt(drawn - onScreen + i))
                                .m_strNumber;
    TUMO_CHECK(m_checkListLines.size() == onScreen, "a check list of other numbers");
    if (m_checkListLines.size() != onScreen)
        return false;
    m_ports.screen->EnableWindow(false);
    return true;
}

bool DrawSequence::AnswerRemoval(const QString& ticked, int lineCount) {
    // The result is gone already (a level change, the quit).
    if (m_state != DrawState::Removing)
        return false;
    Move(DrawEvent::CheckListClosed);
    // The check list took the place of the board: the numbers were seen, and what it removes is
    // no longer a winner to show.
    ForgetUnseenLanding();
    if (lineCount <= 0 || m_nScreenCount <= 0 || !CurGrade())
        return true; // Cancel: what stands, stands
    // No line ticked removes nothing, but the symbols roll again all the same.
    const QList<int> lines = LevelScreen::ParseTickedLines(ticked, qMin(lineCount, m_nScreenCount));
    if (!lines.isEmpty()) {
        RemoveTicked(lines);
        // The winners file must not go on listing a winner taken back.
        SaveDrawState(true);
    }
    const int perScreen = PerScreen();
    if (perScreen <= 1) {
        Restart();
    } else if (CurGrade()->m_takeStyle.m_nStopMode != LotteryTakeStyle::StopNumber) {
        m_status.m_nTakenAtGradeStart = Drawn();
        Restart();
    } else if (!lines.isEmpty()) {
        // The freed slot rolls again; the next Draw puts a new number there. With nothing freed
        // the screen stands as it was: rolling a slot of a complete level would draw one winner
        // more than it has.
        m_ports.symbols->Roll(m_status.GetNextSlotIndex(), -1);
        m_nScreenCount = 0; // taken back once; the numbers beside it stay
        if (Drawn() > m_status.m_nTakenAtGradeStart)
            Move(DrawEvent::SlotFreed);
        else
            Move(IsPoolDrawn() ? DrawEvent::RolledDry : DrawEvent::Rolled);
    }
    RefreshPanels();
    return true;
}

// Line j stands for drawn entry (D - S + j); entries removed before it moved it up by one each.
void DrawSequence::RemoveTicked(const QList<int>& lines) {
    const int onScreen = m_nScreenCount;
    for (const int line : lines) {
        const int index = line + Drawn() - onScreen;
        const bool justDrawn = index >= Drawn() - onScreen && index >= 0 && index < Drawn();
        TUMO_CHECK(justDrawn, "a removal outside the numbers just drawn");
        // A winner drawn before this step is never taken back by it.
        if (justDrawn)
            CurGrade()->m_taken.RemoveAt(index);
    }
}
