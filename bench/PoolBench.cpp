// Times the number pool's bulk operations on a pool of 1,000,000 numbers and prints each figure
// next to the time `cp` takes to copy the same pool files, the floor of any pass over them; the
// import of as many lines next to `wc -l` of its file (goal: within 10 times). The export of the
// pool ("Output") and of as many winners next to a copy of the file each writes, synced as the
// export syncs its file before it replaces the old one (goal: within 5 times). Then the import of
// 5,000,000 names with accents in UTF-8, Windows-1252 and UTF-16, each next to a copy of the same
// file (`cp`, and a read and write of its bytes; goal: within 8 times) with the peak memory it
// adds. Then a recorded pick (pick, then append to the level) on pools of 1,000,000 and 5,000,000
// numbers with 0 %, 50 % and 99.9 % drawn (goal: under 50 us), and an append of 10 numbers to the
// larger pool (goal: under 10 ms). An operation that fails (or a message the pool gives) is said on
// stderr, its figure is printed as failed, and the run ends with exit code 1.
//
//   PoolBench [numbers] [lines of the accented imports, default 5000000]

#include "BenchFailures.h"
#include "BenchPool.h"
#include "BenchPrompter.h"
#include "model/TumoStatus.h"
#include "settings/NumberOutput.h"
#include "settings/WinningList.h"
#include "store/FairRandom.h"
#include "store/NuFileDeal.h"

#include <QCoreApplication>
#include <QDir>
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
#include <optional>
#include <unistd.h>

namespace {

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// The copy of both pool files with `cp`; none when it failed, which is said.
std::optional<double> copyFloor(const QString& folder) {
    QElapsedTimer t;
    t.start();
    const int code =
        QProcess::execute(QStringLiteral("cp"),
                          {folder + "/data.dat", folder + "/index.dat", folder + "/copy-of-pool"});
    const double s = seconds(t);
    const bool whole = code == 0 && QFile(folder + "/copy-of-pool/data.dat").size() ==
                                        QFile(folder + "/data.dat").size();
    QFile::remove(folder + "/copy-of-pool/data.dat");
    QFile::remove(folder + "/copy-of-pool/index.dat");
    if (!BenchCheck(whole, QStringLiteral("the copy of the pool files with cp")))
        return std::nullopt;
    return s;
}

void row(const char* what, const std::optional<double>& s, const std::optional<double>& floor) {
    if (!s)
        std::printf("%-44s    failed\n", what);
    else if (!floor)
        std::printf("%-44s %9.3f s   (no copy of the pool files to compare with)\n", what, *s);
    else
        std::printf("%-44s %9.3f s   (cp of the pool files: %.3f s)\n", what, *s, *floor);
}

bool writeImportFile(const QString& path, quint32 count) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return BenchCheck(false, QStringLiteral("the creation of %1").arg(path));
    QByteArray block;
    for (quint32 i = 1; i <= count; ++i) {
        block += "A" + QByteArray::number(i) + ",Row " + QByteArray::number(i % 40) + "\\nseat " +
                 QByteArray::number(i % 25) + "\r\n";
        if (block.size() > (1 << 20)) {
            if (f.write(block) != block.size())
                break;
            block.clear();
        }
    }
    return BenchCheck(f.write(block) == block.size() && f.flush(),
                      QStringLiteral("the writing of %1").arg(path));
}

// A timed step of its own: once, its time, none when it failed (said).
std::optional<double> timeOnce(const QString& what, const std::function<bool()>& run) {
    QElapsedTimer t;
    t.start();
    const bool ok = run();
    const double s = seconds(t);
    if (!BenchCheck(ok, what))
        return std::nullopt;
    return s;
}

// The best of three runs; none when a run failed, which is said. `sync` is run first, outside
// the time, before each run when synced.
std::optional<double> bestOf3(const QString& what, const std::function<bool()>& run,
                              bool synced = false) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        if (synced)
            QProcess::execute(QStringLiteral("sync"), {});
        const std::optional<double> s = timeOnce(what, run);
        if (!s)
            return std::nullopt;
        best = std::min(best, *s);
    }
    return best;
}

