#pragma once

#include "model/PendingNumberFile.h"
#include "show/AutoDrawTimers.h"
#include "show/DrawMoves.h"
#include "store/LoNuInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BulletinControl;
class CheckListHost;
class DrawScreen;
class DrawSounds;
class DrawTimers;
class GradeInfo;
class InfoPanelHost;
class NumberSource;
class Prompter;
class SymbolCommands;
class TumoStatus;
class WinnersOutput;

// Everything outside the draw sequence that a draw step touches. The draw window implements
// them; none may be null.
struct DrawPorts {
    SymbolCommands* symbols = nullptr;
    DrawTimers* timers = nullptr;
    DrawSounds* sounds = nullptr;
    BulletinControl* bulletin = nullptr;
    InfoPanelHost* panels = nullptr;
    WinnersOutput* winners = nullptr;
    CheckListHost* checkList = nullptr;
    DrawScreen* screen = nullptr;
    NumberSource* numbers = nullptr;
    Prompter* prompter = nullptr;
};

// The draw show: one press of Draw picks winning numbers, records them in the current prize
// level and stops the rolling symbols on their characters; Restart (or Draw again, when both
// share a key) sets them rolling and moves on to the next level once one is complete. It also
// owns the level change, the automatic mode on timers 2 and 3 and the removal of just-drawn
// numbers. It keeps the draw state of the window; the window forwards its keys, buttons, mouse,
// timers and worker replies here and performs the side effects through DrawPorts.
//
// The public handlers are never re-entered: a press or a timer tick that arrives while one of
// them runs (a message box spins its own event loop) is ignored.
class DrawSequence {
public:
    static QString PoolExhaustedText(); // string 32824
    // Said when a pick would break what a draw must keep (a number drawn twice, a level past its
    // quantity): nothing is recorded and the draw stops.
    static QString PickRefusedText();
    // Said instead of a draw while a level holds winners that the pool does not.
    static QString WinnersNotInPoolText();
    static const char* StateName(DrawState state) { return DrawMoves::StateName(state); }
    static const char* EventName(DrawEvent event) { return DrawMoves::EventName(event); }

    DrawSequence(TumoStatus& status, const DrawPorts& ports);
    DrawSequence(const DrawSequence&) = delete;
    DrawSequence& operator=(const DrawSequence&) = delete;

    // Set-up: the status's current level (chosen with FindCurrentGrade) is also the previous
    // level; its drawn count is where its screens start. symbolChars is what the level's symbol
    // movie can show.
    void Start(const QString& symbolChars);
    // Before Start: what a run before left unseen (the program's own file): a number half
    // revealed, to go on with, or a step whose numbers were coming to rest, to show landed before
    // anything else happens, once its level is on the screen.
    void ResumePending(const PendingRecord& record);
    // Chooses the level to show and makes it the status's current one: the level of a step not
    // yet seen landed or of a number still being revealed, else the first prize level not
    // complete (FindCurrentGrade). A window that puts the show back on the screen applies it next.
    GradeInfo* ChooseLevel();
    // What the audience has not seen whole yet, for the file that keeps it: the number being
    // revealed one character per press, and the recorded step still coming to rest.
    PendingRecord Pending() const { return PendingRecord{m_pending, m_unseen}; }
    // The start-up character option: every symbol shows that character and the screen counts as
    // finished, so that the first Draw or Restart sets the symbols rolling.
    void ShowStartupSymbol(QChar c);
    // UM_SYM_READY (either kind): the symbols are there, drawing may go on.
    void OnSymbolsReady() { Handle(DrawEvent::SymbolsReady); }
    // UM_SYM_LANDED: the symbols stopped by a draw step rest on their characters. Only then does
    // the bulletin board come (with its sound) and the automatic mode's next wait begin, so the
    // audience sees the winning characters before anything covers them.
    void OnSymbolsLanded(int token) {
        EventArgs args;
        args.token = token;
        Handle(DrawEvent::Landed, args);
    }
    bool IsLandingAwaited() const { return m_state == DrawState::Landing; }
    // Leaving design mode or the settings window sets every symbol rolling: the next number
    // opens a new screen (the numbers drawn stay recorded). A step not yet seen landed stands
    // again first; a number being revealed one character per press goes on: its revealed
    // characters stand again.
    void StartFreshScreen() { Handle(DrawEvent::FreshScreen); }
    void SetDesignMode(bool on) { Handle(on ? DrawEvent::DesignOn : DrawEvent::DesignOff); }
    // The quit sequence: the automatic mode's timers stop.
    void StopTimers() { Handle(DrawEvent::StopTimers); }
    // A dialog over the show that changes nothing on it (the winning numbers): the timers stop,
    // but a result still landing comes to rest with its board, which is there when it closes.
    void StopTimersKeepingLanding() {
        EventArgs args;
        args.keepLanding = true;
        Handle(DrawEvent::StopTimers, args);
    }
    // A save failed: the automatic mode's cycle stops. The operator's next Draw tries the save
    // again, and the cycle goes on from there once it works.
    void StopAutoCycle() { Handle(DrawEvent::StopAutoCycle); }

