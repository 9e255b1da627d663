/*
 * Drives the PlaySym worker directly through HandleCommand and records its signals, checking how
 * commands are handled rather than how anything is drawn. The fixture keeps a status of levels and
 * sends each command with a SymSnapshot of that status taken on a 1920 x 1080 screen. Creation,
 * layout, z-order and readiness go into one log in the order they are emitted, and window and
 * player states are kept per symbol index. Layout results go back into the status through
 * ApplyResults, as the GUI thread does. The serial recorded there is stamped on later snapshots,
 * which is how the worker tells a stale snapshot from one that knows its layout.
 */
#include "SymbolTestUtil.h"

#include "show/PlaySym.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace SymCmd;
using Scope = SymCmd::Roll::Scope;

// Drives the worker on the test thread, where its signals arrive at once, and keeps what the
// views would show.
class PlaySymTest : public ::testing::Test {
protected:
    // The default setup is grade 1 with two slots of three positions. Each handler either appends
    // to log, so a test can check the order of events, or keeps the latest window and player state
    // per symbol.
    PlaySymTest() {
        symtest::SetLevels(status, 3, 1, 2, 3);
        QObject::connect(&worker, &PlaySym::viewCreated, [this](int i) {
            log << QStringLiteral("create %1").arg(i);
            created << i;
        });
        // Destroying the views forgets every window and state, so anything reported after Quit
        // shows up in empty maps.
        QObject::connect(&worker, &PlaySym::viewsDestroyed, [this] {
            log << QStringLiteral("destroy");
            windows.clear();
            states.clear();
        });
        QObject::connect(&worker, &PlaySym::viewWindowChanged,
                         [this](int i, const SymbolWindowState& w) { windows[i] = w; });
        QObject::connect(&worker, &PlaySym::viewStateChanged,
                         [this](int i, const PlayerState& s) { states[i] = s; });
        QObject::connect(&worker, &PlaySym::symbolsStacked,
                         [this](int last) { log << QStringLiteral("zorder %1").arg(last); });
        QObject::connect(&worker, &PlaySym::symbolsReady,
                         [this](int phase) { log << QStringLiteral("ready %1").arg(phase); });
        QObject::connect(&worker, &PlaySym::layoutComputed, [this](const SymLayoutResult& r) {
            log << QStringLiteral("layout %1 %2").arg(r.bAutoLaid).arg(r.bLayoutValid);
            results << r;
        });
        QObject::connect(&worker, &PlaySym::firstSlotComputed,
                         [this](int slot) { log << QStringLiteral("first %1").arg(slot); });
        QObject::connect(&worker, &PlaySym::messageRaised,
                         [this](const QString& text) { messages << text; });
        QObject::connect(&worker, &PlaySym::quitHandled, [this] { log << QStringLiteral("quit"); });
    }

    // The snapshot is taken from status at the time of sending, carrying applied as the last
    // layout serial taken in. withSnapshot false sends a null snapshot.
    void Send(SymCmd::Any order, bool withSnapshot = true) {
        SymCommand command{std::move(order), nullptr};
        if (withSnapshot)
            command.snapshot = std::make_shared<const SymSnapshot>(
                SymSnapshot::Take(status, QSize(1920, 1080), applied));
        worker.HandleCommand(command);
    }
    // What the GUI thread does with a layout result.
    void ApplyResults() {
        // Only an automatic layout replaces the stored rows and per-position files. The validity
        // flag is copied either way, so a damaged layout reported invalid is laid out afresh by
        // the next Layout.
        for (const SymLayoutResult& r : results) {
            LotterySym& sym = status.Level(r.nGrade).m_sym;
            if (r.bAutoLaid) {
                sym.m_listLayout = r.layout;
                sym.m_listFiles = r.files;
            }
            sym.m_bLayoutValid = r.bLayoutValid;
            applied = r.nSerial;
        }
        results.clear();
    }
    // value() returns a default PlayerState for a symbol that was never reported.
    PlayerState::Mode Mode(int i) { return states.value(i).mode; }
    int Frame(int i) { return states.value(i).frame; }
    // Puts every symbol on one frame, then clears the log so the next check sees only what
    // follows.
    void StopAll(int frame) {
        Send(ShowFrameOnAll{frame});
        log.clear();
    }

