#include "media/Mp3Decoder.h"

#include <QFile>
#include <QFileInfo>

#include <mpg123.h>

#include <memory>

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// A frame header: eleven sync bits, and a layer other than the reserved one, which AAC's ADTS
// headers (same sync) carry.
bool IsFrameHeader(const QByteArray& head) {
    if (head.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(head.at(0));
    const auto b1 = static_cast<unsigned char>(head.at(1));
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0 && ((b1 >> 1) & 0x03) != 0;
}

bool IsOtherContainer(const QByteArray& head) {
    for (const char* magic : {"RIFF", "OggS", "MThd", "fLaC", "FORM"}) {
        if (head.startsWith(magic))
            return true;
    }
    return false;
}

// One output encoding for every rate and channel count the library knows: the file's rate is
// kept and no resampling happens here.
bool AcceptSigned16Only(mpg123_handle* handle) {
    if (mpg123_format_none(handle) != MPG123_OK)
        return false;
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return true;
}

QString ErrorOf(mpg123_handle* handle, int code) {
    const char* text = handle ? mpg123_strerror(handle) : mpg123_plain_strerror(code);
    return QStringLiteral("MP3: ") + QString::fromLocal8Bit(text ? text : "unknown error");
}

Mp3Decoder::Result Failure(const QString& error) {
    Mp3Decoder::Result result;
    result.error = error;
    return result;
}

} // namespace

bool Mp3Decoder::IsMp3(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    if (head.startsWith("ID3") || IsFrameHeader(head))
        return true;
    return !IsOtherContainer(head) &&
           QFileInfo(path).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
}

Mp3Decoder::Result Mp3Decoder::Decode(const QString& path, const std::atomic<bool>* cancel) {
    int code = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &code));
    if (!handle)
        return Failure(ErrorOf(nullptr, code));
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (!AcceptSigned16Only(handle.get()))
        return Failure(ErrorOf(handle.get(), code));
    if (mpg123_open(handle.get(), QFile::encodeName(path).constData()) != MPG123_OK)
        return Failure(ErrorOf(handle.get(), code));
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK)
        return Failure(ErrorOf(handle.get(), code));
    // The format is fixed from the first frame on: a stream that changes its rate midway (never
    // made by an encoder on its own) would otherwise play at the wrong pitch.
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), rate, channels, MPG123_ENC_SIGNED_16);

    Result result;
    QByteArray chunk(qsizetype{64} * 1024, Qt::Uninitialized);
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return Failure(QStringLiteral("MP3: decoding cancelled"));
        size_t done = 0;
        code = mpg123_read(handle.get(), chunk.data(), size_t(chunk.size()), &done);
        result.samples.append(chunk.constData(), qsizetype(done));
        if (code == MPG123_DONE)
            break;
        if (code != MPG123_OK && code != MPG123_NEW_FORMAT)
            return Failure(ErrorOf(handle.get(), code));
    }
    if (result.samples.isEmpty())
        return Failure(QStringLiteral("MP3: no sound in the file"));
    result.format.setSampleRate(int(rate));
    result.format.setChannelCount(channels);
    result.format.setSampleFormat(QAudioFormat::Int16);
    return result;
}