// An import that read its whole file and left the pool with `records` numbers.
bool imported(qint32 done, const NuFileDeal& pool, quint32 records) {
    return done == 1 && pool.GetCount() == records;
}

// The floors of a pass over a file: `cp` of it, and a read and a write of its bytes in blocks of
// 1 MiB in this process. Best of three each. A synced floor also puts the copy on the disk before
// it counts as done, as every export does before it replaces the old file. A floor that failed is
// none.
struct CopyFloor {
    std::optional<double> cp;
    std::optional<double> readWrite;
    bool synced = false;
    bool Whole() const { return cp && readWrite; }
    double Least() const { return std::min(*cp, *readWrite); }
};

bool syncFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && ::fdatasync(f.handle()) == 0;
}

bool readWriteCopy(const QString& path, const QString& to, bool synced) {
    QFile in(path), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = in.read(block.data(), block.size())) > 0) {
        if (out.write(block.constData(), n) != n)
            return false;
    }
    return n == 0 && out.flush() && (!synced || ::fdatasync(out.handle()) == 0);
}

// Each export syncs its file before it replaces the old one: the file system is synced before each
// run, so that a run does not wait for what the steps before it left unwritten.
CopyFloor copyOf(const QString& path, bool synced = false) {
    const QString to = path + QStringLiteral(".copy");
    const qint64 size = QFile(path).size();
    CopyFloor floor;
    floor.synced = synced;
    floor.cp = bestOf3(
        QStringLiteral("the copy of %1 with cp%2").arg(path, synced ? " and a sync" : ""),
        [&] {
            return QProcess::execute(QStringLiteral("cp"), {path, to}) == 0 &&
                   QFile(to).size() == size && (!synced || syncFile(to));
        },
        synced);
    floor.readWrite = bestOf3(
        QStringLiteral("the read and write of %1%2").arg(path, synced ? " with a sync" : ""),
        [&] { return readWriteCopy(path, to, synced); }, synced);
    QFile::remove(to);
    return floor;
}

void floorRow(const char* what, const std::optional<double>& s, const CopyFloor& floor,
              const char* goal) {
    if (!s)
        std::printf("%-44s    failed\n", what);
    else if (!floor.Whole())
        std::printf("%-44s %9.3f s   (no copy to compare with)\n", what, *s);
    else
        std::printf(floor.synced ? "%-44s %9.3f s   %5.1f times a synced copy (cp+sync %.3f s, "
                                   "read+write+sync %.3f s)%s\n"
                                 : "%-44s %9.3f s   %5.1f times a copy (cp %.3f s, read+write "
                                   "%.3f s)%s\n",
                    what, *s, *s / floor.Least(), *floor.cp, *floor.readWrite, goal);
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
    if (!ansi.isValid())
        return false;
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
    return f.flush();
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
        if (!BenchCheck(writeAccentedFile(path, lines, d.dialect),
                        QStringLiteral("the writing of the %1 file").arg(d.name)))
            continue;
        const CopyFloor floor = copyOf(path);
        pool.Clear();
        const long before = statusKb("VmRSS:");
        const bool peakReset = resetPeak();
        char what[80];
        std::snprintf(what, sizeof what, "import of %u accented lines, %s", lines, d.name);
        const auto s = bestOf3(QString::fromLatin1(what), [&] {
            pool.Clear();
            return imported(pool.ImportFromFile(path, QStringLiteral(","), 0), pool, lines);
        });
        const long peak = statusKb("VmHWM:");
        floorRow(what, s, floor, "  (goal: within 8)");
        std::printf("  -> %u records, file of %lld bytes, peak memory added %s%.1f MB\n",
                    pool.GetCount(), QFile(path).size(), peakReset ? "" : "(not reset) ",
                    double(peak - before) / 1024.0);
        QFile::remove(path);
    }
}

