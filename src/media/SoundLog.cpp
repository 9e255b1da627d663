/*
 * Writes one info line per sound event to the sound category, giving the wall-clock time and, for
 * a start, the length in ms; nothing is formatted while that category's info level is off.
 */
#include "media/SoundLog.h"

#include <QDateTime>

Q_LOGGING_CATEGORY(lcSound, "tumo.sound", QtWarningMsg)

namespace {

void Say(const char* what, const QString& file, qint64 lengthMs = -1) {
    if (!lcSound().isInfoEnabled())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A negative length means none was given, so stops and ends log without one.
    if (lengthMs >= 0)
        qCInfo(lcSound, "sound %s %lld %lld %s", what, now, lengthMs, qPrintable(file));
    else
        qCInfo(lcSound, "sound %s %lld %s", what, now, qPrintable(file));
}

} // namespace

void SoundLog::Started(const QString& file, qint64 lengthMs) {
    Say("start", file, lengthMs);
}

void SoundLog::Stopped(const QString& file) {
    Say("stop", file);
}

void SoundLog::Ended(const QString& file) {
    Say("end", file);
}
