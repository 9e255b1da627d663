/*
 * Tracks which automatic-mode timer runs, starting and killing it through DrawTimers, and holds
 * one pending timer-2 wait until taken.
 */
#include "show/AutoDrawTimers.h"

#include "show/DrawTimers.h"

void AutoDrawTimers::Start(int id, int milliseconds) {
    m_timers->StartTimer(id, milliseconds);
    (id == DrawTimers::TIMER_AUTO_RESTART ? m_restart : m_stop) = true;
}

void AutoDrawTimers::Kill(int id) {
    // Any id other than the restart timer counts as the stop timer; a timer not marked running is
    // never killed again.
    bool& running = id == DrawTimers::TIMER_AUTO_RESTART ? m_restart : m_stop;
    if (!running)
        return;
    m_timers->KillTimer(id);
    running = false;
}

void AutoDrawTimers::KillAll() {
    Kill(DrawTimers::TIMER_AUTO_STOP);
    Kill(DrawTimers::TIMER_AUTO_RESTART);
}

bool AutoDrawTimers::IsRunning(int id) const {
    if (id == DrawTimers::TIMER_AUTO_RESTART)
        return m_restart;
    if (id == DrawTimers::TIMER_AUTO_STOP)
        return m_stop;
    return false;
}

int AutoDrawTimers::TakeLandingWait() {
    const int wait = m_afterLandingMs;
    // Reset so each stored wait is taken once.
    m_afterLandingMs = -1;
    return wait;
}
