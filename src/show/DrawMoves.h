#pragma once

#include <QList>

#include <optional>

// What the operator sees of the draw, one state at a time (DrawSequence::State).
enum class DrawState {
    Design,        // design mode: the screen is being laid out and nothing is drawn
    Waiting,       // a level's symbols are being set up; presses are ignored until they are there
    Removing,      // the check list of the numbers just drawn is open
    Rolling,       // every symbol rolls; Draw stops them
    PoolExhausted, // rolling, but no number is left to draw: Draw only says so
    Stopping,      // one character per press: part of a number stands, the rest rolls
    Landing,       // a result is coming to rest; the board and the automatic wait follow it
    ScreenOpen,    // a number stands and the screen has room for more: Draw adds the next
    ScreenDone,    // the screen is finished: Restart rolls again
    LevelComplete, // ... and so is the level: Restart moves on to the next incomplete one
    LevelPaused,   // ... and the level pauses when finished: Restart does nothing
};

// Everything that moves the draw. The first group comes from outside: the operator's commands,
// the automatic mode's timers, the symbol worker's replies and the windows around the draw. The
// sequence answers each of them with one or more moves of the second group, whose next state the
// table gives; the table knows nothing of the first group but the moves they make themselves.
enum class DrawEvent {
    Draw,            // command 107, a click on the screen
    Restart,         // command 110, a double click
    AutoRestartTick, // timer 2
    AutoStopTick,    // timer 3
    Landed,          // the symbols of the last step rest on their characters
    SymbolsReady,    // the worker set up the symbols of a level
    DesignOn,        // a move too: into design mode
    DesignOff,       // a move too: out of it, the screen set up anew
    FreshScreen,     // back from design mode or the settings window: the symbols roll anew
    LevelChange,     // a move too: a level is put on the screen
    DeleteAsked,     // a move too (command 13): the check list opens
    RemovalAnswered, // the check list's answer
    StopTimers,      // the quit sequence
    StopAutoCycle,   // a save failed
    StartupSymbol,   // a move too: every symbol shows the start-up character

    // Moves the sequence makes in answer.
    Stepped,         // a draw step stopped symbols; they are coming to rest
    PoolRanDry,      // Draw found every number drawn
    LandedCharacter, // the step's character stands; the rest of its number rolls
    LandedOpen,      // the step's number stands; its screen has room for more
    LandedScreen,    // the step's screen is finished
    LandedLevel,     // ... and so is its level
    LandedPaused,    // ... which pauses when finished
    Rolled,          // every symbol rolls again and numbers are left to draw
    RolledDry,       // every symbol rolls again, but every number is drawn
    RevealResumed,   // the revealed characters of a number stand again; the rest rolls
    LandingResumed,  // the numbers of a step never seen at rest stand again and come to rest
    SlotFreed,       // a removal freed the last slot of a screen that keeps other numbers
    CheckListClosed, // back to the state the check list was opened from
};

// The table of the draw's moves: for each state and move, the one state it leads to, or nothing
// when the move has no place there (the sequence never makes it: asserted where assertions are on,
// refused and logged elsewhere).
class DrawMoves {
public:
    // under: the state the check list was opened from (CheckListClosed goes back to it).
    static std::optional<DrawState> Next(DrawState from, DrawEvent move, DrawState under);
    // Whether the event is one of the table's moves rather than a request from outside.
    static bool IsMove(DrawEvent event);
    // The moves a request from outside may make, in the order it makes them.
    static QList<DrawEvent> MovesOf(DrawEvent event);

    static const char* StateName(DrawState state);
    static const char* EventName(DrawEvent event);
    static bool IsFinished(DrawState state);
};
