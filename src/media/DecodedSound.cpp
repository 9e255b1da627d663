#include "media/DecodedSound.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>

namespace {

// A changed file is decoded anew: the key holds its size and time as well as its path.
QString KeyOf(const QString& path) {
    const QFileInfo info(path);
    return path + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

QHash<QString, std::weak_ptr<DecodedSound>>& InUse() {
    static QHash<QString, std::weak_ptr<DecodedSound>> sounds;
    return sounds;
}

} // namespace

std::shared_ptr<DecodedSound> DecodedSound::Get(const QString& path) {
    const QString key = KeyOf(path);
    if (std::shared_ptr<DecodedSound> sound = InUse().value(key).lock())
        return sound;
    std::shared_ptr<DecodedSound> sound(new DecodedSound(path));
    InUse().insert(key, sound);
    return sound;
}

DecodedSound::DecodedSound(const QString& path) : m_strPath(path) {
    if (Mp3Decoder::IsMp3(path))
        StartMp3Decoder();
    else
        StartQtDecoder();
}

DecodedSound::~DecodedSound() {
    if (m_pCancel)
        m_pCancel->store(true);
}

void DecodedSound::StartQtDecoder() {
    m_decoder = std::make_unique<QAudioDecoder>();
    QAudioDecoder* decoder = m_decoder.get();
    connect(decoder, &QAudioDecoder::bufferReady, this, &DecodedSound::OnBuffer);
    connect(decoder, &QAudioDecoder::finished, this, &DecodedSound::OnFinished);
    connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) { Fail(m_decoder->errorString()); });
    decoder->setSource(QUrl::fromLocalFile(m_strPath));
    decoder->start();
}

void DecodedSound::StartMp3Decoder() {
    m_pCancel = std::make_shared<std::atomic<bool>>(false);
    auto promise = std::make_shared<QPromise<Mp3Decoder::Result>>();
    connect(&m_mp3, &QFutureWatcher<Mp3Decoder::Result>::finished, this,
            &DecodedSound::OnMp3Decoded);
    m_mp3.setFuture(promise->future());
    // The task holds what it uses: a sound let go meanwhile only sets the flag.
    QThreadPool::globalInstance()->start([promise, cancel = m_pCancel, path = m_strPath] {
        promise->start();
        promise->addResult(Mp3Decoder::Decode(path, cancel.get()));
        promise->finish();
    });
}

void DecodedSound::OnMp3Decoded() {
    if (m_state != State::Decoding)
        return;
    const Mp3Decoder::Result result = m_mp3.future().result();
    m_pCancel.reset();
    if (!result.format.isValid()) {
        // Not an MP3 after all (a misnamed file of another kind): the general decoder may know it.
        m_strError = result.error;
        StartQtDecoder();
        return;
    }
    m_samples = result.samples;
    m_format = result.format;
    Settle();
}

qint64 DecodedSound::LengthMs() const {
    const int frameBytes = m_format.bytesPerFrame();
    if (m_state != State::Ready || frameBytes <= 0 || m_format.sampleRate() <= 0)
        return 0;
    return qint64(m_samples.size() / frameBytes) * 1000 / m_format.sampleRate();
}

void DecodedSound::OnBuffer() {
    if (m_state != State::Decoding)
        return;
    const QAudioBuffer buffer = m_decoder->read();
    if (!buffer.isValid())
        return;
    if (!m_format.isValid())
        m_format = buffer.format();
    m_samples.append(buffer.constData<char>(), buffer.byteCount());
}

void DecodedSound::OnFinished() {
    if (m_state != State::Decoding)
        return;
    if (m_samples.isEmpty() || !m_format.isValid()) {
        Fail(QStringLiteral("No sound in the file"));
        return;
    }
    // The pipeline is no longer needed; the samples stay.
    m_decoder.release()->deleteLater();
    Settle();
}

void DecodedSound::Settle() {
    m_state = State::Ready;
    m_strError.clear();
    Q_EMIT Settled();
}

void DecodedSound::Fail(const QString& text) {
    if (m_state != State::Decoding)
        return;
    m_state = State::Failed;
    // An MP3's own decoder tells more than the general one that was tried after it.
    if (m_strError.isEmpty())
        m_strError = text.isEmpty() ? QStringLiteral("The file cannot be decoded") : text;
    m_samples.clear();
    if (m_decoder)
        m_decoder.release()->deleteLater();
    Q_EMIT Settled();
}
