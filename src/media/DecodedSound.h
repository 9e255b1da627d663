#pragma once

#include "media/Mp3Decoder.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QAudioDecoder;

// The samples of one sound file, decoded once in the background and shared by every device that
// plays the file. A sound is played from memory: the audio output then starts it at once and
// plays it to its end without waiting on a media pipeline, which under load held sounds back
// for seconds or dropped them. GUI thread only.
class DecodedSound : public QObject {
    Q_OBJECT
public:
    enum class State { Decoding, Ready, Failed };

    // The decoding of `path` (absolute, readable) as the file is now: the one in use when a
    // device holds one, else a new one, which starts at once.
    static std::shared_ptr<DecodedSound> Get(const QString& path);
    ~DecodedSound() override;

    State GetState() const { return m_state; }
    // Complete once Ready: the samples in Format(), from the start of the sound to its end.
    const QByteArray& Samples() const { return m_samples; }
    const QAudioFormat& Format() const { return m_format; }
    qint64 LengthMs() const;
    const QString& Path() const { return m_strPath; }
    // Why the file cannot be played, once Failed.
    QString ErrorText() const { return m_strError; }

Q_SIGNALS:
    // Ready or Failed.
    void Settled();

private:
    explicit DecodedSound(const QString& path);
    void StartQtDecoder();
    void DropDecoder();
    void StartMp3Decoder();
    void OnMp3Decoded();
    void OnBuffer();
    void OnFinished();
    void Settle();
    void Fail(const QString& text);

    QString m_strPath;
    std::unique_ptr<QAudioDecoder> m_decoder;
    // An MP3 is decoded on a pool thread; the flag ends that early when the sound is let go.
    QFutureWatcher<Mp3Decoder::Result> m_mp3;
    std::shared_ptr<std::atomic<bool>> m_pCancel;
    QByteArray m_samples;
    QAudioFormat m_format;
    State m_state = State::Decoding;
    QString m_strError;
};
