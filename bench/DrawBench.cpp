// Times the draw on the real draw window, offscreen at 1920 x 1080, with the default media of the
// build folder, a pool of 200,000 eight-character numbers and ten numbers on the screen:
//   - from the Draw key until the symbols hold the worker's stop commands (every symbol the step
//     stops has its frame), for one number (take style 0), the first character of a number (take
//     style 1) and a whole screen of ten numbers (take style 2); with the default bulletin board,
//     which pops up over a finished screen, and without; with and without the winners file; on a
//     level with no winners and on one with 100,000 drawn before. The settings files are saved
//     after every step (saving as the draw goes), and each press finds the step before it on
//     disk, as at a show; the "saving:0" cases show the same step with saving off. "handler_ms"
//     is the part spent in the key's own handler. After each press the operator's Delete takes
//     its numbers back (a number revealed one character per press is revealed whole first), so
//     that every press meets the level as the case names it;
//   - the frame time of 10 numbers x 8 positions rolling: one beat of the frame ticker and the
//     repaint pass it causes over the symbols; and the same with a step of the full-screen
//     background loop in the frame.
// Targets: under 5 ms from the key to the stops by the median (median_ms), under 4 ms per
// frame of rolling symbols.
//
// Every case is driven through the window's own keys and commands. A case whose draw does not
// come, a breach of the draw's rules it logs, or a message the program gives, fails the case (it
// shows no figures) and the run (exit code 1), with what went wrong on stderr.
//
//   DrawBench [--media=<folder with defsym.swf>] [benchmark options]
//
// The offscreen platform is chosen unless another one is set; plain "offscreen" gets a
// 1920 x 1080 screen. On a busy machine, run it with a raised priority (nice -n -10).

#include "BenchFailures.h"
#include "BenchPool.h"
#include "BenchPrompter.h"
#include "base/AppPaths.h"
#include "controls/CXInfoTip.h"
#include "media/MovieClock.h"
#include "media/MovieRenderer.h"
#include "model/TumoStatus.h"
#include "show/CTumoDlg.h"
#include "show/DrawSequence.h"
#include "show/FrameTicker.h"
#include "show/MainMenu.h"
#include "show/SymbolView.h"
#include "store/NuFileDeal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

// The benchmark runs some draws without the saving as the draw goes, as the tests do.
struct CTumoDlgTestAccess {
    static void SetNoSave(CTumoDlg& dlg, bool noSave) { dlg.m_bNoSave = noSave; }
};

