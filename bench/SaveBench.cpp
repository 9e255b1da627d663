// Times the settings files with many winners and prints each figure next to a plain copy of the
// same bytes (`cp` of the scheme file, best of three like every figure here):
//   - the save (status and scheme file, as at the end of a session; goal: under 5 times the copy);
//   - the encoding alone, which the writer thread does after every draw step;
//   - the load (goal: under 3 times the copy), and the first question to the index of drawn
//     numbers after it, which the first pick asks;
// then the peak memory a scheme backup adds with a pool of that many numbers (goal: under 64 MB).
// An operation that fails is said on stderr, its figure is printed as failed, and the run ends
// with exit code 1.
//
//   SaveBench [winners, default 4900000] [pool numbers, default 5000000]

#include "BenchFailures.h"
#include "BenchPool.h"
#include "BenchPrompter.h"
#include "base/AppPaths.h"
#include "model/TumoStatus.h"
#include "store/NuFileDeal.h"
#include "store/SchemeBackup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int kLevels = 10;
constexpr int kRuns = 3;

// The best of kRuns runs; none when a run failed, which is said.
std::optional<double> bestOf(const QString& what, const std::function<bool()>& run) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        const bool ok = run();
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!BenchCheck(ok, what))
            return std::nullopt;
        best = std::min(best, s);
    }
    return best;
}

std::optional<double> copySeconds(const QString& from, const QString& to) {
    const qint64 size = QFile(from).size();
    const auto s = bestOf(QStringLiteral("the copy of %1 with cp").arg(from), [&] {
        return QProcess::execute(QStringLiteral("cp"), {from, to}) == 0 && QFile(to).size() == size;
    });
    QFile::remove(to);
    return s;
}

void row(const char* what, const std::optional<double>& s, const std::optional<double>& floor,
         const char* goal) {
    if (!s)
        std::printf("%-46s   failed\n", what);
    else if (!floor)
        std::printf("%-46s %8.3f s  (no copy to compare with)\n", what, *s);
    else
        std::printf("%-46s %8.3f s  %5.1f times the copy%s\n", what, *s, *s / *floor, goal);
}

void fillWinners(TumoStatus& status, quint32 winners, quint32 pool) {
    QList<GradeInfo> levels(kLevels);
    for (quint32 i = 0; i < winners; ++i)
        levels[int(i % kLevels)].m_taken.Add(quint32((quint64(i) * 7919u) % pool));
    for (GradeInfo& level : levels)
        level.m_base.m_nQuantity = level.m_taken.Count() + 1;
    status.SetLevels(std::move(levels));
    status.m_nuBase.m_nCount = qint32(pool);
}

// A load that lost levels or winners answers nothing about the load of these files.
bool loadedWhole(const TumoStatus& loaded, quint32 winners) {
    return BenchCheck(loaded.LevelCount() == kLevels,
                      QStringLiteral("the load holds %1 levels of %2")
                          .arg(loaded.LevelCount())
                          .arg(kLevels)) &&
           BenchCheck(quint32(loaded.GetTakenCount()) == winners,
                      QStringLiteral("the load holds %1 winners of %2")
                          .arg(loaded.GetTakenCount())
                          .arg(winners));
}

