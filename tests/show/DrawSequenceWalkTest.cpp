#include "DrawSequenceFakes.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <vector>

// Random sequences of events over the fakes, as a nervous operator, a slow worker, design mode,
// the settings window and restarts of the program would bring them, checked after every event
// for what the audience and the files must agree on.
namespace {

// Qt's own comparison of two empty lists of numbers hands memcmp a null pointer, which the
// sanitizer build stops at.
std::vector<std::vector<quint32>> Plain(const QList<QList<quint32>>& lists) {
    std::vector<std::vector<quint32>> plain;
    for (const QList<quint32>& list : lists)
        plain.emplace_back(list.begin(), list.end());
    return plain;
}

// Saves as the window does, one step behind: a save asked for is on disk only once the draw has
// made sure of it. Each save keeps the drawn lists it would write.
struct WalkSaver : WinnersOutput {
    const TumoStatus* status = nullptr;
    const DrawSequence* const* seq = nullptr;
    bool unsaved = false;
    QList<QList<quint32>> scheme;  // the drawn lists of the last save
    QList<QList<quint32>> winners; // ... of the last save with the winners file
    PendingRecord pendingFile;

    QList<QList<quint32>> Lists() const {
        QList<QList<quint32>> lists;
        for (const GradeInfo& level : status->Levels()) {
            QList<quint32> values;
            for (int i = 0; i < level.m_taken.Count(); ++i)
                values << level.m_taken.ValueAt(i);
            lists << values;
        }
        return lists;
    }
    void SaveDrawState(bool winnersText) override {
        unsaved = true;
        scheme = Lists();
        pendingFile = (*seq)->Pending();
        if (winnersText)
            winners = scheme;
    }
    bool EnsureDrawStateSaved() override {
        unsaved = false;
        return true;
    }
    void SavePendingRecord() override { pendingFile = (*seq)->Pending(); }
};

// Picks only what the saver has put on disk; remembers whether each pick broke that.
struct WalkNumbers : ScriptedNumbers {
    using ScriptedNumbers::ScriptedNumbers;
    const WalkSaver* saver = nullptr;
    int picksUnsaved = 0;
    QList<quint32> picks;
    LoNuInfo DrawRandomNumber() override {
        if (saver->unsaved)
            ++picksUnsaved;
        LoNuInfo picked = ScriptedNumbers::DrawRandomNumber();
        if (picked.IsValid())
            picks << quint32(picked.m_nIndex);
        return picked;
    }
};

// What the audience saw of each number: the positions stopped for it since it was picked, and
// whether all of them stood at once before the symbols rolled.
struct Audience : DrawRecorder {
    int positions = 3;
    quint32 current = 0;
    bool picked = false;
    std::set<int> standing;
    bool shownWhole = true;

    void StopPosition(int position, int slot, int frame) override {
        DrawRecorder::StopPosition(position, slot, frame);
        standing.insert(position);
        if (int(standing.size()) == positions)
            shownWhole = true;
    }
    void Roll(int target, int mode) override {
        DrawRecorder::Roll(target, mode);
        standing.clear();
    }
    void Picked() {
        standing.clear();
        shownWhole = false;
    }
};

struct Walk {
    TumoStatus status;
    Audience rec;
    ModalPrompter prompter;
    WalkSaver saver;
    std::unique_ptr<WalkNumbers> numbers;
    std::unique_ptr<DrawSequence> seq;
    DrawSequence* seqPtr = nullptr;
    QRandomGenerator rng;
    bool lastLandingCancelled = false;

    explicit Walk(quint32 seed) : rng(seed) {
        numbers = std::make_unique<WalkNumbers>(status);
        numbers->saver = &saver;
        const int pool = 40;
        numbers->Fill(1, pool);
        status.m_nuBase.m_nCount = pool;
        status.m_nuBase.m_nDigits = 2;
        rec.positions = 2;
        status.AddLevel(GradeInfo());
        for (int i = 1; i <= 3; ++i) {
            GradeInfo level;
            level.m_base.m_strName = QStringLiteral("Level %1").arg(i);
            level.m_base.m_nQuantity = int(rng.bounded(2, 7));
            level.m_base.m_nPerScreen = int(rng.bounded(1, 4));
            level.m_base.m_bPauseWhenDone = rng.bounded(3) == 0 ? 1 : 0;
            level.m_takeStyle.m_nStopMode = int(rng.bounded(3));
            level.m_takeStyle.m_nDirection = int(rng.bounded(2));
            level.m_notify.m_bEnable = 1;
            status.AddLevel(level);
        }
        status.RecomputeDefaultGradeTotal();
        status.m_options.m_bAutoOutput = 1;
        status.m_options.m_bAllowDelete = 1;
        saver.status = &status;
        saver.seq = &seqPtr;
        StartProgram({});
    }