    symtest::ProgramFolder folder;
    TumoStatus status;
    PlaySym worker;
    QStringList log;
    QStringList messages;
    QList<int> created;
    QMap<int, SymbolWindowState> windows;
    QMap<int, PlayerState> states;
    QList<SymLayoutResult> results;
    quint64 applied = 0;
};

TEST_F(PlaySymTest, InitBuildsTheScreenLaysItOutAndAnswersInOrder) {
    Send(Init{});

    // Six symbols are created before a single automatic, valid layout result, followed by z-order
    // -1 and readiness phase 0.
    EXPECT_EQ(worker.SymbolCount(), 6);
    EXPECT_EQ(log, QStringList({"create 0", "create 1", "create 2", "create 3", "create 4",
                                "create 5", "layout 1 1", "zorder -1", "ready 0"}));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].nGrade, 1);
    // 100 x 100 movie, 3 positions, 2 rows on 1920 x 1080; slot 1, position 0 is symbol 3.
    EXPECT_EQ(windows[0].rect, QRect(1305, 225, 270, 270));
    EXPECT_EQ(windows[2].rect, QRect(345, 225, 270, 270));
    EXPECT_EQ(windows[3].rect, QRect(1305, 585, 270, 270));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(windows[i].visible);
        EXPECT_FALSE(windows[i].enabled) << "first-screen symbols let the mouse through";
        EXPECT_EQ(Mode(i), PlayerState::Mode::Rolling);
        EXPECT_EQ(states[i].path, folder.Path("defsym.swf"));
        EXPECT_EQ(states[i].scaleMode, 2);
    }
}

TEST_F(PlaySymTest, InitUsesAValidStoredLayoutAsItIs) {
    LotterySym& sym = status.Level(1).m_sym;
    // Filling every null cell with a 5-pixel square makes the stored layout whole. Symbol 5 is
    // slot 1, position 2.
    sym.ResetLayout(2, 3);
    sym.m_listLayout[1].m_items[2].m_rect = WinRect(10, 20, 50, 80);
    for (auto& row : sym.m_listLayout)
        for (auto& cell : row.m_items)
            if (cell.m_rect.IsRectNull())
                cell.m_rect = WinRect(0, 0, 5, 5);
    sym.m_bLayoutValid = 1;
    Send(Init{});

    // A valid stored layout is used without emitting a result, so WinRect(10, 20, 50, 80) shows as
    // a 40 x 60 window.
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(windows[5].rect, QRect(10, 20, 40, 60));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PlaySymTest, DamagedStoredLayoutIsReportedOnceAndMarkedInvalid) {
    LotterySym& sym = status.Level(1).m_sym;
    sym.ResetLayout(1, 3); // the second row is missing, the first has null cells
    sym.m_bLayoutValid = 1;
    Send(Init{});

    // One stored row for two slots is damaged. It raises exactly one message and a result that
    // keeps the stored rows but clears validity, and the missing slot's windows get no rectangle.
    EXPECT_EQ(messages, QStringList(PlaySym::DamagedDataText()));
    ASSERT_EQ(results.size(), 1);
    EXPECT_FALSE(results[0].bAutoLaid);
    EXPECT_EQ(results[0].bLayoutValid, 0);
    EXPECT_EQ(worker.SymbolCount(), 6);
    EXPECT_EQ(windows[4].rect, QRect());

    // The next layout lays the screen out afresh.
    ApplyResults();
    log.clear();
    Send(Layout{});
    EXPECT_EQ(log, QStringList({"layout 1 1", "ready 1"}));
    EXPECT_EQ(windows[0].rect, QRect(1305, 225, 270, 270));
}

