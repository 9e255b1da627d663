#pragma once

#include "media/SoundDevice.h"

#include <QMetaObject>
#include <QString>

#include <memory>

class DecodedSound;
class SoundOutput;

// The sound device of the running program: the file is decoded into memory (WAV, MP3, OGG, and
// MIDI where the GStreamer soundfont synthesiser is installed) and played from there through an
// audio output of its own, fed on the sound output thread. GUI thread only.
//
// Decoding runs in the background after Open, so the length becomes known a moment later, a file
// that turns out unplayable is reported through Failed(), and a Play asked for meanwhile starts
// as soon as the samples are there. Where a sound stands is what the output has played, so a
// sound is over only once it has been heard to its end.
class QtSoundDevice : public SoundDevice {
public:
    QtSoundDevice();
    ~QtSoundDevice() override;
    QtSoundDevice(const QtSoundDevice&) = delete;
    QtSoundDevice& operator=(const QtSoundDevice&) = delete;

    bool Open(const QString& file) override;
    void Play() override;
    void Stop() override;
    bool Position(qint64& ms) override;
    bool Length(qint64& ms) override;
    // A sound closed within its last moments plays them out, so a loop handing over to the other
    // device is not cut short; any other close silences it at once.
    void Close() override;
    bool Failed() const override;

    // The back end's description of the failure, for the log and the operator.
    QString ErrorText() const;

    static SoundDeviceFactory Factory();

    // How many audio outputs this device has made: each is a stream of the sound server, kept
    // for the device's later turns rather than made anew.
    int OutputsMade() const;

private:
    void StartOutput();
    void OnSettled();
    bool NearEnd() const;
    qint64 LengthMs() const;
    // How far the output has played the sound this device last started, once it has begun;
    // false before the output has taken it up.
    bool Played(qint64& ms, bool& ended) const;
    void Fail(const QString& text);

    std::shared_ptr<DecodedSound> m_sound;
    QMetaObject::Connection m_settled;
    SoundOutput* m_pOutput = nullptr; // lives on the output thread
    quint64 m_nRun = 0;               // numbers each start given to the output
    qint64 m_heldMs = -1;             // where a stopped sound halted
    bool m_bOpen = false;
    bool m_bStarted = false;
    bool m_bOutputPlaying = false; // the output has the sound and was not told to stop
    bool m_bPending = false;       // Play came before the samples
    bool m_bFailed = false;
    QString m_strError;
};