namespace {

constexpr int kPerScreen = 10;
constexpr quint32 kFirstNumber = 10000000; // eight characters
constexpr quint32 kPoolSize = 200000;
constexpr int kManyWinners = 100000;
constexpr int kSettleMs = 100;       // between a step on disk and the next press
constexpr qint64 kWaitMs = 30000;    // the longest wait for the draw before a case fails
constexpr qsizetype kEmptyLevel = 1; // "Bench": no winners
constexpr qsizetype kFullLevel = 2;  // the same with kManyWinners winners drawn

CTumoDlg* g_dlg = nullptr;
void RunFor(int milliseconds);

// Warnings the draw logs when it breaks one of its invariants or is refused a move: every one
// spoils the figures of the case it happens in.
std::atomic<int> g_breaches{0};
QtMessageHandler g_previousHandler = nullptr;

bool IsDrawBreach(const QString& message) {
    return message.contains(QLatin1String("DrawSequence::")) ||
           message.startsWith(QLatin1String("the draw has no move"));
}

void CountBreaches(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && IsDrawBreach(message))
        ++g_breaches;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The console report, where a case that failed (an error of its own, a breach the draw logged,
// a message the program gave) shows as failed, not as figures, and fails the run.
class CheckingReporter : public benchmark::ConsoleReporter {
public:
    CheckingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> checked = runs;
        for (const Run& run : checked) {
            if (run.error_occurred)
                BenchFail(QString::fromStdString(run.benchmark_name() + ": " + run.error_message));
        }
        const QString name =
            checked.empty() ? QString() : QString::fromStdString(checked.front().benchmark_name());
        if (const int breaches = g_breaches.exchange(0); breaches > 0)
            BenchFail(QStringLiteral("%1: the draw logged %2 breaches of its rules")
                          .arg(name)
                          .arg(breaches));
        if (BenchFailures::Instance().Count() > m_reported) {
            for (Run& run : checked) {
                run.error_occurred = true;
                if (run.error_message.empty())
                    run.error_message = "failed, see the lines above";
            }
        }
        m_reported = BenchFailures::Instance().Count();
        ConsoleReporter::ReportRuns(checked);
    }

private:
    int m_reported = 0;
};

// Handles events until the condition holds; false after kWaitMs.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > kWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// A program folder: the media, a pool of eight-character numbers and two prize levels of ten
// numbers a screen whose quantity never runs out during the run, one with no winners and one
// with kManyWinners drawn. The winners file is on, so that the window reads its texts as it
// starts.
bool PrepareFolder(const QString& media, const QString& folder) {
    if (!CopyDefaultMedia(media, folder)) {
        std::fprintf(stderr, "give the folder of the default media with --media=\n");
        return false;
    }
    BenchPrompter prompter;
    TumoStatus status;
    status.SetPrompter(&prompter);
    NuFileDeal pool;
    pool.SetPrompter(&prompter);
    if (!FillBenchPool(folder, status, pool, kFirstNumber, kFirstNumber + kPoolSize - 1))
        return false;
    pool.Close();

    GradeInfo level = status.Level(0);
    level.m_base.m_strName = QStringLiteral("Bench");
    level.m_base.m_nQuantity = 1000000;
    level.m_base.m_nPerScreen = kPerScreen;
    status.AddLevel(level);
    level.m_base.m_strName = QStringLiteral("Bench, drawn");
    for (quint32 i = 0; i < quint32(kManyWinners); ++i)
        level.m_taken.Add(kPoolSize - 1 - i);
    status.AddLevel(level);
    status.m_options.m_bAutoOutput = 1;
    status.m_options.m_bAllowDelete = 1;
    return BenchCheck(status.SaveAll() && status.LevelCount() == kFullLevel + 1,
                      QStringLiteral("the settings files of the bench in %1").arg(folder));
}

CTumoDlg& Dlg() {
    return *g_dlg;
}

DrawSequence& Draw() {
    return Dlg().Draw();
}

// The symbol views in the worker's order, found in the window's widget tree by their names.
std::vector<SymbolView*> SymbolViews() {
    std::vector<SymbolView*> views;
    while (auto* view = Dlg().findChild<SymbolView*>(QStringLiteral("symbol%1").arg(views.size()),
                                                     Qt::FindDirectChildrenOnly))
        views.push_back(view);
    return views;
}

GradeInfo& Level() {
    return *Dlg().CurGrade();
}

int Positions() {
    return Dlg().Status().m_nuBase.m_nDigits;
}

void PressSpace() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&Dlg(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&Dlg(), &release);
}

// How many of the views from firstView on are in the mode; -1 when there are not as many.
int ViewsInMode(int firstView, int count, PlayerState::Mode mode) {
    const auto& views = SymbolViews();
    if (firstView < 0 || firstView + count > int(views.size()))
        return -1;
    return int(
        std::count_if(views.begin() + firstView, views.begin() + firstView + count,
                      [mode](const SymbolView* view) { return view->State().mode == mode; }));
}

int AllViews() {
    return int(SymbolViews().size());
}

int VisibleViews() {
    const auto& views = SymbolViews();
    return int(std::count_if(views.begin(), views.end(),
                             [](const SymbolView* view) { return view->isVisible(); }));
}

bool VisibleViewsRoll() {
    const auto& views = SymbolViews();
    return std::all_of(views.begin(), views.end(), [](const SymbolView* view) {
        return !view->isVisible() || view->State().mode == PlayerState::Mode::Rolling;
    });
}