void timeExports(NuFileDeal& pool, const QString& folder) {
    const QString out = folder + QStringLiteral("/output.txt");
    const auto s = bestOf3(
        QStringLiteral("the export of the pool"),
        [&] {
            return NumberOutput::Write(pool, out) == NumberOutput::Result::Written &&
                   QFile(out).size() > 0;
        },
        true);
    floorRow("export of the pool (\"Output\")", s, s ? copyOf(out, true) : CopyFloor{},
             "  (goal: within 5)");

    QList<WinningList::Row> rows;
    rows.reserve(pool.GetCount());
    for (quint32 i = 0; i < pool.GetCount(); ++i)
        rows.append({QString::number(i + 1), i == 0 ? QStringLiteral("First prize") : QString(),
                     QStringLiteral("First prize"), QString::number(i + 1),
                     QStringLiteral("Info.") + QString::number(i + 1)});
    const QString winners = folder + QStringLiteral("/winners.txt");
    const auto w = bestOf3(
        QStringLiteral("the export of as many winners"),
        [&] {
            return WinningList::WriteFile(rows, winners, nullptr) ==
                       WinningList::WriteResult::Written &&
                   QFile(winners).size() > 0;
        },
        true);
    floorRow("export of as many winners", w, w ? copyOf(winners, true) : CopyFloor{},
             "  (goal: within 5)");
    QFile::remove(out);
    QFile::remove(winners);
}

void clearDrawn(TumoStatus& status) {
    for (GradeInfo& level : status.Levels())
        level.m_taken.RemoveAll();
}

// Times recorded picks at 0 %, 50 % and 99.9 % drawn, then an append of 10 numbers. A pick that
// chose a drawn number or none fails the run.
void recordedPicks(NuFileDeal& pool, TumoStatus& status, const QString& folder, quint32 size) {
    clearDrawn(status);
    pool.Clear();
    if (!BenchCheck(pool.CreateContinuousNumbers(1, size) == 1 && pool.GetCount() == size,
                    QStringLiteral("a pool of %1 numbers for the picks").arg(size)))
        return;
    status.m_nuBase.m_nCount = qint32(pool.GetCount());
    QRandomGenerator seeded(42);
    FairRandom source(&seeded);
    pool.SetPickSource(&source);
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
        int failed = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < picks; ++i) {
            LoNuInfo r;
            if (pool.Pick(r) != NuFileDeal::PickResult::Picked) {
                ++failed;
                continue;
            }
            status.Level(1).m_taken.Add(quint32(r.m_nIndex));
        }
        const double each = seconds(t) / std::max(picks, 1);
        char what[80];
        std::snprintf(what, sizeof what, "recorded pick, %u numbers, %.1f %% drawn", size,
                      share * 100);
        const bool ok =
            BenchCheck(failed == 0,
                       QStringLiteral("%1: %2 picks chose none").arg(what).arg(failed)) &&
            BenchCheck(pool.FreeCount() == freeBefore - quint64(picks),
                       QStringLiteral("%1: %2 numbers free after %3 picks from %4")
                           .arg(what)
                           .arg(pool.FreeCount())
                           .arg(picks)
                           .arg(freeBefore));
        if (ok)
            std::printf("%-44s %9.2f us  (goal: under 50 us; %d picks)\n", what, each * 1e6, picks);
        else
            std::printf("%-44s    failed\n", what);
    }
    clearDrawn(status);

    const QString tenPath = folder + "/ten.txt";
    const QString what = QStringLiteral("append of 10 numbers to %1").arg(size);
    const auto append =
        writeImportFile(tenPath, 10)
            ? timeOnce(what,
                       [&] {
                           return imported(pool.ImportFromFile(tenPath, QStringLiteral(","), 0),
                                           pool, size + 10);
                       })
            : std::nullopt;
    if (append)
        std::printf("%-44s %9.3f ms  (goal: under 10 ms; %u records)\n", qPrintable(what),
                    *append * 1e3, pool.GetCount());
    else
        std::printf("%-44s    failed\n", qPrintable(what));
}