    void StartProgram(const PendingRecord& pending) {
        DrawPorts ports{&rec, &rec, &rec, &rec, &rec, &saver, &rec, &rec, numbers.get(), &prompter};
        seq = std::make_unique<DrawSequence>(status, ports);
        seqPtr = seq.get();
        seq->ResumePending(pending);
        seq->ChooseLevel();
        seq->Start(rec.symbolSet);
        seq->HideSurplusSlots(); // as the window sets up its screen
        rec.landings.clear();
        rec.Roll(0, 1);
        seq->OnSymbolsReady();
    }

    void AnswerLatestLanding() {
        if (rec.landings.isEmpty())
            return;
        const int token = rec.landings.last();
        rec.landings.clear();
        rec.log.clear();
        const bool boardAwaited = seq->State() == DrawState::Landing && seq->IsScreenDone();
        seq->OnSymbolsLanded(token);
        if (boardAwaited && !lastLandingCancelled) {
            EXPECT_FALSE(rec.Only("board").isEmpty()) << "a landing without its board";
        }
    }

    void Step() {
        const qsizetype picksBefore = numbers->picks.size();
        const quint32 kind = rng.bounded(12);
        if (qEnvironmentVariableIsSet("TUMO_WALK_TRACE"))
            std::cout << kind << " in " << DrawSequence::StateName(seq->State()) << " level "
                      << status.CurGradeIndex() << " drawn " << seq->CurGrade()->m_taken.Count()
                      << "/" << seq->CurGrade()->m_base.m_nQuantity << std::endl;
        switch (kind) {
        case 0:
        case 1:
        case 2:
            seq->OnDraw();
            break;
        case 3:
            // A double tap of the shared key before the result rests.
            seq->OnDraw();
            seq->OnDraw();
            break;
        case 4:
            seq->OnRestart();
            break;
        case 5:
        case 6:
            AnswerLatestLanding();
            break;
        case 7:
            seq->OnDeleteWinning();
            if (seq->IsInfoTipOpen()) {
                lastLandingCancelled = true;
                const QString ticked = rng.bounded(2) ? QStringLiteral("0") : QString();
                seq->OnInfoTipResult(ticked, rng.bounded(3) == 0 ? 0 : int(rec.checkList.size()));
            }
            break;
        case 8: {
            // Design mode, another level chosen there, back.
            lastLandingCancelled = true;
            seq->StopTimers();
            seq->SetDesignMode(true);
            const int level = int(rng.bounded(quint32(status.LevelCount())));
            seq->ApplyGrade(&status.Level(level), seq->CurGrade());
            seq->OnSymbolsReady();
            seq->SetDesignMode(false);
            GradeInfo* previous = seq->CurGrade();
            seq->ApplyGrade(seq->ChooseLevel(), previous);
            seq->StartFreshScreen();
            seq->HideSurplusSlots();
            break;
        }
        case 9:
            // The settings window, opened and closed.
            lastLandingCancelled = true;
            seq->StopTimers();
            seq->ApplyGrade(seq->ChooseLevel(), nullptr);
            seq->StartFreshScreen();
            seq->HideSurplusSlots();
            break;
        case 10: {
            // A crash: the next run reads what the files hold. A result caught coming to rest
            // stands again, before anything rolls or the level moves on.
            lastLandingCancelled = true;
            const bool resting = ResultComingToRest();
            const int level = status.CurGradeIndex();
            StartProgram(saver.pendingFile);
            if (resting) {
                EXPECT_EQ(seq->State(), DrawState::Landing)
                    << "a crash lost a result coming to rest";
                EXPECT_EQ(status.CurGradeIndex(), level);
                EXPECT_EQ(int(rec.standing.size()), rec.positions);
            }
            break;
        }
        default:
            seq->OnSymbolsReady();
            break;
        }
        if (numbers->picks.size() > picksBefore)
            lastLandingCancelled = false;
        if (ResultComingToRest()) {
            const std::optional<PendingLanding>& landing = saver.pendingFile.landing;
            EXPECT_TRUE(landing && landing->index == qint32(rec.current) &&
                        landing->level == status.CurGradeIndex())
                << "a recorded step not yet landed is not in the pending record";
        }
        if (!seq->IsInfoTipOpen() && seq->State() != DrawState::Waiting &&
            seq->State() != DrawState::Landing)
            CheckFiles();
    }

