#pragma once

#include <QtGlobal>

// An invariant whose breach would corrupt a draw (a winner recorded twice, one never shown, a
// file that disagrees with the scheme). Where assertions are on (the sanitizer build forces
// them) a breach stops the program at once; elsewhere it is logged and the caller goes on with
// the sound fallback written after the check.
#if !defined(QT_NO_DEBUG) || defined(QT_FORCE_ASSERTS)
#define TUMO_CHECK(condition, what) Q_ASSERT_X(condition, Q_FUNC_INFO, what)
#else
#define TUMO_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            qWarning("%s: %s", Q_FUNC_INFO, what);                                                 \
    } while (false)
#endif
