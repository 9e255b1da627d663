/*
 * Logs every broken check with the marker and its site, then hands it to the installed handler, or
 * else stops builds that keep assertions on.
 */
#include "base/TumoCheck.h"

#include <QtGlobal>

std::atomic<TumoCheck::Handler> TumoCheck::s_handler{nullptr};

TumoCheck::Handler TumoCheck::SetHandler(Handler handler) {
    return s_handler.exchange(handler);
}

void TumoCheck::Breach(const Site& site, const char* what) {
    qCritical("%s: %s (%s, %s:%d)", kMarker, what, site.function, site.file, site.line);
    if (const Handler handler = s_handler.load()) {
        handler(site, what);
        // With a handler installed, the program goes on: no build stops on a breach.
        return;
    }
#if !defined(QT_NO_DEBUG) || defined(QT_FORCE_ASSERTS)
    qFatal("%s: %s", kMarker, what);
#endif
}
