#include "media/DecodedSound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

// Sounds as organisers bring them, made by sox into a folder of the test's own: each is decoded to
// samples the sound output takes, at the file's own rate and channels, and those samples are the
// tone that was written, not silence or noise.

namespace {

constexpr int kMaxWaitMs = 15000;

bool Settle(const DecodedSound& sound) {
    QElapsedTimer t;
    t.start();
    while (sound.GetState() == DecodedSound::State::Decoding) {
        if (t.elapsed() > kMaxWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

struct ToneReading {
    double rms = 0;
    double hz = 0; // from the zero crossings
};

// The first channel of the decoded samples, as values in -1..1 in whichever format the decoder
// gave; skips the first and last tenth, where a fade or the decoder's start may lie.
ToneReading Read(const DecodedSound& sound) {
    ToneReading r;
    const QAudioFormat format = sound.Format();
    const QByteArray& bytes = sound.Samples();
    const int frame = format.bytesPerFrame();
    const qsizetype frames = frame > 0 ? bytes.size() / frame : 0;
    const qsizetype from = frames / 10, to = frames - from;
    if (to <= from + 1 || format.sampleRate() <= 0)
        return r;
    double sum = 0, last = 0;
    int crossings = 0;
    for (qsizetype i = from; i < to; ++i) {
        const double v = double(format.normalizedSampleValue(bytes.constData() + i * frame));
        sum += v * v;
        if (i > from && (last < 0) != (v < 0))
            ++crossings;
        last = v;
    }
    r.rms = std::sqrt(sum / double(to - from));
    r.hz = crossings / 2.0 / (double(to - from) / format.sampleRate());
    return r;
}

const QString kSox = QStandardPaths::findExecutable(QStringLiteral("sox"));

bool MakeTone(const QString& path, const QStringList& format, int rate, int channels, int hz) {
    QStringList args{QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate),
                     QStringLiteral("-c"), QString::number(channels)};
    args << format << path << QStringLiteral("synth") << QStringLiteral("0.6")
         << QStringLiteral("sine") << QString::number(hz) << QStringLiteral("vol")
         << QStringLiteral("0.5");
    QProcess sox;
    sox.start(kSox, args);
    return sox.waitForFinished(30000) && sox.exitCode() == 0 && QFile::exists(path);
}

TEST(DecodedSoundTest, EveryCommonWavAndFlacDecodesToItsToneAtItsOwnRateAndChannels) {
    if (kSox.isEmpty())
        GTEST_SKIP() << "sox is not installed (scripts/setup.sh installs it)";
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* format; // sox's output options, space-separated
        int rate;
        int channels;
    } cases[] = {
        {"u8.wav", "-b 8 -e unsigned-integer", 22050, 1},
        {"s16.wav", "-b 16 -e signed-integer", 44100, 2},
        {"s16-mono.wav", "-b 16 -e signed-integer", 8000, 1},
        {"s24.wav", "-b 24 -e signed-integer", 48000, 2},
        {"s24-mono.wav", "-b 24 -e signed-integer", 44100, 1},
        {"s24-96k.wav", "-b 24 -e signed-integer", 96000, 2},
        {"s32.wav", "-b 32 -e signed-integer", 44100, 2},
        {"f32.wav", "-b 32 -e floating-point", 48000, 1},
        {"f64.wav", "-b 64 -e floating-point", 44100, 2},
        {"s16.flac", "-b 16", 44100, 2},
        {"s24.flac", "-b 24", 48000, 2},
        {"s24-mono.flac", "-b 24", 32000, 1},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const QStringList format = QString::fromLatin1(c.format).split(QLatin1Char(' '));
        ASSERT_TRUE(MakeTone(path, format, c.rate, c.channels, 440)) << c.name;
        const std::shared_ptr<DecodedSound> sound = DecodedSound::Get(path);
        ASSERT_TRUE(Settle(*sound)) << c.name << " is still decoding";
        EXPECT_EQ(sound->GetState(), DecodedSound::State::Ready)
            << c.name << ": " << qPrintable(sound->ErrorText());
        if (sound->GetState() != DecodedSound::State::Ready)
            continue;
        const QAudioFormat got = sound->Format();
        EXPECT_TRUE(got.sampleFormat() == QAudioFormat::Int16 ||
                    got.sampleFormat() == QAudioFormat::Float)
            << c.name << " came as format " << int(got.sampleFormat());
        EXPECT_EQ(got.sampleRate(), c.rate) << c.name;
        EXPECT_EQ(got.channelCount(), c.channels) << c.name;
        EXPECT_NEAR(double(sound->LengthMs()), 600.0, 30.0) << c.name;
        const ToneReading tone = Read(*sound);
        EXPECT_NEAR(tone.rms, 0.5 / std::sqrt(2.0), 0.03) << c.name;
        EXPECT_NEAR(tone.hz, 440.0, 10.0) << c.name;
    }
}

// An MP3 goes its own way, through its own decoder; it still comes out as the tone it holds.
TEST(DecodedSoundTest, AnMp3StillDecodesToItsTone) {
    const std::shared_ptr<DecodedSound> sound =
        DecodedSound::Get(QStringLiteral(TUMO_SOURCE_DIR "/tests/media/tone.mp3"));
    ASSERT_TRUE(Settle(*sound));
    ASSERT_EQ(sound->GetState(), DecodedSound::State::Ready) << qPrintable(sound->ErrorText());
    const ToneReading tone = Read(*sound);
    EXPECT_GT(tone.rms, 0.1);
    EXPECT_NEAR(tone.hz, 660.0, 15.0);
}

} // namespace