// Three slots of two positions, 7 winners, 6 drawn; numbers standing on the screen being built
// (a step shown again after a restart) count with the one still to draw.
TEST_F(PlaySymTest, InitCentresAShortLastScreenCountedFromItsStart) {
    // standing is how many numbers already stand on the screen being built. first is the expected
    // firstSlotComputed log entry, and visibleSlots the slots left showing.
    struct Case {
        int standing = 0;
        const char* first = ""; // "" when no first slot is reported
        QList<int> visibleSlots;
    };
    // Six drawn fill three screens of two, so the seventh starts a new screen and the slots in use
    // are standing + 1. For 0 that is one slot, centred at 1. For 1 it is two slots from slot 0.
    // For 2 the screen is full and no first slot is reported. -3 acts like 0 and 9 like a full
    // screen.
    for (const Case& c :
         {Case{0, "first 1", {1}}, Case{1, "first 0", {0, 1}}, Case{2, "", {0, 1, 2}},
          Case{-3, "first 1", {1}}, Case{9, "", {0, 1, 2}}}) {
        symtest::SetLevels(status, 3, 2, 3, 2);
        status.Level(2).m_base.m_nQuantity = 7;
        for (int i = 0; i < 6; ++i)
            status.Level(2).m_taken.Add(quint32(i));
        // A fresh worker for each case, so every Init starts with no symbols.
        PlaySym fresh;
        QMap<int, SymbolWindowState> shown;
        QMap<int, PlayerState> players;
        QStringList firsts;
        QObject::connect(&fresh, &PlaySym::viewWindowChanged,
                         [&](int i, const SymbolWindowState& w) { shown[i] = w; });
        QObject::connect(&fresh, &PlaySym::viewStateChanged,
                         [&](int i, const PlayerState& p) { players[i] = p; });
        QObject::connect(&fresh, &PlaySym::firstSlotComputed,
                         [&](int slot) { firsts << QStringLiteral("first %1").arg(slot); });
        SymSnapshot snap = SymSnapshot::Take(status, QSize(1920, 1080), 0);
        // Overrides nStanding in the snapshot that was taken.
        snap.nStanding = c.standing;
        fresh.HandleCommand(SymCommand{Init{}, std::make_shared<const SymSnapshot>(snap)});

        EXPECT_EQ(firsts.join(','), QString::fromLatin1(c.first)) << c.standing;
        for (int i = 0; i < 6; ++i) {
            // A symbol is visible exactly when its slot, i / 2, is one of the expected slots.
            EXPECT_EQ(shown[i].visible, c.visibleSlots.contains(i / 2))
                << "standing " << c.standing << " symbol " << i;
            if (!shown[i].visible) {
                EXPECT_EQ(players[i].frame, 1) << "a hidden symbol rests on the mask frame";
            }
        }
    }
}

TEST_F(PlaySymTest, NoCentringOnTheDefaultLevelOrWithOnePrizeLevel) {
    // Grade 0 with a single winner emits no first slot.
    symtest::SetLevels(status, 3, 0, 3, 2);
    status.Level(0).m_base.m_nQuantity = 1;
    Send(Init{});
    EXPECT_FALSE(log.join(',').contains("first"));

    PlaySym other;
    int hidden = 0;
    QObject::connect(&other, &PlaySym::viewWindowChanged,
                     [&](int, const SymbolWindowState& w) { hidden += !w.visible; });
    // A second worker on an 800 x 600 screen. With one winner on grade 1 of a two-level status, no
    // symbol is hidden.
    symtest::SetLevels(status, 2, 1, 3, 2);
    status.Level(1).m_base.m_nQuantity = 1;
    SymCommand init{Init{},
                    std::make_shared<const SymSnapshot>(SymSnapshot::Take(status, {800, 600}, 0))};
    other.HandleCommand(init);
    EXPECT_EQ(hidden, 0);
}

TEST_F(PlaySymTest, StopPositionAddressesSlotTimesPositionsPlusPosition) {
    symtest::SetLevels(status, 2, 1, 3, 4);
    Send(Init{});
    // StopPosition takes position, slot and frame. Slot 1 * 4 positions + position 2 = symbol 6,
    // which stops on frame 7.
    Send(StopPosition{2, 1, 7});

    EXPECT_EQ(Mode(6), PlayerState::Mode::Frame);
    EXPECT_EQ(Frame(6), 7);
    for (int i = 0; i < 12; ++i) {
        if (i != 6) {
            EXPECT_EQ(Mode(i), PlayerState::Mode::Rolling) << i;
        }
    }
}

