// Times the opening of the winning-numbers dialog with many winners drawn from a large pool, from
// its construction until its first frame is painted (goal: under 1 s), next to the same dialog
// opened with no winners (the floor), best of three, in the same run.
//
//   WinnersDialogBench [winners, default 100000] [pool numbers, default 1000000]
//
// The offscreen platform is chosen unless another one is set. A dialog that shows no frame within a
// minute, or another count of rows than the winners, is said on stderr and the run ends with exit
// code 1.

#include "BenchFailures.h"
#include "BenchPool.h"
#include "BenchPrompter.h"
#include "base/AppPaths.h"
#include "model/TumoStatus.h"
#include "settings/NuTakedOutDD.h"
#include "store/NuFileDeal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kLevels = 10;
constexpr int kRuns = 3;
constexpr qint64 kFrameTimeoutMs = 60000;

// Notes the first paint of the list's viewport: the dialog is on screen with its rows.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The time to the first frame; none when it did not come, or the list showed another number of
// rows than `winners` (said).
std::optional<double> openSeconds(TumoStatus& status, NuFileDeal& pool, qsizetype winners) {
    QElapsedTimer t;
    t.start();
    NuTakedOutDD dlg(nullptr);
    dlg.m_pNumberStore = &pool;
    dlg.m_pStatus = &status;
    dlg.OnInitDialog();
    FirstPaint paint;
    dlg.List()->viewport()->installEventFilter(&paint);
    dlg.show();
    while (!paint.painted && t.elapsed() < kFrameTimeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double s = double(t.nsecsElapsed()) / 1e9;
    if (!BenchCheck(paint.painted,
                    QStringLiteral("the dialog with %1 winners showed no frame").arg(winners)))
        return std::nullopt;
    const qsizetype rows = dlg.List()->model()->rowCount();
    if (!BenchCheck(
            rows == winners,
            QStringLiteral("the dialog lists %1 rows for %2 winners").arg(rows).arg(winners)))
        return std::nullopt;
    return s;
}

std::optional<double> bestOpen(TumoStatus& status, NuFileDeal& pool, qsizetype winners) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto s = openSeconds(status, pool, winners);
        if (!s)
            return std::nullopt;
        best = std::min(best, *s);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const quint32 winners = argc > 1 ? QByteArray(argv[1]).toUInt() : 100000u;
    const quint32 numbers = std::max(argc > 2 ? QByteArray(argv[2]).toUInt() : 1000000u, winners);
    QTemporaryDir dir;
    BenchPrompter prompter;
    TumoStatus status;
    status.SetPrompter(&prompter);
    NuFileDeal pool;
    pool.SetPrompter(&prompter);
    if (!BenchCheck(dir.isValid(), QStringLiteral("a temporary folder")) ||
        !FillBenchPool(dir.path(), status, pool, 1, numbers))
        return BenchFailures::Instance().ExitCode();

    const auto floor = bestOpen(status, pool, 0);

    // Winners spread over the pool in the random order of a draw, in ten levels and the default.
    QList<GradeInfo> levels(kLevels + 1, status.Level(0));
    for (int l = 1; l <= kLevels; ++l)
        levels[l].m_base.m_strName = QStringLiteral("Level %1").arg(l);
    for (quint32 i = 0; i < winners; ++i)
        levels[int(i % (kLevels + 1))].m_taken.Add(quint32((quint64(i) * 7919u) % numbers));
    status.SetLevels(std::move(levels));

    const auto open = bestOpen(status, pool, winners);
    std::printf("winning-numbers dialog, pool of %u numbers, best of %d:\n", numbers, kRuns);
    if (floor)
        std::printf("  with no winners (floor)     %8.3f s\n", *floor);
    else
        std::printf("  with no winners (floor)     failed\n");
    if (open && floor)
        std::printf(
            "  with %u winners             %8.3f s  %5.1f times the floor  (goal: under 1 s)\n",
            winners, *open, *open / *floor);
    else if (open)
        std::printf("  with %u winners             %8.3f s  (goal: under 1 s)\n", winners, *open);
    else
        std::printf("  with %u winners             failed\n", winners);
    return BenchFailures::Instance().ExitCode();
}
