// Times the number pool's bulk operations on a pool of 1,000,000 numbers and prints each figure
// next to the time `cp` takes to copy the same pool files, the floor of any pass over them; the
// import of as many lines next to `wc -l` of its file (goal: within 10 times). The export of the
// pool ("Output") and of as many winners next to a copy of the file each writes, synced as the
// export syncs its file before it replaces the old one (goal: within 5 times). Then the import of
// 5,000,000 names with accents in UTF-8, Windows-1252 and UTF-16, each next to a copy of the same
// file (`cp`, and a read and write of its bytes; goal: within 8 times) with the peak memory it
// adds. Then a recorded pick (pick, then append to the level) on pools of 1,000,000 and 5,000,000
// numbers with 0 %, 50 % and 99.9 % drawn (goal: under 50 us), and an append of 10 numbers to the
// larger pool (goal: under 10 ms).
//
//   PoolBench [numbers] [lines of the accented imports, default 5000000]

#include "BenchPool.h"
#include "model/TumoStatus.h"
#include "settings/NumberOutput.h"
#include "settings/WinningList.h"
#include "store/FairRandom.h"
#include "store/NuFileDeal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

double copyFloor(const QString& folder) {
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("cp"),
                      {folder + "/data.dat", folder + "/index.dat", folder + "/copy-of-pool"});
    const double s = seconds(t);
    QFile::remove(folder + "/copy-of-pool/data.dat");
    QFile::remove(folder + "/copy-of-pool/index.dat");
    return s;
}

void row(const char* what, double s, double floor) {
    std::printf("%-44s %9.3f s   (cp of the pool files: %.3f s)\n", what, s, floor);
}

bool writeImportFile(const QString& path, quint32 count) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (quint32 i = 1; i <= count; ++i) {
        block += "A" + QByteArray::number(i) + ",Row " + QByteArray::number(i % 40) + "\\nseat " +
                 QByteArray::number(i % 25) + "\r\n";
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    return f.write(block) == block.size();
}

double bestOf3(const std::function<void()>& run) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, seconds(t));
    }
    return best;
}

// The floors of a pass over a file: `cp` of it, and a read and a write of its bytes in blocks of
// 1 MiB in this process. Best of three each. A synced floor also puts the copy on the disk before
// it counts as done, as every export does before it replaces the old file.
struct CopyFloor {
    double cp = 0;
    double readWrite = 0;
    bool synced = false;
    double Least() const { return std::min(cp, readWrite); }
};

bool syncFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && ::fdatasync(f.handle()) == 0;
}

// Each export syncs its file before it replaces the old one: the file system is synced before each
// run, so that a run does not wait for what the steps before it left unwritten.
double bestOf3Synced(const std::function<void()>& run) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QProcess::execute(QStringLiteral("sync"), {});
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, seconds(t));
    }
    return best;
}

CopyFloor copyOf(const QString& path, bool synced = false) {
    const QString to = path + QStringLiteral(".copy");
    CopyFloor floor;
    floor.synced = synced;
    const auto best = [synced](const std::function<void()>& run) {
        return synced ? bestOf3Synced(run) : bestOf3(run);
    };
    floor.cp = best([&] {
        QProcess::execute(QStringLiteral("cp"), {path, to});
        if (synced)
            syncFile(to);
    });
    floor.readWrite = best([&] {
        QFile in(path), out(to);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qint64 n; (n = in.read(block.data(), block.size())) > 0;)
            out.write(block.constData(), n);
        if (synced && out.flush())
            ::fdatasync(out.handle());
    });
    QFile::remove(to);
    return floor;
}

void floorRow(const char* what, double s, const CopyFloor& floor, const char* goal) {
    std::printf(floor.synced
                    ? "%-44s %9.3f s   %5.1f times a synced copy (cp+sync %.3f s, "
                      "read+write+sync %.3f s)%s\n"
                    : "%-44s %9.3f s   %5.1f times a copy (cp %.3f s, read+write %.3f s)%s\n",
                what, s, s / floor.Least(), floor.cp, floor.readWrite, goal);
}

// Names with accents, as a list of a French or German raffle has them.
QString accentedLine(quint32 i) {
    static const char16_t* const kFirst[] = {u"Jos\u00e9",     u"Ren\u00e9e", u"J\u00fcrgen",
                                             u"Fran\u00e7ois", u"Zo\u00eb",   u"\u00c9lodie",
                                             u"Bj\u00f6rn",    u"In\u00e8s",  u"S\u00f8ren"};
    static const char16_t* const kLast[] = {
        u"M\u00fcller", u"Gar\u00e7on",      u"L\u00e9vesque",  u"Stra\u00dfer", u"Nu\u00f1ez",
        u"H\u00e9bert", u"\u00c5str\u00f6m", u"C\u00f4t\u00e9", u"D\u00fcrr"};
    return QString::number(i) + QLatin1Char(',') + QString::fromUtf16(kFirst[i % 9]) +
           QLatin1Char(' ') + QString::fromUtf16(kLast[(i / 9) % 9]) + QStringLiteral("\\nRow ") +
           QString::number(i % 40) + QStringLiteral("\r\n");
}

