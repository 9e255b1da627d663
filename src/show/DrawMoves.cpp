#include "show/DrawMoves.h"

namespace {

using S = DrawState;
using E = DrawEvent;

constexpr unsigned Bit(DrawState state) {
    return 1U << unsigned(state);
}

constexpr unsigned kAll = (1U << (unsigned(S::LevelPaused) + 1)) - 1;
constexpr unsigned kFinished = Bit(S::ScreenDone) | Bit(S::LevelComplete) | Bit(S::LevelPaused);
// Symbols roll and numbers are left: a step may stop them (a landing only on an open screen).
constexpr unsigned kDrawable =
    Bit(S::Rolling) | Bit(S::Stopping) | Bit(S::ScreenOpen) | Bit(S::Landing);
// The symbols roll anew: once a level's symbols are there; on a restart of a finished screen
// (a paused level's too, once a removal left it incomplete); after a removal that emptied an open
// screen; and when the screen is set up anew over symbols that were rolling already.
constexpr unsigned kRollable =
    Bit(S::Waiting) | Bit(S::Rolling) | Bit(S::PoolExhausted) | Bit(S::ScreenOpen) | kFinished;
// Numbers of the last step stand: Delete may take them back.
constexpr unsigned kShown = Bit(S::ScreenOpen) | kFinished;

// The state after the move, for every state in `from`; a state outside `from` has no such move.
// `under` stands for the state the check list was opened from.
struct Row {
    DrawEvent move = DrawEvent::Draw;
    unsigned from = 0;
    DrawState to = DrawState::Waiting;
    bool toUnder = false;
};

constexpr Row kRows[] = {
    {E::Stepped, kDrawable, S::Landing},
    {E::PoolRanDry, Bit(S::PoolExhausted), S::PoolExhausted},
    // The numbers of the screen still stand; only the message says the pool is empty.
    {E::PoolRanDry, Bit(S::ScreenOpen), S::ScreenOpen},
    {E::PoolRanDry, Bit(S::Landing), S::Landing},
    {E::LandedCharacter, Bit(S::Landing), S::Stopping},
    {E::LandedOpen, Bit(S::Landing), S::ScreenOpen},
    {E::LandedScreen, Bit(S::Landing), S::ScreenDone},
    {E::LandedLevel, Bit(S::Landing), S::LevelComplete},
    {E::LandedPaused, Bit(S::Landing), S::LevelPaused},
    {E::Rolled, kRollable, S::Rolling},
    {E::RolledDry, kRollable, S::PoolExhausted},
    // What the audience has not seen whole stands again once the symbols are there, or over
    // itself when the screen is set up anew.
    {E::RevealResumed, Bit(S::Waiting) | Bit(S::Stopping), S::Stopping},
    {E::LandingResumed, Bit(S::Waiting) | Bit(S::Landing), S::Landing},
    {E::DesignOn, kAll & ~Bit(S::Design), S::Design},
    {E::DesignOff, Bit(S::Design), S::Waiting},
    {E::LevelChange, kAll & ~Bit(S::Design), S::Waiting},
    {E::LevelChange, Bit(S::Design), S::Design},
    {E::DeleteAsked, kShown, S::Removing},
    {E::CheckListClosed, Bit(S::Removing), S::Removing, true},
    {E::SlotFreed, kShown, S::ScreenOpen},
    {E::StartupSymbol, Bit(S::Waiting), S::ScreenDone},
};

} // namespace

std::optional<DrawState> DrawMoves::Next(DrawState from, DrawEvent move, DrawState under) {
    for (const Row& row : kRows) {
        if (row.move == move && (row.from & Bit(from)) != 0)
            return row.toUnder ? under : row.to;
    }
    return std::nullopt;
}

bool DrawMoves::IsMove(DrawEvent event) {
    for (const Row& row : kRows) {
        if (row.move == event)
            return true;
    }
    return false;
}

QList<DrawEvent> DrawMoves::MovesOf(DrawEvent event) {
    const QList<DrawEvent> rolls{E::Rolled, E::RolledDry};
    switch (event) {
    case E::Draw:
    case E::AutoStopTick:
        // A step, or on a finished screen a restart (when Draw and Restart share a key).
        return {E::Stepped, E::PoolRanDry, E::LevelChange, E::Rolled, E::RolledDry};
    case E::Restart:
    case E::AutoRestartTick:
        return {E::LevelChange, E::Rolled, E::RolledDry};
    case E::Landed:
    case E::StopTimers:
        return {E::LandedCharacter, E::LandedOpen, E::LandedScreen, E::LandedLevel,
                E::LandedPaused};
    case E::SymbolsReady:
    case E::FreshScreen:
        return {E::LevelChange, E::Rolled, E::RolledDry, E::RevealResumed, E::LandingResumed};
    case E::DesignOff:
        return {E::DesignOff, E::Rolled, E::RolledDry, E::RevealResumed, E::LandingResumed};
    case E::RemovalAnswered:
        return {E::CheckListClosed, E::SlotFreed, E::LevelChange, E::Rolled, E::RolledDry};
    case E::DeleteAsked:
        return {E::LandedOpen, E::LandedScreen, E::LandedLevel, E::LandedPaused, E::DeleteAsked};
    case E::StopAutoCycle:
        return {};
    default:
        return {event};
    }
}

bool DrawMoves::IsFinished(DrawState state) {
    return (Bit(state) & kFinished) != 0;
}

const char* DrawMoves::StateName(DrawState state) {
    static const char* const names[] = {
        "Design",  "Waiting",    "Removing",   "Rolling",       "PoolExhausted", "Stopping",
        "Landing", "ScreenOpen", "ScreenDone", "LevelComplete", "LevelPaused",
    };
    const auto index = std::size_t(state);
    return index < std::size(names) ? names[index] : "?";
}

const char* DrawMoves::EventName(DrawEvent event) {
    static const char* const names[] = {
        "Draw",           "Restart",         "AutoRestartTick", "AutoStopTick",  "Landed",
        "SymbolsReady",   "DesignOn",        "DesignOff",       "FreshScreen",   "LevelChange",
        "DeleteAsked",    "RemovalAnswered", "StopTimers",      "StopAutoCycle", "StartupSymbol",
        "Stepped",        "PoolRanDry",      "LandedCharacter", "LandedOpen",    "LandedScreen",
        "LandedLevel",    "LandedPaused",    "Rolled",          "RolledDry",     "RevealResumed",
        "LandingResumed", "SlotFreed",       "CheckListClosed",
    };
    const auto index = std::size_t(event);
    return index < std::size(names) ? names[index] : "?";
}