bool Rests() {
    return Draw().State() != DrawState::Landing;
}

// Reveals the rest of a number revealed one character per press, as the operator does.
bool FinishReveal() {
    for (int i = 0; i < 4 * Positions() && Draw().PendingPositions() > 0; ++i) {
        if (!WaitFor(Rests))
            return false;
        PressSpace();
    }
    return Draw().PendingPositions() == 0 && WaitFor(Rests);
}

// Puts the level on the screen with its settings as they are now, as the settings window does
// when it closes: the level applied afresh, every symbol rolling from the first slot.
bool ShowAfresh(GradeInfo& level) {
    if (!FinishReveal())
        return false;
    Dlg().ApplyGrade(&level, nullptr);
    Draw().StartFreshScreen();
    const int wanted = Positions() * std::max(1, level.m_base.m_nPerScreen);
    return WaitFor([wanted] {
        return Draw().IsDrawEnabled() && Draw().State() == DrawState::Rolling &&
               VisibleViews() == wanted && VisibleViewsRoll();
    });
}

// A key-to-stops case: the level of no or of kManyWinners winners with its take style, its board
// and the winners file on or off.
struct KeyCase {
    int style = LotteryTakeStyle::StopNumber;
    bool board = false;
    bool winnersFile = false;
    int winners = 0;
};

bool ShowCase(const KeyCase& c) {
    TumoStatus& status = Dlg().Status();
    GradeInfo& level = status.Level(c.winners == 0 ? kEmptyLevel : kFullLevel);
    level.m_takeStyle.m_nStopMode = c.style;
    level.m_notify.m_bEnable = c.board ? 1 : 0;
    level.m_base.m_nPerScreen = kPerScreen;
    status.m_options.m_bAutoOutput = c.winnersFile ? 1 : 0;
    return ShowAfresh(level);
}

// Numbers a press of the case draws.
int DrawnByPress(const KeyCase& c) {
    return c.style == LotteryTakeStyle::StopScreen ? kPerScreen : 1;
}

// The symbols the next press stops roll, on a screen that takes a press, and the level holds
// the case's winners: the state before a Draw.
bool ReadyToDraw(const KeyCase& c) {
    const int positions = Positions();
    return WaitFor([&] {
        const DrawState s = Draw().State();
        if ((s != DrawState::Rolling && s != DrawState::ScreenOpen) || !Draw().IsDrawEnabled() ||
            Level().m_taken.Count() != c.winners)
            return false;
        if (c.style == LotteryTakeStyle::StopScreen)
            return ViewsInMode(0, AllViews(), PlayerState::Mode::Rolling) == AllViews();
        const TumoStatus& status = Dlg().Status();
        const int slot = c.style == LotteryTakeStyle::StopCharacter ? status.m_nFirstSlot
                                                                    : status.GetNextSlotIndex();
        return ViewsInMode(slot * positions, positions, PlayerState::Mode::Rolling) == positions;
    });
}

// The views a press stopped hold their frames: a number's in its slot (take style 0), one
// character of the first slot's (take style 1), or every one (take style 2).
bool PressArrived(const KeyCase& c) {
    const int positions = Positions();
    if (c.style == LotteryTakeStyle::StopScreen)
        return ViewsInMode(0, AllViews(), PlayerState::Mode::Frame) == AllViews();
    if (c.style == LotteryTakeStyle::StopCharacter)
        return ViewsInMode(Dlg().Status().m_nFirstSlot * positions, positions,
                           PlayerState::Mode::Frame) >= 1;
    return ViewsInMode(Draw().LastSlot() * positions, positions, PlayerState::Mode::Frame) ==
           positions;
}

