/*
 * Plays a sound's decoded bytes through an audio sink owned by each SoundOutput, all outputs
 * living on one high-priority thread made on first use and ended with the application. Start and
 * Stop, called from any thread, are queued onto that thread as DoStart and DoStop; a precise timer
 * then runs Feed every 10 ms. Feed tops up the stream, follows the sound with silence, and
 * publishes progress under the mutex for GetProgress. A stream whose played position stalls is
 * reopened at the position last heard.
 */
#include "media/SoundOutput.h"

#include "media/SoundLog.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// The stream's latency: the less the server is asked to hold, the sooner a sound started is heard.
constexpr qint64 kOutputBufferMs = 120;
// What is queued with the server beyond that, whatever it asks for: a busy machine may keep the
// feeding thread waiting for the processor far longer than the latency, and the sound must not
// run dry meanwhile. A stop still drops it all at once.
constexpr qint64 kQueuedMs = 1500;
constexpr int kFeedMs = 10;
// A stream whose sound has not moved on for this long while it had sound to play is stuck (the
// server has stopped taking it); a new one carries on from where it was heard.
constexpr qint64 kStallMs = 600;

struct OutputThread {
    QMutex mutex;
    QThread* thread = nullptr;
};

OutputThread& Shared() {
    static OutputThread shared;
    return shared;
}

void EndThread() {
    QThread* thread = nullptr;
    {
        QMutexLocker lock(&Shared().mutex);
        // Taken out under the lock so that a second call finds nothing; quit and wait then run
        // without holding it.
        std::swap(thread, Shared().thread);
    }
    if (!thread)
        return;
    thread->quit();
    thread->wait();
    delete thread;
}

QThread* TheThread() {
    QMutexLocker lock(&Shared().mutex);
    if (!Shared().thread) {
        Shared().thread = new QThread;
        Shared().thread->setObjectName(QStringLiteral("sound output"));
        Shared().thread->start(QThread::HighPriority);
        // Ended with the application, before the statics it uses go.
        qAddPostRoutine(EndThread);
    }
    return Shared().thread;
}

} // namespace

SoundOutput::SoundOutput() : m_pTimer(new QTimer(this)) {
    m_pTimer->setTimerType(Qt::PreciseTimer);
    m_pTimer->setInterval(kFeedMs);
    connect(m_pTimer, &QTimer::timeout, this, &SoundOutput::Feed);
}

SoundOutput::~SoundOutput() {
    m_pTimer->stop();
    if (m_sink)
        m_sink->stop();
}

SoundOutput* SoundOutput::Create() {
    auto* output = new SoundOutput;
    output->moveToThread(TheThread());
    return output;
}

void SoundOutput::Destroy(SoundOutput* output) {
    if (!output)
        return;
    QThread* thread = output->thread();
    // Deleted on its own thread, blocking until done, so the timer and sink go where they live;
    // from that thread itself, or once it has stopped, a blocking call would deadlock, so it is
    // deleted directly.
    if (thread && thread->isRunning() && thread != QThread::currentThread())
        QMetaObject::invokeMethod(
            output, [output] { delete output; }, Qt::BlockingQueuedConnection);
    else
        delete output;
}

void SoundOutput::Start(quint64 run, const QByteArray& samples, const QAudioFormat& format,
                        const QAudioDevice& device, const QString& name) {
    // Captured by value, so the queued request carries its own copies of the arguments to the
    // output thread.
    QMetaObject::invokeMethod(this, [=, this] { DoStart(run, samples, format, device, name); });
}

void SoundOutput::Stop() {
    QMetaObject::invokeMethod(this, [this] { DoStop(); });
}

SoundOutput::Progress SoundOutput::GetProgress() const {
    QMutexLocker lock(&m_mutex);
    return m_progress;
}

void SoundOutput::DoStart(quint64 run, const QByteArray& samples, const QAudioFormat& format,
                          const QAudioDevice& device, const QString& name) {
    m_run = run;
    m_strName = name;
    m_samples = samples;
    m_nFed = 0;
    m_nStartUs = 0;
    m_nLastPlayed = -1;
    m_bEnded = false;
    // The sink is kept while the format is unchanged; a new one has its buffer sized to
    // kOutputBufferMs, and its silence lasts twice that (240 ms).
    if (!m_sink || m_sink->format() != format) {
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_nOutputsMade.fetch_add(1);
        m_sink->setBufferSize(format.bytesForDuration(kOutputBufferMs * 1000));
        // Unsigned 8-bit samples are silent at their midpoint 0x80, the other formats at zero.
        const char zero = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0);
        m_silence = QByteArray(format.bytesForDuration(kOutputBufferMs * 2000), zero);
    }
    Reopen(0);
    if (!m_pStream)
        return;
    // Progress is reset before the first feed, so a reader sees the new run number at once.
    Publish(0, false);
    Feed();
    m_pTimer->start();
}