    // Command 107: button "Draw", its hot key, a click on the screen, timer 3.
    void OnDraw() { Handle(DrawEvent::Draw); }
    // Command 110: button "Restart" and its hot key.
    void OnRestart() { RestartRolling(); }
    // A double click on the screen; true when it set the symbols rolling.
    bool RestartRolling() { return Handle(DrawEvent::Restart); }
    // Timers 2 (TIMER_AUTO_RESTART) and 3 (TIMER_AUTO_STOP); other ids are not the sequence's.
    void OnTimer(int id);
    // Command 13: offers the numbers of the last draw step for removal.
    void OnDeleteWinning();
    // The check-list pop-up's answer: the ticked line indices, ascending, separated by "\n", and
    // the number of lines (0 or less after Cancel).
    void OnInfoTipResult(const QString& ticked, int lineCount) {
        EventArgs args;
        args.ticked = ticked;
        args.lineCount = lineCount;
        Handle(DrawEvent::RemovalAnswered, args);
    }

    // Puts a level on the screen and makes it the status's current level; previous is the level
    // shown before (or its state before an edit), null when there is none. The same level twice
    // changes nothing.
    void ApplyGrade(GradeInfo* newGrade, GradeInfo* previous) {
        EventArgs args;
        args.level = newGrade;
        args.previousLevel = previous;
        Handle(DrawEvent::LevelChange, args);
    }
    // On the last, partial screen of a level, hides the slots no number will fill so that the
    // used ones are centred. A screen whose numbers stand keeps the slots it started with.
    void HideSurplusSlots();

    // Frame of a character: its index in the symbol set + 2, or 1 (the mask symbol) without it.
    int SymbolIndexOf(QChar c) const;
    // The frames of a number's characters, counted from the left: right-aligned, padded with the
    // set's first character, masked positions on the mask symbol.
    QList<int> BuildFrames(const QString& number) const;

    // The state the operator sees now.
    DrawState State() const { return m_state; }
    bool IsDrawEnabled() const { return m_bSymbolsReady; }
    bool IsDesignMode() const { return m_state == DrawState::Design; }
    // The screen is finished, or will be once the result landing on it rests.
    bool IsScreenDone() const;
    bool IsResultShown() const { return m_nScreenCount > 0; }
    bool IsInfoTipOpen() const { return m_state == DrawState::Removing; }
    int ScreenCount() const { return m_nScreenCount; }
    int LastSlot() const { return m_nLastSlot; }
    int PendingPositions() const { return m_pending ? m_pending->remaining : 0; }
    const QString& SymbolChars() const { return m_symbolChars; }
    // The level on show is the status's current level: windows that choose the level themselves
    // (settings, winning numbers, design mode) make it current there, then apply it.
    GradeInfo* CurGrade() const;
    GradeInfo* PrevGrade() const { return m_pPrevGrade; }
    bool IsTimerRunning(int id) const { return m_timers.IsRunning(id); }

private:
    // What an event carries besides its kind.
    struct EventArgs {
        int token = 0;                      // Landed
        QString ticked;                     // RemovalAnswered
        int lineCount = 0;                  // RemovalAnswered
        GradeInfo* level = nullptr;         // LevelChange
        GradeInfo* previousLevel = nullptr; // LevelChange
        bool keepLanding = false;           // StopTimers
    };
    // What waits for the symbols of the last step to land.
    struct Landing {
        int token = 0;
        DrawEvent then = DrawEvent::LandedScreen; // the move once they rest
        bool board = false;                       // the board follows with its sound
        int boardCount = 0;
    };
    enum class StepResult {
        Ignored,
        Drawn,
        Exhausted,
        Unsaved, // the last step is not on disk: nothing was drawn
    };
    enum class Pick {
        Taken,    // recorded in the current level
        NoneFree, // the pool has no number left
        Refused,  // it would break what a draw must keep: nothing recorded
    };