// Takes the numbers of the last press back as the operator does: a number half revealed is
// revealed whole first; once the result rests, Delete offers the numbers just drawn in the check
// list, every one is ticked and deleted. Empty, or what went wrong.
QString TakeBack(const KeyCase& c) {
    if (!FinishReveal())
        return QStringLiteral("the number was not revealed whole");
    Dlg().OnCommand(MainMenu::kCmdDeleteWinning);
    auto* tip = Dlg().findChild<CXInfoTip*>();
    if (!tip || !WaitFor([tip] { return tip->isVisible(); }))
        return QStringLiteral("Delete offered no check list");
    if (tip->LineCount() != DrawnByPress(c))
        return QStringLiteral("the check list offers %1 numbers, not %2")
            .arg(tip->LineCount())
            .arg(DrawnByPress(c));
    for (QCheckBox* box : tip->findChildren<QCheckBox*>())
        box->setChecked(true);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tip, &enter);
    if (Draw().IsInfoTipOpen() || Level().m_taken.Count() != c.winners)
        return QStringLiteral("the check list took back %1 numbers, not %2")
            .arg(c.winners + DrawnByPress(c) - Level().m_taken.Count())
            .arg(DrawnByPress(c));
    return QString();
}

void SetCounters(benchmark::State& state, std::vector<double>& times, double handlerMs,
                 const KeyCase& c) {
    // The goal is on the median: one press that meets a busy machine does not decide it.
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["worst_ms"] = times.back();
    }
    state.counters["handler_ms"] = handlerMs / double(std::max<qint64>(1, state.iterations()));
    state.counters["stops"] =
        double(c.style == LotteryTakeStyle::StopScreen      ? kPerScreen * Positions()
               : c.style == LotteryTakeStyle::StopCharacter ? 1
                                                            : Positions());
}

