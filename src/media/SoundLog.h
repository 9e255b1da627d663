#pragma once

#include <QLoggingCategory>
#include <QString>

// When each sound started, stopped and ended, for whoever checks what the hall hears against
// what the program did (the category "tumo.sound", off unless its info messages are enabled).
// Times are wall-clock milliseconds since the epoch. Any thread.
class SoundLog {
public:
    static void Started(const QString& file, qint64 lengthMs);
    static void Stopped(const QString& file);
    static void Ended(const QString& file);
};

Q_DECLARE_LOGGING_CATEGORY(lcSound)
