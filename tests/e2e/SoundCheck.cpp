// The sound run's helper, built from the program's own model and store code:
//   prepare <folder>          a program folder with the pool 1..100 and three prize levels, one
//                             per take style, the last in automatic mode with sounds of its own:
//                             roll24.wav (a 24-bit WAV) and stop24.flac (a 24-bit FLAC), which
//                             the caller puts in the folder
//   levels <raw file> <rate>  the level of a mono 16-bit recording in 100 ms windows, in dBFS,
//                             one window a line (-120 for digital silence)
//   hear <raw file> <rate> <t0> <log> <folder>
//                             checks the recording (its first sample at wall-clock time t0, in
//                             s) against the sounds the program's log says it started and
//                             stopped: each heard from 100 ms after its start to its end or its
//                             stop wherever the file itself is loud, and silence wherever no
//                             sound was playing
// Exit code 0, or 1 with the reason on stderr.

#include "HelperFolder.h"
#include "media/DecodedSound.h"
#include "media/Mp3Decoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int Fail(const QString& why) {
    std::fprintf(stderr, "soundcheck: %s\n", qPrintable(why));
    return 1;
}

GradeInfo MakeLevel(const GradeInfo& from, const char* name, qint32 stopMode, qint32 quantity) {
    GradeInfo level = from;
    level.m_base.m_strName = QString::fromLatin1(name);
    level.m_base.m_nQuantity = quantity;
    level.m_base.m_nPerScreen = 1;
    level.m_takeStyle.m_nStopMode = stopMode;
    level.m_notify.m_bEnable = 0;
    return level;
}

// "Numbers" stops a whole number per press, a screen of one, two winners; "Characters" stops one
// character per press and shows the board with its own sound when the number is complete;
// "Automatic" stops a screen at once and goes on by itself, with a pause between a result and
// the next roll long enough for the winning-number sound to end first.
int Prepare(const QString& folder) {
    TumoStatus status;
    if (!UseFolderWithPool(status, folder))
        return Fail(QStringLiteral("the pool cannot be created in ") + folder);

    const GradeInfo base = status.Level(0);
    status.AddLevel(MakeLevel(base, "Numbers", LotteryTakeStyle::StopNumber, 2));
    GradeInfo characters = MakeLevel(base, "Characters", LotteryTakeStyle::StopCharacter, 1);
    characters.m_notify.m_bEnable = 1;
    characters.m_notify.m_nShowWhen = 0;
    characters.m_sound.m_strBBSound = QStringLiteral("board.mp3");
    status.AddLevel(characters);
    GradeInfo automatic = MakeLevel(base, "Automatic", LotteryTakeStyle::StopScreen, 3);
    automatic.m_base.m_bAutoDraw = 1;
    automatic.m_base.m_nStopTime = 6000;
    automatic.m_base.m_nScrollTime = 3000;
    automatic.m_base.m_nSwitchTime = 0;
    automatic.m_sound.m_strBackSound = QStringLiteral("roll24.wav");
    automatic.m_sound.m_strStopSound = QStringLiteral("stop24.flac");
    status.AddLevel(automatic);
    status.Level(0).m_notify.m_bEnable = 0;
    status.SetCurrentLevel(1);
    status.RecomputeDefaultGradeTotal();
    status.m_options.m_bAutoOutput = 1;
    if (!status.SaveAll())
        return Fail(QStringLiteral("the settings files cannot be written in ") + folder);
    return 0;
}

int Levels(const QString& path, int rate) {
    QFile file(path);
    if (rate <= 0 || !file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + path);
    const QByteArray bytes = file.readAll();
    const qsizetype window = rate / 10;
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    for (qsizetype start = 0; start + window <= count; start += window) {
        double sum = 0;
        for (qsizetype i = start; i < start + window; ++i)
            sum += double(samples[i]) * samples[i];
        const double rms = std::sqrt(sum / double(window)) / 32768.0;
        const double db = rms > 1e-6 ? 20.0 * std::log10(rms) : -120.0;
        std::printf("%.0f\n", db);
    }
    return 0;
}

// Mono 16-bit samples, whatever the file holds: a recording as it is, a WAV or an MP3 mixed down.
struct Samples {
    std::vector<double> values; // -1 .. 1
    int rate = 0;

