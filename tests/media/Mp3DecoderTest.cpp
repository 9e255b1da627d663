#include "media/Mp3Decoder.h"
#include "media/DecodedSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// tone.mp3 beside this file: 0.7 s of 660 Hz, stereo, 44.1 kHz, 64 kbit/s, made with
// `sox -n -r 44100 -c 2 -C 64 tone.mp3 synth 0.7 sine 660 fade t 0.01 0.7 0.01 gain -9`.

namespace {

QString Tone() {
    return QStringLiteral(TUMO_SOURCE_DIR "/tests/media/tone.mp3");
}

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray ToneBytes() {
    QFile f(Tone());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Mp3DecoderTest, KnowsAnMp3ByItsBytesBeforeItsName) {
    QTemporaryDir dir;
    const QByteArray tone = ToneBytes();
    ASSERT_FALSE(tone.isEmpty());
    const struct {
        const char* name;
        QByteArray bytes;
        bool mp3;
    } cases[] = {
        {"frames.dat", tone, true}, // a frame header first
        {"tagged.snd", QByteArray("ID3\x04\0\0\0\0\0\0", 10) + tone, true},
        {"aac.mp3", QByteArray("\xFF\xF1\x50\x80", 4) + QByteArray(64, 0), true}, // by its name
        {"aac.dat", QByteArray("\xFF\xF1\x50\x80", 4) + QByteArray(64, 0), false},
        {"wave.mp3", QByteArray("RIFF\0\0\0\0WAVE", 12), false},
        {"vorbis.MP3", QByteArray("OggS\0\0", 6), false},
        {"junk.MP3", QByteArray(64, 'x'), true},
        {"junk.wav", QByteArray(64, 'x'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mp3Decoder::IsMp3(Write(dir, c.name, c.bytes)), c.mp3) << c.name;
    EXPECT_FALSE(Mp3Decoder::IsMp3(dir.filePath("none.mp3")));
}

TEST(Mp3DecoderTest, DecodesTheWholeSoundOrSaysWhyNot) {
    const Mp3Decoder::Result tone = Mp3Decoder::Decode(Tone());
    ASSERT_TRUE(tone.format.isValid()) << qPrintable(tone.error);
    EXPECT_EQ(tone.format.sampleRate(), 44100);
    EXPECT_EQ(tone.format.channelCount(), 2);
    EXPECT_EQ(tone.format.sampleFormat(), QAudioFormat::Int16);
    // Every frame is there: the sound lasts as long as it was made (and the encoder padded).
    EXPECT_NEAR(double(tone.format.durationForBytes(tone.samples.size())) / 1000.0, 715.0, 40.0);

    QTemporaryDir dir;
    const QByteArray bytes = ToneBytes();
    const struct {
        const char* name;
        QByteArray bytes;
    } broken[] = {{"junk.mp3", QByteArray(4096, 'x')},
                  {"empty.mp3", QByteArray()},
                  {"head.mp3", bytes.left(4)}};
    for (const auto& c : broken) {
        const Mp3Decoder::Result r = Mp3Decoder::Decode(Write(dir, c.name, c.bytes));
        EXPECT_FALSE(r.format.isValid()) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
    }
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(Mp3Decoder::Decode(Tone(), &cancelled).format.isValid());
}

// The decoding every device of the program uses: an MP3 settles ready with its samples, off the
// GUI thread, where Qt's own decoder failed every one.
TEST(Mp3DecoderTest, AnMp3SoundSettlesReadyWithItsLength) {
    const std::shared_ptr<DecodedSound> sound = DecodedSound::Get(Tone());
    QElapsedTimer t;
    t.start();
    while (sound->GetState() == DecodedSound::State::Decoding && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    ASSERT_EQ(sound->GetState(), DecodedSound::State::Ready) << qPrintable(sound->ErrorText());
    EXPECT_NEAR(double(sound->LengthMs()), 715.0, 40.0);
}

} // namespace