void BM_DrawKeyToStops(benchmark::State& state) {
    KeyCase c;
    c.style = int(state.range(0));
    c.board = state.range(1) != 0;
    c.winnersFile = state.range(2) != 0;
    c.winners = int(state.range(3));
    CTumoDlgTestAccess::SetNoSave(Dlg(), state.range(4) == 0);
    if (!ShowCase(c)) {
        state.SkipWithError("the level's symbols did not roll");
        CTumoDlgTestAccess::SetNoSave(Dlg(), false);
        return;
    }
    double handlerMs = 0;
    std::vector<double> times;
    for (auto _ : state) {
        if (!ReadyToDraw(c)) {
            state.SkipWithError("the symbols did not roll");
            break;
        }
        // An operator's presses lie seconds apart, time enough for the last step to reach the
        // disk; pressing again before it has would time the wait for the disk, which a draw
        // must make rather than the draw itself.
        Dlg().FlushSaves();
        // At a show the window has not just waited for the disk either: the frames that wait
        // held up are painted, and the system has written those files to the device.
        RunFor(kSettleMs);
        const auto start = std::chrono::steady_clock::now();
        PressSpace();
        handlerMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const bool arrived = WaitFor([&c] { return PressArrived(c); });
        const auto end = std::chrono::steady_clock::now();
        if (!arrived || Level().m_taken.Count() != c.winners + DrawnByPress(c)) {
            state.SkipWithError("the draw did not stop the symbols");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        const QString wrong = TakeBack(c);
        if (!wrong.isEmpty()) {
            state.SkipWithError(qPrintable(wrong));
            break;
        }
    }
    SetCounters(state, times, handlerMs, c);
    // The background writer finishes outside the figures of the next case.
    Dlg().FlushSaves();
    CTumoDlgTestAccess::SetNoSave(Dlg(), false);
}

// Every take style with and without the board and the winners file, at 0 and 100,000 winners,
// saving as the draw goes; and the heaviest of them with saving off, for comparison.
void KeyToStopsCases(benchmark::internal::Benchmark* b) {
    for (int listed : {0, kManyWinners})
        for (int style : {0, 1, 2})
            for (int board : {0, 1})
                for (int file : {0, 1})
                    b->Args({style, board, file, listed, 1});
    for (int style : {0, 2})
        b->Args({style, 1, 1, kManyWinners, 0});
}

QRect SymbolArea() {
    QRect area;
    for (const SymbolView* view : SymbolViews())
        area |= view->geometry();
    return area;
}

// The full-screen background movie: the one movie view that shows no symbol or banner.
QWidget* BackgroundView() {
    for (MovieView* view : Dlg().findChildren<MovieView*>()) {
        if (!qobject_cast<SymbolView*>(view))
            return view;
    }
    return nullptr;
}

// One beat of the frame ticker, then the window paints what the rolling symbols marked dirty,
// in one pass, as the beat makes it on screen.
void BM_RollingFrame(benchmark::State& state) {
    KeyCase c;
    c.style = LotteryTakeStyle::StopScreen;
    c.board = true;
    if (!ShowCase(c)) {
        state.SkipWithError("the symbols did not roll");
        return;
    }
    const QRect area = SymbolArea();
    const bool withBackground = state.range(0) != 0;
    QWidget* background = BackgroundView();
    for (auto _ : state) {
        Q_EMIT FrameTicker::Instance().Tick();
        if (withBackground && background) {
            background->update();
            Dlg().repaint();
        } else {
            Dlg().repaint(area);
        }
    }
    state.counters["symbols"] = AllViews();
}

// ---- the background while symbols roll, and while nothing does ----

// Puts the bench level on the screen with `perScreen` numbers of 8 symbols, every one rolling,
// to be drawn a screen at a time, with the board or without.
bool ShowRollingLevel(int perScreen, bool board = true) {
    TumoStatus& status = Dlg().Status();
    GradeInfo& level = status.Level(kEmptyLevel);
    level.m_base.m_nPerScreen = perScreen;
    level.m_takeStyle.m_nStopMode = LotteryTakeStyle::StopScreen;
    level.m_notify.m_bEnable = board ? 1 : 0;
    status.m_options.m_bAutoOutput = 0;
    const bool shown = ShowAfresh(level);
    if (!shown)
        std::fprintf(stderr, "%d of %d symbols shown, enabled %d, state %s\n", VisibleViews(),
                     Positions() * perScreen, Draw().IsDrawEnabled(),
                     DrawSequence::StateName(Draw().State()));
    return shown;
}

// Runs the real event loop for a while.
void RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

MovieView* BackgroundMovie() {
    return qobject_cast<MovieView*>(BackgroundView());
}

// Times every paint pass of the draw window (the update request that paints all that is dirty
// and flushes it) and notes when a watched view is painted.
class PassTimer : public QObject {
public:
    explicit PassTimer(QWidget* watched) : m_watched(watched) {
        Dlg().installEventFilter(this);
        watched->installEventFilter(this);
        m_clock.start();
    }
    ~PassTimer() override {
        Dlg().removeEventFilter(this);
        if (m_watched)
            m_watched->removeEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == m_watched && event->type() == QEvent::Paint) {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_lastFrame >= 0)
                m_gaps.push_back(double(now - m_lastFrame) / 1e6);
            m_lastFrame = now;
        }
        if (object == &Dlg() && event->type() == QEvent::UpdateRequest && !m_inside) {
            m_inside = true;
            const qint64 start = m_clock.nsecsElapsed();
            QApplication::sendEvent(object, event);
            m_passes.push_back(double(m_clock.nsecsElapsed() - start) / 1e6);
            m_inside = false;
            return true;
        }
        return false;
    }
    std::vector<double> m_passes;
    std::vector<double> m_gaps;

