#include "media/DecodedSound.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>
#include <QtEndian>

namespace {

// A changed file is decoded anew: the key holds its size and time as well as its path.
QString KeyOf(const QString& path) {
    const QFileInfo info(path);
    return path + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

// Samples the sound output takes: 16-bit where that loses nothing of the file, float where the
// file holds more. The decoder left to itself hands on 8, 24 and 64-bit samples the output
// cannot play, or none at all.
QAudioFormat OutputFormat(int rate, int channels, int bits, bool isFloat) {
    QAudioFormat format;
    if (rate <= 0 || channels <= 0 || channels > 32)
        return format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(bits <= 16 && !isFloat ? QAudioFormat::Int16 : QAudioFormat::Float);
    return format;
}

// The "fmt " chunk of a RIFF (or RF64) WAVE file.
QAudioFormat WavFormat(const QByteArray& head) {
    if (head.size() < 12 || !(head.startsWith("RIFF") || head.startsWith("RF64")) ||
        head.mid(8, 4) != "WAVE")
        return {};
    for (qsizetype at = 12; at + 8 <= head.size();) {
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + at + 4);
        const qsizetype body = at + 8;
        if (head.mid(at, 4) == "fmt ") {
            if (size < 16 || body + 16 > head.size())
                return {};
            const char* fmt = head.constData() + body;
            quint16 tag = qFromLittleEndian<quint16>(fmt);
            // WAVE_FORMAT_EXTENSIBLE names its real format in the first bytes of its sub-format.
            if (tag == 0xFFFE && size >= 40 && body + 26 <= head.size())
                tag = qFromLittleEndian<quint16>(fmt + 24);
            return OutputFormat(int(qFromLittleEndian<quint32>(fmt + 4)),
                                qFromLittleEndian<quint16>(fmt + 2),
                                qFromLittleEndian<quint16>(fmt + 14), tag == 3);
        }
        at = body + qsizetype(size) + (size & 1);
    }
    return {};
}

// The STREAMINFO block that opens every FLAC stream, after an ID3 tag where one is put first.
QAudioFormat FlacFormat(const QByteArray& head) {
    qsizetype at = 0;
    if (head.startsWith("ID3") && head.size() >= 10) {
        const auto b = [&head](int i) { return qsizetype(head[i] & 0x7f); };
        at = 10 + (b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9));
    }
    // "fLaC", the block's type and length, then 10 bytes of block and frame sizes.
    if (head.mid(at, 4) != "fLaC" || at + 8 + 18 > head.size() || (head[at + 4] & 0x7f) != 0)
        return {};
    const auto* info = reinterpret_cast<const uchar*>(head.constData() + at + 8 + 10);
    const int rate = int(info[0]) << 12 | int(info[1]) << 4 | int(info[2]) >> 4;
    const int channels = ((info[2] >> 1) & 0x7) + 1;
    const int bits = ((info[2] & 0x1) << 4 | info[3] >> 4) + 1;
    return OutputFormat(rate, channels, bits, false);
}

// What to ask the decoder for, from the file's own header; invalid where the header is not one
// of these, and the decoder's own choice is taken. A format asked for without the file's rate
// would be labelled with it, not converted to it, and play at the wrong speed.
QAudioFormat HeaderFormat(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(qint64{64} * 1024);
    const QAudioFormat wav = WavFormat(head);
    return wav.isValid() ? wav : FlacFormat(head);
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
    const QAudioFormat format = HeaderFormat(m_strPath);
    m_decoder = std::make_unique<QAudioDecoder>();
    QAudioDecoder* decoder = m_decoder.get();
    connect(decoder, &QAudioDecoder::bufferReady, this, &DecodedSound::OnBuffer);
    connect(decoder, &QAudioDecoder::finished, this, &DecodedSound::OnFinished);
    connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) { Fail(m_decoder->errorString()); });
    if (format.isValid())
        decoder->setAudioFormat(format);
    decoder->setSource(QUrl::fromLocalFile(m_strPath));
    decoder->start();
}

void DecodedSound::DropDecoder() {
    if (!m_decoder)
        return;
    // Deleted later, for it may be the one calling; it says nothing more meanwhile.
    m_decoder->disconnect(this);
    m_decoder.release()->deleteLater();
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
    // Samples in a format of their own would be played as noise, or not at all.
    if (buffer.format() != m_format)
        return;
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
    DropDecoder();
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
    DropDecoder();
    Q_EMIT Settled();
}