// The import of n lines, appended to an empty pool, and as a replacement, next to `wc -l`.
void timeImports(NuFileDeal& pool, const QString& folder, quint32 n) {
    // The machine may be shared: the import and `wc -l` each count their best of three runs.
    const QString importPath = folder + "/numbers.txt";
    if (!writeImportFile(importPath, n))
        return;
    const auto import = bestOf3(QStringLiteral("the import of a file"), [&] {
        pool.Clear();
        return imported(pool.ImportFromFile(importPath, QStringLiteral(","), 0), pool, n);
    });
    const auto floor = copyFloor(folder);
    row("import of a file (best of 3)", import, floor);
    std::printf("  -> %u records, file of %lld bytes\n", pool.GetCount(), QFile(importPath).size());
    // What "Clear the old numbers." does: the new pool is built aside, then put in place.
    const auto replace = bestOf3(QStringLiteral("the import replacing the pool"), [&] {
        return imported(
            pool.ImportFromFile(importPath, QStringLiteral(","), 0, NuFileDeal::Fill::Replace),
            pool, n);
    });
    row("import replacing the pool (best of 3)", replace, floor);

    const auto wcSeconds = bestOf3(QStringLiteral("wc -l of the import file"), [&] {
        return QProcess::execute(QStringLiteral("sh"),
                                 {QStringLiteral("-c"),
                                  QStringLiteral("wc -l '%1' >/dev/null").arg(importPath)}) == 0;
    });
    if (import && wcSeconds)
        std::printf(
            "  -> %.1f times `wc -l` of the file (%.3f s, best of 3; goal: within 10 times)\n",
            *import / *wcSeconds, *wcSeconds);
}

// The pool's own passes: the range generation, the index rebuild and the analysis.
bool timePasses(NuFileDeal& pool, const QString& folder, quint32 n) {
    const auto range =
        timeOnce(QStringLiteral("the generation of a range of %1 numbers").arg(n),
                 [&] { return pool.CreateContinuousNumbers(1, n) == 1 && pool.GetCount() == n; });
    const auto floor = copyFloor(folder);
    std::printf("data.dat %lld bytes, index.dat %lld bytes\n", QFile(folder + "/data.dat").size(),
                QFile(folder + "/index.dat").size());
    row("range generation (indexed as it appends)", range, floor);
    if (!range)
        return false;

    row("index rebuild",
        timeOnce(QStringLiteral("the index rebuild"),
                 [&] { return pool.GenerateIndex() && pool.GetCount() == n; }),
        floor);

    QString chars;
    qint32 count = 0;
    qint32 digits = 0;
    const auto analysis = timeOnce(QStringLiteral("the analysis of the pool"), [&] {
        digits = pool.AnalyseBitsAndChars(count, chars);
        return quint32(count) == n;
    });
    row("analysis (count, digits, characters)", analysis, floor);
    std::printf("  -> %d numbers, %d digits, characters %s\n", count, digits, qPrintable(chars));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint32 n = argc > 1 ? QByteArray(argv[1]).toUInt() : 1000000u;
    const quint32 accentedLines = argc > 2 ? QByteArray(argv[2]).toUInt() : 5000000u;
    QTemporaryDir dir;
    const QString folder = dir.path();
    if (!BenchCheck(dir.isValid() && QDir(folder).mkpath("copy-of-pool"),
                    QStringLiteral("a temporary folder")))
        return BenchFailures::Instance().ExitCode();

    BenchPrompter prompter;
    TumoStatus status;
    status.SetLevels({GradeInfo(), GradeInfo()});
    NuFileDeal pool;
    pool.SetPrompter(&prompter);
    pool.m_strFolder = folder;
    pool.m_pStatus = &status;
    if (!BenchCheck(pool.OpenStore() >= 0, QStringLiteral("the pool files in %1").arg(folder)))
        return BenchFailures::Instance().ExitCode();
    pool.Clear();

    std::printf("Pool of %u numbers in %s\n", n, qPrintable(folder));
    if (timePasses(pool, folder, n))
        timeExports(pool, folder);
    timeImports(pool, folder, n);
    if (accentedLines > 0)
        timeAccentedImports(pool, folder, accentedLines);
    for (const quint32 size : {1000000u, 5000000u})
        recordedPicks(pool, status, folder, size);
    return BenchFailures::Instance().ExitCode();
}