TEST_F(PlaySymTest, OutOfRangeIndexesAreIgnored) {
    Send(Init{}); // 2 rows x 3 positions
    const auto before = states;
    // Each command below names a position, slot or symbol outside the 2 x 3 screen. None of them
    // may change a mode or visibility, or add a symbol.
    Send(StopPosition{3, 0, 4});         // position beyond the number
    Send(StopPosition{0, 2, 4});         // slot beyond the screen
    Send(StopPosition{65535, 65535, 4}); // both
    Send(StopPosition{-1, 1, 4});        // before the number's first position
    Send(StopPosition{1, -1, 4});        // before the first slot
    Send(Roll{Scope::Symbol, 6});        // index beyond the list
    Send(Roll{Scope::Symbol, -1});
    Send(Roll{Scope::Slot, 5}); // slot beyond the list
    Send(Roll{Scope::Slot, -3});
    Send(HideSlot{2});
    Send(HideSlot{40000});
    Send(HideSlot{-1});
    EXPECT_EQ(worker.SymbolCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Mode(i), PlayerState::Mode::Rolling) << i;
        EXPECT_TRUE(windows[i].visible) << i;
    }
}

TEST_F(PlaySymTest, RollModesPickEverySymbolOneSlotOrOneSymbol) {
    Send(Init{});
    StopAll(3);
    // Symbol scope rolls only symbol 4, while the others stay on frame 3.
    Send(Roll{Scope::Symbol, 4});
    EXPECT_EQ(Mode(4), PlayerState::Mode::Rolling);
    EXPECT_EQ(Mode(1), PlayerState::Mode::Frame);

    StopAll(3);
    // Slot scope rolls slot 1, which is symbols 3 to 5.
    Send(Roll{Scope::Slot, 1});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Mode(i), i >= 3 ? PlayerState::Mode::Rolling : PlayerState::Mode::Frame) << i;

    StopAll(3);
    Send(Roll{Scope::All, 0});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Mode(i), PlayerState::Mode::Rolling);
}

TEST_F(PlaySymTest, SetAllAndHideSlotStayOnTheScreen) {
    Send(Init{});
    Send(SetCount{9}); // three more, beyond the snapshot's screen of 6
    // Sent without a snapshot. Frame 5 reaches only the six symbols of the snapshot's screen, and
    // symbol 7 keeps rolling.
    Send(ShowFrameOnAll{5}, false);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Frame(i), 5);
    EXPECT_EQ(Mode(7), PlayerState::Mode::Rolling);

    // Hiding slot 1 hides symbols 3 to 5 and rests them on frame 1, while slot 0 stays visible.
    Send(HideSlot{1});
    EXPECT_TRUE(windows[2].visible);
    for (int i : {3, 4, 5}) {
        EXPECT_FALSE(windows[i].visible);
        EXPECT_EQ(Frame(i), 1);
    }
}

TEST_F(PlaySymTest, SetCountHidesSurplusAndCreatesOnlyBeyondTheList) {
    Send(Init{});
    log.clear();
    // Shrinking creates and lays out nothing. The surplus symbols stay in the list, hidden.
    Send(SetCount{3});
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(worker.SymbolCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(windows[i].visible, i < 3) << i;

    // Growing to 8 creates only symbols 6 and 7 and restacks up to 7. The new symbols take the
    // mouse, have no rectangle yet and play the default movie.
    Send(SetCount{8});
    EXPECT_EQ(log, QStringList({"create 6", "create 7", "zorder 7"}));
    EXPECT_TRUE(windows[6].enabled) << "symbols added later take the mouse";
    EXPECT_EQ(windows[6].rect, QRect());
    EXPECT_EQ(states[7].path, folder.Path("defsym.swf"));
    EXPECT_FALSE(windows[4].visible) << "hidden symbols wait for the layout";

    // Three rows of 3, laid out anew, want all 8 (the ninth is missing from the list) shown.
    ApplyResults();
    // Three rows with an invalid stored layout make Layout lay out afresh, and its nine cells hold
    // all eight symbols.
    status.Level(1).m_base.m_nPerScreen = 3;
    status.Level(1).m_sym.m_bLayoutValid = 0;
    log.clear();
    Send(Layout{});
    EXPECT_EQ(log, QStringList({"layout 1 1", "ready 1"}));
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(windows[i].visible) << i;
        EXPECT_FALSE(windows[i].rect.isEmpty()) << i;
    }

    // A negative count hides every symbol but destroys none.
    Send(SetCount{-4});
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(windows[i].visible);
    EXPECT_EQ(worker.SymbolCount(), 8);
}