private:
    QPointer<QWidget> m_watched;
    QElapsedTimer m_clock;
    qint64 m_lastFrame = -1;
    bool m_inside = false;
};

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double Worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// One beat in which the background takes a fade step (its clock moved on by one step) while the
// symbols roll: the beat, then the one paint pass it causes.
void BM_BackgroundStepFrame(benchmark::State& state) {
    MovieView* background = BackgroundMovie();
    if (!ShowRollingLevel(int(state.range(0))) || !background) {
        state.SkipWithError("no rolling symbols over a background movie");
        return;
    }
    qint64 now = MovieClock::NowMs();
    const int step = std::max(1, MovieRenderer::FadeStepMs(background->State(), now));
    background->SetClock([&now] { return now; });
    QEvent::Type request = QEvent::UpdateRequest;
    double beatMs = 0;
    for (auto _ : state) {
        // The clock runs on far faster than the show's: a cell being made for the next fade,
        // which the show has a whole fade's time for, is let finish outside the measure.
        state.PauseTiming();
        while (background->IsPreparing())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
        now += step;
        QElapsedTimer beat;
        beat.start();
        Q_EMIT FrameTicker::Instance().Tick();
        beatMs += double(beat.nsecsElapsed()) / 1e6;
        QEvent paint(request);
        QApplication::sendEvent(&Dlg(), &paint);
    }
    state.counters["beat_ms"] = beatMs / double(std::max<qint64>(1, state.iterations()));
    background->SetClock({});
    state.counters["symbols"] = VisibleViews();
    state.counters["step_ms"] = step;
}

// How late a thread that does nothing but sleep to a 15 ms beat wakes, at worst: the machine's
// own share of a late frame, measured alongside the show.
class WakeProbe {
public:
    WakeProbe()
        : m_thread([this] {
              timespec next{};
              clock_gettime(CLOCK_MONOTONIC, &next);
              while (!m_stop.load()) {
                  next.tv_nsec += 15000000;
                  if (next.tv_nsec >= 1000000000) {
                      next.tv_nsec -= 1000000000;
                      ++next.tv_sec;
                  }
                  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
                  timespec now{};
                  clock_gettime(CLOCK_MONOTONIC, &now);
                  const double late = double(now.tv_sec - next.tv_sec) * 1e3 +
                                      double(now.tv_nsec - next.tv_nsec) / 1e6;
                  m_worst = std::max(m_worst, late);
              }
          }) {}
    ~WakeProbe() { Stop(); }
    double Stop() {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
        return m_worst;
    }

private:
    std::atomic<bool> m_stop{false};
    double m_worst = 0;
    std::thread m_thread;
};

// Ten seconds of the real event loop with the symbols rolling over the background movie: the
// mean and worst paint pass, the worst gap between two frames of a symbol, and how many gaps
// passed 20 ms; beside them, how late a bare sleeping thread woke at worst meanwhile (a gap
// over 20 ms needs a frame 5 ms late, and a machine that wakes threads that late makes some by
// itself).
void BM_BackgroundRolling10s(benchmark::State& state) {
    if (!ShowRollingLevel(int(state.range(0))) || !BackgroundMovie()) {
        state.SkipWithError("no rolling symbols over a background movie");
        return;
    }
    for (auto _ : state) {
        PassTimer timer(SymbolViews().front());
        WakeProbe probe;
        QElapsedTimer run;
        run.start();
        RunFor(10000);
        state.SetIterationTime(double(run.nsecsElapsed()) / 1e9);
        state.counters["machine_late_ms"] = probe.Stop();
        state.counters["symbols"] = VisibleViews();
        state.counters["frames"] = double(timer.m_gaps.size());
        state.counters["pass_ms"] = Mean(timer.m_passes);
        state.counters["worst_pass_ms"] = Worst(timer.m_passes);
        state.counters["worst_gap_ms"] = Worst(timer.m_gaps);
        state.counters["gaps_over_20ms"] = double(std::count_if(
            timer.m_gaps.begin(), timer.m_gaps.end(), [](double gap) { return gap > 20; }));
    }
}

// The share of a core the whole process takes over `ms` of the real event loop, with the number
// of paint passes and their mean length.
struct CpuShare {
    double percent = 0;
    double passes = 0;
    double passMs = 0;
};

CpuShare MeasureCpu(int ms) {
    PassTimer timer(BackgroundMovie());
    QElapsedTimer run;
    run.start();
    timespec before{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    RunFor(ms);
    timespec after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    const double cpu =
        double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) / 1e9;
    const double wall = double(run.nsecsElapsed()) / 1e9;
    return CpuShare{100 * cpu / wall, double(timer.m_passes.size()), Mean(timer.m_passes)};
}