void timeSettingsFiles(const QString& folder, quint32 winners, quint32 pool) {
    BenchPrompter prompter;
    TumoStatus status;
    status.SetPrompter(&prompter);
    status.m_strDataFolder = folder;
    status.m_strSchemeFile = folder + QStringLiteral("/default.TumoScheme");
    fillWinners(status, winners, pool);

    const QString scheme = status.SchemeFilePath();
    QByteArray bytes;
    // The save skips a file it cannot create and still answers true: the file must be there.
    const auto save = bestOf(QStringLiteral("the save of the status and scheme file"),
                             [&] { return status.SaveAll() && QFile(scheme).size() > 0; });
    const auto copy =
        save ? copySeconds(scheme, folder + QStringLiteral("/copy.TumoScheme")) : std::nullopt;
    if (copy)
        std::printf("%u winners in %d levels: scheme file of %lld bytes, cp %.3f s\n", winners,
                    kLevels, QFile(scheme).size(), *copy);
    else
        std::printf("%u winners in %d levels: no scheme file to copy\n", winners, kLevels);
    row("save (status and scheme file)", save, copy, "  (goal: under 5)");

    const auto encode = bestOf(QStringLiteral("the encoding of the scheme file"),
                               [&] { return status.EncodeSchemeFile(bytes); });
    row("encoding of the scheme file alone", encode, copy, "");
    if (save && encode)
        BenchCheck(QFile(scheme).size() == bytes.size(),
                   QStringLiteral("the saved scheme file holds %1 bytes of %2")
                       .arg(QFile(scheme).size())
                       .arg(bytes.size()));

    double index = 0;
    const auto load = save ? bestOf(QStringLiteral("the load of the status and scheme file"),
                                    [&] {
                                        TumoStatus loaded;
                                        loaded.SetPrompter(&prompter);
                                        loaded.m_strDataFolder = folder;
                                        loaded.m_strSchemeFile = scheme;
                                        loaded.LoadAll();
                                        QElapsedTimer t;
                                        t.start();
                                        loaded.IsNumberTaken(0);
                                        index = double(t.nsecsElapsed()) / 1e9;
                                        return loadedWhole(loaded, winners);
                                    })
                           : std::nullopt;
    if (!save) {
        std::printf("load: not timed, no file was saved\n");
        return;
    }
    row("load (status and scheme file)", load, copy, "  (goal: under 3)");
    row("  then the index of drawn numbers", load ? std::optional(index) : std::nullopt, copy, "");
}

// The backup of a program folder with its default media (those of the build folder).
void measureBackup(const QString& folder, quint32 numbers) {
    const QString build = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    if (!CopyDefaultMedia(build, folder))
        return;
    BenchPrompter prompter;
    TumoStatus status;
    status.SetPrompter(&prompter);
    NuFileDeal pool;
    pool.SetPrompter(&prompter);
    if (!FillBenchPool(folder, status, pool, 1, numbers) ||
        !BenchCheck(status.SaveAll(), QStringLiteral("the save before the backup")))
        return;

    SchemeBackup backup(&status, &prompter);
    const QString pack = folder + QStringLiteral("/bench.TSC");
    const long before = statusKb("VmRSS:");
    const bool peakReset = resetPeak();
    QElapsedTimer t;
    t.start();
    const bool ok = backup.Backup(pack) && QFile(pack).size() > 0;
    const double s = double(t.nsecsElapsed()) / 1e9;
    const long peak = statusKb("VmHWM:");
    pool.Close();
    if (!BenchCheck(ok, QStringLiteral("the backup to %1").arg(pack))) {
        std::printf("backup of a pool of %u numbers: failed\n", numbers);
        return;
    }
    std::printf("backup of a pool of %u numbers: pack of %lld bytes, %.3f s\n", numbers,
                QFile(pack).size(), s);
    if (peakReset)
        std::printf("  peak memory added: %.1f MB  (goal: under 64 MB)\n",
                    double(peak - before) / 1024.0);
    else
        std::printf("  peak memory: %.1f MB (the peak could not be reset)\n", double(peak) / 1024);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint32 winners = argc > 1 ? QByteArray(argv[1]).toUInt() : 4900000u;
    const quint32 numbers = argc > 2 ? QByteArray(argv[2]).toUInt() : 5000000u;
    QTemporaryDir dir;
    if (!BenchCheck(dir.isValid(), QStringLiteral("a temporary folder")))
        return BenchFailures::Instance().ExitCode();
    timeSettingsFiles(dir.path(), winners, std::max(numbers, winners));
    QTemporaryDir backupDir;
    if (BenchCheck(backupDir.isValid(), QStringLiteral("a temporary folder")))
        measureBackup(backupDir.path(), numbers);
    return BenchFailures::Instance().ExitCode();
}