void SoundOutput::Reopen(qint64 fromMs) {
    m_sink->stop();
    m_pStream = m_sink->start();
    // On failure m_pStream stays null, which both DoStart and Feed check before feeding.
    if (!m_pStream || m_sink->error() == QAudio::OpenError) {
        m_pStream = nullptr;
        m_pTimer->stop();
        PublishFailure(QStringLiteral("The sound output cannot be opened"));
        return;
    }
    // A new stream counts processedUSecs from zero, so its offset is kept here and the bytes
    // before fromMs are skipped, clamped to the sound and cut to whole frames; 500 ms of 44.1 kHz
    // 16-bit stereo skips 88200 bytes.
    m_nStartUs = fromMs * 1000;
    m_nFed = std::min<qsizetype>(m_sink->format().bytesForDuration(m_nStartUs), m_samples.size());
    m_nFed -= m_nFed % std::max(1, m_sink->format().bytesPerFrame());
    m_sinceAdvance.start();
}

void SoundOutput::DoStop() {
    m_pTimer->stop();
    m_pStream = nullptr;
    if (m_sink)
        m_sink->stop();
}

qint64 SoundOutput::PlayedMs() const {
    if (!m_sink)
        return 0;
    return (m_nStartUs + m_sink->processedUSecs()) / 1000;
}

void SoundOutput::Feed() {
    if (!m_pStream || !m_sink) {
        m_pTimer->stop();
        return;
    }
    // Sound and the silence after it are fed as one run of bytes.
    const qsizetype total = m_samples.size() + m_silence.size();
    const QAudioFormat format = m_sink->format();
    const qsizetype heard = format.bytesForDuration(m_nStartUs + m_sink->processedUSecs());
    // The larger of what the sink will take and what keeps kQueuedMs beyond what was heard; at
    // 44.1 kHz 16-bit stereo that is 264600 bytes, so with 100000 fed but unheard, 164600 may go
    // even past bytesFree.
    qsizetype room = std::max<qsizetype>(
        m_sink->bytesFree(), format.bytesForDuration(kQueuedMs * 1000) - (m_nFed - heard));
    room -= room % std::max(1, format.bytesPerFrame());
    while (m_nFed < total && room > 0) {
        const bool sound = m_nFed < m_samples.size();
        const char* from = sound ? m_samples.constData() + m_nFed
                                 : m_silence.constData() + (m_nFed - m_samples.size());
        const qsizetype left = sound ? m_samples.size() - m_nFed : total - m_nFed;
        // A write of nothing ends this round; the next tick tries again.
        const qint64 n = m_pStream->write(from, std::min(room, left));
        if (n <= 0)
            break;
        m_nFed += n;
        room -= n;
    }
    // The end is judged on what the server has played, clamped to the sound's length, not on the
    // bytes fed.
    const qint64 lengthMs = m_sink->format().durationForBytes(m_samples.size()) / 1000;
    const qint64 played = std::min(PlayedMs(), lengthMs);
    if (played >= lengthMs) {
        // Logged once per run, though the end is published again while the silence is still being
        // fed.
        if (!m_bEnded)
            SoundLog::Ended(m_strName);
        m_bEnded = true;
        Publish(lengthMs, true);
        if (m_nFed >= total)
            m_pTimer->stop(); // the server plays out the silence by itself
        return;
    }
    Publish(played, false);
    // Any advance restarts the stall clock; none for over kStallMs reopens the stream at the
    // played position.
    if (played != m_nLastPlayed) {
        m_nLastPlayed = played;
        m_sinceAdvance.start();
    } else if (m_sinceAdvance.elapsed() > kStallMs) {
        Reopen(played);
    }
}

void SoundOutput::Publish(qint64 playedMs, bool ended) {
    QMutexLocker lock(&m_mutex);
    m_progress.run = m_run;
    m_progress.playedMs = playedMs;
    m_progress.ended = ended;
    // Each publish clears a failure reported earlier.
    m_progress.failed = false;
    m_progress.error.clear();
}

void SoundOutput::PublishFailure(const QString& text) {
    QMutexLocker lock(&m_mutex);
    m_progress.run = m_run;
    // A failure reports no position, with the error text, for the current run.
    m_progress.playedMs = 0;
    m_progress.ended = false;
    m_progress.failed = true;
    m_progress.error = text;
}
