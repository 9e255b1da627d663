#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QAudioSink;
class QIODevice;
class QTimer;

// One audio stream of the sound server, fed from a thread that only feeds sounds: the GUI thread
// may be busy for a while (a level change builds a whole screen) and the output must not run dry
// meanwhile, so the output can hold little ahead and a sound starts within a few tens of ms.
//
// The GUI thread asks (Start, Stop) and reads the progress; what the output has played is the
// sound server's own account, not the wall clock, so a sound counts as ended only once heard.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    struct Progress {
        quint64 run = 0;     // the Start this belongs to; 0 before the first
        qint64 playedMs = 0; // of the sound, as the server has played it
        bool ended = false;  // played to its end
        bool failed = false; // the stream could not be opened
        QString error;
    };

    // A new output on the shared thread; Destroy ends it there.
    static SoundOutput* Create();
    static void Destroy(SoundOutput* output);

    // Any thread. Plays `samples` from their start; run numbers the request.
    void Start(quint64 run, const QByteArray& samples, const QAudioFormat& format,
               const QAudioDevice& device, const QString& name);
    // Any thread. Silences the stream at once.
    void Stop();
    Progress GetProgress() const;
    // Streams made so far: each is kept for the next Start in the same format.
    int OutputsMade() const { return m_nOutputsMade.load(); }

private:
    SoundOutput();
    ~SoundOutput() override;

    void DoStart(quint64 run, const QByteArray& samples, const QAudioFormat& format,
                 const QAudioDevice& device, const QString& name);
    void DoStop();
    void Feed();
    qint64 PlayedMs() const;
    void Publish(qint64 playedMs, bool ended);
    void PublishFailure(const QString& text);
    void Reopen(qint64 fromMs);

    mutable QMutex m_mutex;
    Progress m_progress;
    std::atomic<int> m_nOutputsMade{0};

    // The output thread's own.
    QTimer* m_pTimer;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_pStream = nullptr;
    QByteArray m_samples;
    QByteArray m_silence;  // fed after the sound, so that a short one reaches the server's start
    qsizetype m_nFed = 0;  // bytes of sound and silence handed over
    qint64 m_nStartUs = 0; // where the current stream began in the sound, for a stream reopened
    quint64 m_run = 0;
    qint64 m_nLastPlayed = -1;
    QElapsedTimer m_sinceAdvance; // since the server last played more
    bool m_bEnded = false;
    QString m_strName;
};