    // The one transition function: every public handler comes here. It keeps presses and ticks
    // from re-entering a step that runs (a message box spins its own event loop). True when the
    // event was acted on.
    bool Handle(DrawEvent event);
    bool Handle(DrawEvent event, const EventArgs& args);
    bool Act(DrawEvent event, const EventArgs& args);
    // The only writer of m_state: the move the table gives, or none (refused and logged).
    void Move(DrawEvent move);
    // Once the screen rolls anew: the number being revealed stands again, or every symbol rolls.
    void Settle();
    void CheckInvariants() const;
    static bool WaitsForNoStep(DrawEvent event);

    StepResult Draw();
    StepResult DrawNext();
    StepResult DrawOneNumber();
    StepResult DrawCharacterOrNumber();
    StepResult DrawWholeScreen();
    bool CanStep() const;
    bool Restart();
    bool Land(int token);
    void FreshScreen();
    // The level of the step not yet seen landed when its last number is still that level's last
    // drawn entry.
    GradeInfo* UnseenLevel() const;
    // The step not yet seen landed stands again on its slots, its board to follow.
    bool ResumeLanding();
    // The step not yet seen landed was seen, or is no longer to be shown: its record goes.
    void ForgetUnseenLanding();
    void HideSlotsOfScreenStart(int shown);
    Pick PickNumber();
    StepResult EndStep(Pick pick);
    void StopNumber(int slot);
    void StopCharacter(int k);
    // The pending number's level when that number is still its last drawn entry.
    GradeInfo* PendingLevel() const;
    bool ResumeReveal();
    // The effects of a step that completed its numbers: the record of the step until it is seen
    // landed, the save with the winners file, the board armed for the landing, the text panels.
    // shown: the numbers standing on the screen (the board's count), the last in lastSlot; step:
    // of them, the ones this step drew.
    void EnterResult(int shown, int step, int lastSlot);
    // The effects of every restart: the board, the symbols and the rolling sound.
    void EnterRolling();
    void AwaitLanding(DrawEvent then, DrawEvent move = DrawEvent::Stepped);
    DrawEvent FinishedLanding() const;
    bool ShowCheckList();
    bool AnswerRemoval(const QString& ticked, int lineCount);
    void ChangeLevel(GradeInfo* newGrade, GradeInfo* previous, bool rollingSound);
    void UpdateBulletinAfterDraw(int count);
    // The winners text file only when automatic output is on.
    void SaveDrawState(bool winnersText);
    void PoolExhausted();
    void RemoveTicked(const QList<int>& lines);
    void OnAutoRestartTimer();
    void OnAutoStopTimer();
    void RefreshPanels();
    void HideSurplusSlotsOfNewScreen();
    // The current level's numbers that a new screen shows again: a step not yet seen landed, or
    // the number being revealed.
    int NumbersStanding() const;

    void CancelLanding();
    void StartAutoRestart(int milliseconds);
    void StartTimer(int id, int milliseconds);
    void KillTimer(int id);
    void KillAutoTimers();

    bool DrawAndRestartShareKey() const;
    bool IsDefaultLevel() const;
    bool IsPoolDrawn() const;
    bool HoldsWinnersPastThePool() const;
    int Positions() const;
    int PerScreen() const;
    int Drawn() const;
    int Quantity() const;
    void Say(const QString& text);

    TumoStatus& m_status;
    DrawPorts m_ports;

    DrawState m_state = DrawState::Waiting;
    DrawState m_underCheckList = DrawState::Waiting; // where the check list was opened from
    bool m_bSymbolsReady = false;                    // the worker has the current level's symbols
    bool m_bHandling = false;                        // a public handler runs
    bool m_bPickAllowed = false; // a step runs whose predecessor is known to be on disk
    Landing m_landing;
    AutoDrawTimers m_timers;
    std::optional<PendingNumber> m_pending; // the number being revealed one character per press
    std::optional<PendingLanding> m_unseen; // the recorded step not yet seen landed
    int m_nScreenCount = 0;
    int m_nLastSlot = 0;
    quint64 m_nMoves = 0; // events handled, nested ones included
    QStringList m_checkListLines;
    LoNuInfo m_curNumber;
    QString m_symbolChars;
    GradeInfo* m_pPrevGrade = nullptr;
};
