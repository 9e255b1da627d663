#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <atomic>

// Whole-file MP3 decoding to interleaved signed 16-bit samples at the file's own rate and
// channel count. Qt's audio decoder on GStreamer fails every MP3 with a data stream error, and
// sound packs made on Windows are mostly MP3s, so they are read with a decoder made for them.
// Runs on any thread; touches nothing but its arguments.
class Mp3Decoder {
public:
    struct Result {
        QByteArray samples;
        QAudioFormat format; // invalid when decoding failed
        QString error;       // why, when it failed
    };

    // True when the file's first bytes say it is an MPEG audio stream (an ID3 tag or a frame
    // header), or when its name ends in ".mp3" and its bytes are no other known container.
    static bool IsMp3(const QString& path);
    // Decodes `path` to its end; `cancel` set on another thread ends it early as a failure.
    static Result Decode(const QString& path, const std::atomic<bool>* cancel = nullptr);
};
