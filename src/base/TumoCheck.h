#pragma once

#include <QtGlobal>

#include <atomic>

// An invariant whose breach would corrupt a draw (a winner recorded twice, one never shown, a
// file that disagrees with the scheme). Every build checks them. A breach is logged with
// kMarker, which the end-to-end runs look for in the program's log, and goes to the handler a
// test program installs, which fails the running test. Without a handler, a build with
// assertions on (a debug build, the sanitizer build) stops at once; the shipped build goes on
// with the sound fallback written after the check, as stopping would end the show on stage.
class TumoCheck {
public:
    static constexpr const char* kMarker = "TUMO_CHECK broken";

    // Where a check broke: its source line and function.
    struct Site {
        const char* file;
        int line;
        const char* function;
    };
    using Handler = void (*)(const Site& site, const char* what);
    // Installs the handler every breach is reported to (none: nullptr); gives the one before.
    static Handler SetHandler(Handler handler);

    static void Breach(const Site& site, const char* what);

private:
    static std::atomic<Handler> s_handler;
};

#define TUMO_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (Q_UNLIKELY(!(condition)))                                                              \
            TumoCheck::Breach({__FILE__, __LINE__, Q_FUNC_INFO}, what);                            \
    } while (false)