enum class Dialect { Utf8, Windows1252, Utf16 };

bool writeAccentedFile(const QString& path, quint32 count, Dialect dialect) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringEncoder ansi("windows-1252");
    QByteArray block;
    if (dialect == Dialect::Utf16)
        block = QByteArray("\xFF\xFE", 2);
    QString text;
    for (quint32 i = 1; i <= count; ++i) {
        text += accentedLine(i);
        if (text.size() > (1 << 19) || i == count) {
            if (dialect == Dialect::Utf8)
                block += text.toUtf8();
            else if (dialect == Dialect::Windows1252)
                block += QByteArray(ansi(text));
            else
                block += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            text.clear();
            if (f.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return true;
}

void timeAccentedImports(NuFileDeal& pool, const QString& folder, quint32 lines) {
    const struct {
        Dialect dialect;
        const char* name;
    } dialects[] = {{Dialect::Utf8, "UTF-8"},
                    {Dialect::Windows1252, "Windows-1252"},
                    {Dialect::Utf16, "UTF-16"}};
    for (const auto& d : dialects) {
        const QString path = folder + QStringLiteral("/accented.txt");
        if (!writeAccentedFile(path, lines, d.dialect))
            return;
        const CopyFloor floor = copyOf(path);
        pool.Clear();
        const long before = statusKb("VmRSS:");
        const bool peakReset = resetPeak();
        const double s = bestOf3([&] {
            pool.Clear();
            pool.ImportFromFile(path, QStringLiteral(","), 0);
        });
        const long peak = statusKb("VmHWM:");
        char what[80];
        std::snprintf(what, sizeof what, "import of %u accented lines, %s", lines, d.name);
        floorRow(what, s, floor, "  (goal: within 8)");
        std::printf("  -> %u records, file of %lld bytes, peak memory added %s%.1f MB\n",
                    pool.GetCount(), QFile(path).size(), peakReset ? "" : "(not reset) ",
                    double(peak - before) / 1024.0);
        QFile::remove(path);
    }
}

void timeExports(NuFileDeal& pool, const QString& folder) {
    const QString out = folder + QStringLiteral("/output.txt");
    const double s = bestOf3Synced([&] { NumberOutput::Write(pool, out); });
    floorRow("export of the pool (\"Output\")", s, copyOf(out, true), "  (goal: within 5)");

    QList<WinningList::Row> rows;
    rows.reserve(pool.GetCount());
    for (quint32 i = 0; i < pool.GetCount(); ++i)
        rows.append({QString::number(i + 1), i == 0 ? QStringLiteral("First prize") : QString(),
                     QStringLiteral("First prize"), QString::number(i + 1),
                     QStringLiteral("Info.") + QString::number(i + 1)});
    const QString winners = folder + QStringLiteral("/winners.txt");
    const double w = bestOf3Synced([&] { WinningList::WriteFile(rows, winners, nullptr); });
    floorRow("export of as many winners", w, copyOf(winners, true), "  (goal: within 5)");
    QFile::remove(out);
    QFile::remove(winners);
}

void clearDrawn(TumoStatus& status) {
    for (GradeInfo& level : status.Levels())
        level.m_taken.RemoveAll();
}

// Times recorded picks at 0 %, 50 % and 99.9 % drawn, then an append of 10 numbers. Returns
// the number of picks that chose a drawn number or none.
int recordedPicks(NuFileDeal& pool, TumoStatus& status, const QString& folder, quint32 size) {
    clearDrawn(status);
    pool.Clear();
    pool.CreateContinuousNumbers(1, size);
    status.m_nuBase.m_nCount = qint32(pool.GetCount());
    QRandomGenerator seeded(42);
    FairRandom source(&seeded);
    pool.SetPickSource(&source);
    int wrong = 0;
    for (const double share : {0.0, 0.5, 0.999}) {
        clearDrawn(status);
        // Every level-0 entry is a drawn number spread over the pool; one in 1/(1-share) stays
        // free.
        const quint64 period = share == 0.0 ? 0 : quint64(std::llround(1.0 / (1.0 - share)));
        if (period > 0) {
            for (quint32 i = 0; i < size; ++i)
                if ((quint64(i) * 7919u) % period != 0)
                    status.Level(0).m_taken.Add(i);
        }
        const quint64 freeBefore = pool.FreeCount();
        LoNuInfo warm;
        pool.Pick(warm); // sizes the index; not recorded
        const int picks = int(std::min<quint64>(20000, freeBefore / 2));
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < picks; ++i) {
            LoNuInfo r;
            if (pool.Pick(r) != NuFileDeal::PickResult::Picked) {
                ++wrong;
                continue;
            }
            status.Level(1).m_taken.Add(quint32(r.m_nIndex));
        }
        const double each = seconds(t) / std::max(picks, 1);
        if (pool.FreeCount() != freeBefore - quint64(picks))
            ++wrong;
        char what[80];
        std::snprintf(what, sizeof what, "recorded pick, %u numbers, %.1f %% drawn", size,
                      share * 100);
        std::printf("%-44s %9.2f us  (goal: under 50 us; %d picks)\n", what, each * 1e6, picks);
    }
    clearDrawn(status);

    const QString tenPath = folder + "/ten.txt";
    writeImportFile(tenPath, 10);
    QElapsedTimer t;
    t.start();
    pool.ImportFromFile(tenPath, QStringLiteral(","), 0);
    std::printf("%-44s %9.3f ms  (goal: under 10 ms; %u records)\n",
                qPrintable(QStringLiteral("append of 10 numbers to %1").arg(size)),
                seconds(t) * 1e3, pool.GetCount());
    return wrong;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint32 n = argc > 1 ? QByteArray(argv[1]).toUInt() : 1000000u;
    const quint32 accentedLines = argc > 2 ? QByteArray(argv[2]).toUInt() : 5000000u;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("copy-of-pool");
    const QString folder = dir.path();

    TumoStatus status;
    status.SetLevels({GradeInfo(), GradeInfo()});
    NuFileDeal pool;
    pool.m_strFolder = folder;
    pool.m_pStatus = &status;
    pool.OpenStore();
    pool.Clear();

    std::printf("Pool of %u numbers in %s\n", n, qPrintable(folder));
    QElapsedTimer t;
    t.start();
    pool.CreateContinuousNumbers(1, n);
    const double range = seconds(t);
    double floor = copyFloor(folder);
    std::printf("data.dat %lld bytes, index.dat %lld bytes\n", QFile(folder + "/data.dat").size(),
                QFile(folder + "/index.dat").size());
    row("range generation (indexed as it appends)", range, floor);

    t.restart();
    pool.GenerateIndex();
    row("index rebuild", seconds(t), floor);

    QString chars;
    qint32 count = 0;
    t.restart();
    const qint32 digits = pool.AnalyseBitsAndChars(count, chars);
    row("analysis (count, digits, characters)", seconds(t), floor);
    std::printf("  -> %d numbers, %d digits, characters %s\n", count, digits, qPrintable(chars));
    timeExports(pool, folder);

    // The machine may be shared: the import and `wc -l` each count their best of three runs.
    const QString importPath = folder + "/numbers.txt";
    writeImportFile(importPath, n);
    double import = 1e9;
    for (int run = 0; run < 3; ++run) {
        pool.Clear();
        t.restart();
        pool.ImportFromFile(importPath, QStringLiteral(","), 0);
        import = std::min(import, seconds(t));
    }
    floor = copyFloor(folder);
    row("import of a file (best of 3)", import, floor);
    std::printf("  -> %u records, file of %lld bytes\n", pool.GetCount(), QFile(importPath).size());
    // What "Clear the old numbers." does: the new pool is built aside, then put in place.
    double replace = 1e9;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        pool.ImportFromFile(importPath, QStringLiteral(","), 0, NuFileDeal::Fill::Replace);
        replace = std::min(replace, seconds(t));
    }
    row("import replacing the pool (best of 3)", replace, floor);

    double wcSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer wc;
        wc.start();
        QProcess::execute(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("wc -l '%1' >/dev/null").arg(importPath)});
        wcSeconds = std::min(wcSeconds, seconds(wc));
    }
    std::printf("  -> %.1f times `wc -l` of the file (%.3f s, best of 3; goal: within 10 times)\n",
                import / wcSeconds, wcSeconds);

    if (accentedLines > 0)
        timeAccentedImports(pool, folder, accentedLines);

    int wrong = 0;
    for (const quint32 size : {1000000u, 5000000u})
        wrong += recordedPicks(pool, status, folder, size);
    return wrong == 0 ? 0 : 1;
}