    // dBFS over [from, to) seconds; -120 outside or for silence.
    double Level(double from, double to) const {
        const auto a = qsizetype(std::max(0.0, from) * rate);
        const auto b = std::min(qsizetype(to * rate), qsizetype(values.size()));
        if (b <= a)
            return -120;
        double sum = 0;
        for (qsizetype i = a; i < b; ++i)
            sum += values[size_t(i)] * values[size_t(i)];
        const double rms = std::sqrt(sum / double(b - a));
        return rms > 1e-6 ? 20.0 * std::log10(rms) : -120.0;
    }
};

void MixDown(const char* pcm, qsizetype bytes, int channels, Samples& out) {
    const qsizetype frames = bytes / (qsizetype{2} * channels);
    out.values.reserve(size_t(frames));
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += qFromLittleEndian<qint16>(pcm + 2 * (f * channels + c));
        out.values.push_back(sum / channels / 32768.0);
    }
}

// Any other sound, as the program itself decodes it.
bool ReadDecoded(const QString& path, Samples& out) {
    const std::shared_ptr<DecodedSound> sound = DecodedSound::Get(path);
    QElapsedTimer waited;
    waited.start();
    while (sound->GetState() == DecodedSound::State::Decoding && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    const QAudioFormat format = sound->Format();
    const int frame = format.bytesPerFrame();
    if (sound->GetState() != DecodedSound::State::Ready || frame <= 0)
        return false;
    out.rate = format.sampleRate();
    const QByteArray& bytes = sound->Samples();
    const int channels = format.channelCount();
    for (qsizetype at = 0; at + frame <= bytes.size(); at += frame) {
        double sum = 0;
        for (qsizetype c = 0; c < channels; ++c)
            sum +=
                format.normalizedSampleValue(bytes.constData() + at + c * format.bytesPerSample());
        out.values.push_back(sum / channels);
    }
    return true;
}

bool ReadWav(const QByteArray& all, Samples& out) {
    int channels = 0;
    int bits = 0;
    for (qsizetype at = 12; at + 8 <= all.size();) {
        const QByteArray id = all.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(all.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && body + 16 <= all.size()) {
            channels = qFromLittleEndian<quint16>(all.constData() + body + 2);
            out.rate = int(qFromLittleEndian<quint32>(all.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(all.constData() + body + 14);
        } else if (id == "data" && channels > 0 && bits == 16) {
            MixDown(all.constData() + body, std::min(size, all.size() - body), channels, out);
            return out.rate > 0;
        }
        at = body + size + (size & 1);
    }
    return false;
}

bool ReadSound(const QString& path, Samples& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    if (all.startsWith("RIFF") && ReadWav(all, out))
        return true;
    if (!Mp3Decoder::IsMp3(path))
        return ReadDecoded(path, out);
    const Mp3Decoder::Result mp3 = Mp3Decoder::Decode(path);
    if (!mp3.format.isValid())
        return false;
    out.rate = mp3.format.sampleRate();
    MixDown(mp3.samples.constData(), mp3.samples.size(), mp3.format.channelCount(), out);
    return true;
}

// One sound as the program played it: from its start to its end or the stop that cut it.
struct Played {
    QString file;
    double start = 0; // s, wall clock
    double end = 0;
    bool continues = false; // a turn of a loop: the turn before it still plays at its start
};

// "tumo.sound: sound start <ms> <length ms> <file>", "... sound stop <ms> <file>".
std::vector<Played> ReadLog(const QString& path, double& last) {
    std::vector<Played> played;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return played;
    static const QRegularExpression line(
        QStringLiteral(R"(sound (start|stop) (\d+) (?:(\d+) )?(.+)$)"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(file.readLine()).trimmed());
        if (!m.hasMatch())
            continue;
        const double at = m.captured(2).toDouble() / 1000.0;
        const QString name = QFileInfo(m.captured(4)).fileName();
        last = std::max(last, at);
        if (m.captured(1) == QLatin1String("start")) {
            played.push_back({name, at, at + m.captured(3).toDouble() / 1000.0, false});
            continue;
        }
        for (Played& p : played) {
            if (p.file == name && p.start <= at && at < p.end)
                p.end = at;
        }
    }
    for (Played& p : played) {
        for (const Played& q : played) {
            if (&p != &q && q.file == p.file && q.start < p.start && q.end > p.start)
                p.continues = true;
        }
    }
    return played;
}

// A sound is heard from this long after the program started it.
constexpr double kHeardWithin = 0.1;
constexpr double kStep = 0.05;
constexpr double kLoud = -45;       // dBFS: a window at least this loud has sound in it
constexpr double kQuiet = -60;      // at most this loud: silence
constexpr double kLoudInFile = -30; // the file itself is plainly loud there
// After a sound's end or stop the hall may still hear it this long.
constexpr double kFadeOut = 0.35;
// The null sink mixes ahead of the wall clock by its latency, and its monitor records what it has
// mixed: a sound may show in the recording up to this long before the program started it, and
// its stop as much earlier.
constexpr double kRunAhead = 0.15;

int Hear(const QStringList& args) {
    Samples hall;
    hall.rate = args.at(2).toInt();
    const double t0 = args.at(3).toDouble();
    QFile raw(args.at(1));
    if (hall.rate <= 0 || !raw.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + args.at(1));
    const QByteArray bytes = raw.readAll();
    MixDown(bytes.constData(), bytes.size(), 1, hall);
    double last = 0;
    const std::vector<Played> played = ReadLog(args.at(4), last);
    if (played.empty())
        return Fail(QStringLiteral("the log tells of no sound"));
    QHash<QString, Samples> files;
    int faults = 0;
    const auto fault = [&faults](const QString& text) {
        if (++faults <= 30)
            std::fprintf(stderr, "soundcheck: %s\n", qPrintable(text));
    };
    double worstOnset = -kRunAhead;
    for (const Played& p : played) {
        if (!files.contains(p.file)) {
            Samples own;
            if (!ReadSound(args.at(5) + QLatin1Char('/') + p.file, own))
                return Fail(QStringLiteral("cannot read the sound ") + p.file);
            files.insert(p.file, own);
        }
        const Samples& own = files[p.file];
        const double from = p.continues ? 0.0 : kHeardWithin;
        for (double o = from; p.start + o + kStep <= p.end - kRunAhead; o += kStep) {
            // The file loud around here, allowing for the output's delay.
            if (own.Level(o - kHeardWithin, o + kStep) < kLoudInFile ||
                own.Level(o, o + kStep) < kLoudInFile)
                continue;
            const double level = hall.Level(p.start + o - t0, p.start + o + kStep - t0);
            if (level < kLoud)
                fault(QStringLiteral("%1 started at %2 s: %3 dBFS at %4 s into it")
                          .arg(p.file)
                          .arg(p.start - t0, 0, 'f', 2)
                          .arg(level, 0, 'f', 0)
                          .arg(o, 0, 'f', 2));
        }
        // How soon it was heard, where the hall was silent before it.
        if (!p.continues &&
            hall.Level(p.start - kRunAhead - 0.3 - t0, p.start - kRunAhead - t0) < kQuiet) {
            double onset = -kRunAhead;
            while (onset < 1.0 &&
                   hall.Level(p.start + onset - t0, p.start + onset + 0.01 - t0) < kLoud)
                onset += 0.01;
            worstOnset = std::max(worstOnset, onset);
        }
    }
    const double first = std::min_element(played.begin(), played.end(), [](auto& a, auto& b) {
                             return a.start < b.start;
                         })->start;
    for (double w = first; w + 0.1 <= last; w += 0.1) {
        const bool playing = std::any_of(played.begin(), played.end(), [w](const Played& p) {
            return p.start - kRunAhead < w + 0.1 && w < p.end + kFadeOut;
        });
        const double level = hall.Level(w - t0, w + 0.1 - t0);
        if (!playing && level > kQuiet)
            fault(QStringLiteral("%1 dBFS at %2 s, when no sound played")
                      .arg(level, 0, 'f', 0)
                      .arg(w - t0, 0, 'f', 2));
    }
    // Negative: the recording runs ahead of the wall clock.
    std::printf("%zu sounds; the slowest after silence was heard %.2f s after its start\n",
                played.size(), worstOnset);
    if (faults > 0)
        return Fail(QStringLiteral("%1 faults").arg(faults));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("prepare") && args.size() == 2)
        return Prepare(args.at(1));
    if (command == QLatin1String("levels") && args.size() == 3)
        return Levels(args.at(1), args.at(2).toInt());
    if (command == QLatin1String("hear") && args.size() == 6)
        return Hear(args);
    return Fail(QStringLiteral("usage: prepare <folder>, levels <raw file> <rate>, hear <raw> "
                               "<rate> <t0> <log> <folder>"));
}
