#pragma once

class DrawTimers;

// Timers 2 and 3 of the automatic mode as the draw runs them: which of them runs, and a wait of
// timer 2 that begins only once the result of the last step has landed.
class AutoDrawTimers {
public:
    explicit AutoDrawTimers(DrawTimers* timers) : m_timers(timers) {}

    void Start(int id, int milliseconds);
    void Kill(int id);
    void KillAll();
    bool IsRunning(int id) const;
    bool AnyRunning() const { return m_restart || m_stop; }

    // Timer 2's wait, kept until the landing; -1 when none waits.
    void WaitForLanding(int milliseconds) { m_afterLandingMs = milliseconds; }
    int TakeLandingWait();

private:
    DrawTimers* m_timers;
    bool m_restart = false;
    bool m_stop = false;
    int m_afterLandingMs = -1;
};