    // Numbers of a recorded step stand whole and wait to come to rest.
    bool ResultComingToRest() const {
        return seq->State() == DrawState::Landing && rec.picked && rec.shownWhole;
    }

    // The winners file lists what the scheme holds, but for a number not yet shown whole.
    void CheckFiles() {
        QList<QList<quint32>> expected = saver.scheme;
        if (const std::optional<PendingNumber> pending = saver.pendingFile.reveal) {
            ASSERT_LT(pending->level, expected.size());
            ASSERT_FALSE(expected[pending->level].isEmpty());
            EXPECT_EQ(expected[pending->level].last(), quint32(pending->index));
            expected[pending->level].removeLast();
        }
        QList<QList<quint32>> winners = saver.winners;
        if (winners.isEmpty())
            winners.resize(expected.size()); // no winners file yet: nobody listed
        EXPECT_EQ(Plain(winners), Plain(expected)) << "the winners file and the scheme disagree";
    }

    void CheckDraw() {
        std::set<quint32> seen;
        for (int i = 0; i < status.LevelCount(); ++i) {
            const GradeInfo& level = status.Level(i);
            if (i > 0) {
                EXPECT_LE(level.m_taken.Count(), level.m_base.m_nQuantity) << "level " << i;
            }
            for (int k = 0; k < level.m_taken.Count(); ++k)
                EXPECT_TRUE(seen.insert(level.m_taken.ValueAt(k)).second) << "a number twice";
        }
        EXPECT_EQ(numbers->picksUnsaved, 0) << "a pick before the last step was on disk";
    }
};

// The audience must have seen the last number whole before the next is picked.
struct WatchedNumbers : WalkNumbers {
    using WalkNumbers::WalkNumbers;
    Audience* audience = nullptr;
    const TumoStatus* watched = nullptr;
    int unseen = 0;
    LoNuInfo DrawRandomNumber() override {
        if (audience->picked && !audience->shownWhole && watched->IsNumberTaken(audience->current))
            ++unseen;
        LoNuInfo picked = WalkNumbers::DrawRandomNumber();
        if (picked.IsValid()) {
            audience->picked = true;
            audience->current = quint32(picked.m_nIndex);
            audience->Picked();
        }
        return picked;
    }
};

// Counts the moves the table refused, as the draw logs them, while it lives.
int g_refusedMoves = 0;
QtMessageHandler g_previousHandler = nullptr;

void CountRefusedMoves(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("the draw has no move")))
        ++g_refusedMoves;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

struct RefusedMoves {
    RefusedMoves() {
        g_refusedMoves = 0;
        g_previousHandler = qInstallMessageHandler(CountRefusedMoves);
    }
    ~RefusedMoves() { qInstallMessageHandler(g_previousHandler); }
};

} // namespace

TEST(DrawSequenceWalk, RandomEventsKeepWhatTheAudienceSawAndTheFilesInStep) {
    const RefusedMoves refused;
    // TUMO_WALK_SEED repeats a run that failed.
    const QByteArray given = qgetenv("TUMO_WALK_SEED");
    const quint32 base =
        given.isEmpty() ? quint32(QRandomGenerator::global()->generate()) : given.toUInt();
    std::cout << "draw walk seed " << base << " (runs seeds base to base + 59)" << std::endl;
    for (quint32 run = 0; run < 60; ++run) {
        const quint32 seed = base + run;
        Walk walk(seed);
        auto watched = std::make_unique<WatchedNumbers>(walk.status);
        watched->Fill(1, 40);
        watched->saver = &walk.saver;
        watched->audience = &walk.rec;
        watched->watched = &walk.status;
        WatchedNumbers* numbers = watched.get();
        walk.numbers = std::move(watched);
        walk.StartProgram({});
        for (int step = 0; step < 150; ++step) {
            walk.Step();
            walk.CheckDraw();
            ASSERT_EQ(numbers->unseen, 0)
                << "seed " << seed << " step " << step << ": a winner never shown whole";
            ASSERT_EQ(g_refusedMoves, 0)
                << "seed " << seed << " step " << step << ": a move the table lacks";
            if (::testing::Test::HasFailure()) {
                FAIL() << "seed " << seed << " step " << step << " state "
                       << DrawSequence::StateName(walk.seq->State());
            }
        }
    }
}