TEST_F(PlaySymTest, SetGradeReloadsPerPositionMovies) {
    Send(Init{});
    ApplyResults();
    const QString other = symtest::WriteSymbols(folder.Path("other.swf"), "ABC");
    LotterySym& sym = status.Level(1).m_sym;
    // A movie for position 1 only, so symbols 1 and 4 switch to it.
    sym.m_listFiles[1] = other;
    log.clear();
    Send(SetGrade{});

    // SetGrade reloads the movies without creating views or laying out again.
    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(states[i].path, i % 3 == 1 ? other : folder.Path("defsym.swf")) << i;
}

TEST_F(PlaySymTest, MissingMoviesFallBackAndAnUnreadableSizeIsReported) {
    // The default movie named here does not exist. Symbols fall back to defsym.swf, and the
    // unreadable size raises IncompatibleText exactly once.
    status.Level(1).m_sym.m_strDefaultFile = folder.Path("gone.swf");
    Send(Init{});

    EXPECT_EQ(messages, QStringList(PlaySym::IncompatibleText()));
    EXPECT_EQ(states[0].path, folder.Path("defsym.swf"));
    EXPECT_EQ(Mode(0), PlayerState::Mode::Rolling);
    // Without the movie's size the symbols take the grid cell.
    EXPECT_EQ(windows[2].rect, QRect(300, 225, 360, 270));
}

TEST_F(PlaySymTest, OlderSnapshotDoesNotUndoTheWorkersLayout) {
    Send(SetCount{6});
    Send(Layout{}); // autolays out: the status has not heard of it yet
    ASSERT_EQ(results.size(), 1);
    // The result is dropped without being applied, so applied stays 0 and later snapshots still
    // lack the layout.
    results.clear();
    Send(SetGrade{}); // snapshot still without layout
    Send(Layout{});
    // The worker keeps its own layout over a snapshot older than its result, so no second result
    // clears the flag.
    EXPECT_TRUE(results.isEmpty()) << "no second layout, no cleared flag";
    EXPECT_EQ(worker.Snapshot().sym.m_bLayoutValid, 1);

    // Once applied, the GUI's snapshot is the truth again.
    applied = 1;
    // With applied set, the status's layout of null cells marked valid is used as it stands, which
    // gives symbol 0 an empty rectangle.
    status.Level(1).m_sym.ResetLayout(2, 3);
    status.Level(1).m_sym.m_bLayoutValid = 1;
    Send(Layout{});
    EXPECT_EQ(windows[0].rect, QRect());
}

TEST_F(PlaySymTest, GetWindowsListsTheFirstSymbolsAndReleasesTheWaiter) {
    Send(Init{});
    // The count asked for is clamped to 0..6: four gives 4, ten gives all 6, and zero or negative
    // gives none. The request's semaphore is released each time.
    for (auto [count, expected] : {std::pair{4, 4}, {6, 6}, {10, 6}, {0, 0}, {-3, 0}}) {
        const auto request = std::make_shared<SymWindowsRequest>();
        worker.HandleCommand(SymCommand{GetWindows{count, request}, nullptr});
        EXPECT_TRUE(request->done.tryAcquire());
        EXPECT_EQ(request->windows.size(), expected);
        if (expected > 0) {
            EXPECT_EQ(request->windows.last(), expected - 1);
        }
    }
}

TEST_F(PlaySymTest, RedrawRepaintsTheScreen) {
    Send(Init{});
    QList<int> redrawn;
    QObject::connect(&worker, &PlaySym::viewRedrawn, [&](int i) { redrawn << i; });
    // Redraw repaints each symbol in index order.
    Send(Redraw{});
    EXPECT_EQ(redrawn, QList<int>({0, 1, 2, 3, 4, 5}));
}

TEST_F(PlaySymTest, QuitDestroysEverySymbolAndLaterCommandsFindNone) {
    Send(Init{});
    log.clear();
    Send(Quit{});
    // Quit destroys the views before answering. Commands after it find no symbols and emit no
    // state.
    EXPECT_EQ(log, QStringList({"destroy", "quit"}));
    EXPECT_EQ(worker.SymbolCount(), 0);
    Send(Roll{Scope::All, 0});
    Send(StopPosition{0, 0, 3});
    Send(HideSlot{0});
    EXPECT_TRUE(states.isEmpty());
}

} // namespace