// The share of a core the whole process takes while a finished screen stands and only the
// background moves, with the default bulletin board over the screen or without it: over the 5 s
// right after the draw ("start_" figures, which include scaling the background's cells the first
// time round) and over 5 s once the background has gone through a whole cycle (the screen that
// stands for as long as the operator lets it).
void BM_IdleCpu(benchmark::State& state) {
    if (!ShowRollingLevel(kPerScreen, state.range(0) != 0) || !BackgroundMovie()) {
        state.SkipWithError("no rolling symbols over a background movie");
        return;
    }
    PressSpace();
    const bool stopped = WaitFor([] {
        const std::vector<SymbolView*> views = SymbolViews();
        return Dlg().Draw().IsScreenDone() &&
               std::none_of(views.begin(), views.end(),
                            [](const SymbolView* view) { return view->IsAnimating(); });
    });
    if (!stopped) {
        state.SkipWithError("the symbols did not stop");
        return;
    }
    const auto& movie = BackgroundMovie()->State().movie;
    const int cycleMs = movie ? int(movie->CycleMs()) : 0;
    for (auto _ : state) {
        QElapsedTimer run;
        run.start();
        const CpuShare start = MeasureCpu(5000);
        RunFor(std::max(0, cycleMs - 5000));
        const CpuShare steady = MeasureCpu(5000);
        state.SetIterationTime(double(run.nsecsElapsed()) / 1e9);
        state.counters["start_cpu_percent"] = start.percent;
        state.counters["cpu_percent"] = steady.percent;
        state.counters["passes"] = steady.passes;
        state.counters["pass_ms"] = steady.passMs;
    }
}

BENCHMARK(BM_DrawKeyToStops)
    ->ArgNames({"style", "board", "winnersfile", "winners", "saving"})
    ->Apply(KeyToStopsCases)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK(BM_RollingFrame)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_BackgroundStepFrame)
    ->ArgName("perscreen")
    ->Arg(1)
    ->Arg(kPerScreen)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_BackgroundRolling10s)
    ->ArgName("perscreen")
    ->Arg(1)
    ->Arg(kPerScreen)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu)
    ->ArgName("board")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

QString MediaFolder(int& argc, char** argv) {
    QString media = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--media=")) {
            media = QString::fromLocal8Bit(arg.mid(8));
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    return QDir(media).absolutePath();
}

void ChooseOffscreenScreen(const QString& folder) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString config = folder + QStringLiteral("/offscreen.json");
    QFile f(config);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,
                   "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QTemporaryDir folder;
    ChooseOffscreenScreen(folder.path());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString media = MediaFolder(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_previousHandler = qInstallMessageHandler(CountBreaches);
    if (!BenchCheck(folder.isValid(), QStringLiteral("a temporary folder")) ||
        !PrepareFolder(media, folder.path()))
        return BenchFailures::Instance().ExitCode();

    BenchPrompter prompter;
    auto dlg = std::make_unique<CTumoDlg>(&prompter);
    g_dlg = dlg.get();
    if (!BenchCheck(dlg->OnInitDialog() &&
                        WaitFor([&] { return dlg->isVisible() && dlg->Draw().IsDrawEnabled(); }),
                    QStringLiteral("the draw window did not start")))
        return BenchFailures::Instance().ExitCode();
    std::printf("draw window %dx%d, %d symbols, pool of %u numbers of %d characters\n",
                dlg->width(), dlg->height(), AllViews(), kPoolSize,
                dlg->Status().m_nuBase.m_nDigits);
    BenchCheck(g_breaches.exchange(0) == 0,
               QStringLiteral("the draw logged breaches of its rules as the window started"));
    CheckingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    CTumoDlgTestAccess::SetNoSave(*dlg, true);
    dlg->OnQuit();
    dlg.reset();
    BenchCheck(g_breaches.load() == 0, QStringLiteral("the draw logged breaches of its rules as "
                                                      "the window ended"));
    return BenchFailures::Instance().ExitCode();
}
