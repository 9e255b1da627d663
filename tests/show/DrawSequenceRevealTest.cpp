#include "DrawSequenceFakes.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

// A number revealed one character per press goes on with the same number after the settings
// window, design mode or a restart of the program, its revealed characters standing again; a
// step recorded while its numbers came to rest is shown landed, with its board, before anything
// else happens.
namespace {

enum class Break { Settings, Design, Restart, Quit, DeleteThenRestart };

struct RevealRow {
    const char* name;
    Break by;
    int direction;
    int perScreen = 1;
    int quantity = 2; // of level 1, one drawn before
};

struct RevealFixture : DrawFixture {
    explicit RevealFixture(int direction, int style = LotteryTakeStyle::StopCharacter)
        : DrawFixture(100, 3, {2, 2}) {
        for (int i : {1, 2}) {
            Level(i).m_takeStyle.m_nStopMode = style;
            Level(i).m_takeStyle.m_nDirection = direction;
        }
        status.m_options.m_bAutoOutput = 1;
        numbers->script = {96, 85}; // "97", then "86"
    }

    void Interrupt(Break by) {
        switch (by) {
        case Break::Settings:
            seq->StopTimers();
            seq->ApplyGrade(seq->ChooseLevel(), nullptr);
            seq->StartFreshScreen();
            // The window lays the symbols out again, which shows every slot.
            rec.Layout();
            seq->HideSurplusSlots();
            seq->OnSymbolsReady();
            break;
        case Break::Design: {
            seq->StopTimers();
            seq->SetDesignMode(true);
            seq->ApplyGrade(&Level(2), seq->CurGrade());
            seq->OnSymbolsReady();
            seq->SetDesignMode(false);
            GradeInfo* previous = seq->CurGrade();
            seq->ApplyGrade(seq->ChooseLevel(), previous);
            seq->StartFreshScreen();
            seq->HideSurplusSlots();
            seq->OnSymbolsReady();
            break;
        }
        case Break::Quit:
        case Break::DeleteThenRestart:
        case Break::Restart:
            if (by == Break::Quit)
                seq->StopTimers();
            if (by == Break::DeleteThenRestart) {
                seq->OnDeleteWinning();
                EXPECT_TRUE(seq->IsInfoTipOpen());
            }
            Begin(PendingNumberFile::Decode(PendingNumberFile::Encode(seq->Pending())));
            break;
        }
    }

    // A start of the program, the last show's record of what was not seen whole in `pending`.
    void Begin(const PendingRecord& pending, std::optional<QChar> startupSymbol = std::nullopt) {
        seq.reset();
        DrawPorts ports{&rec, &rec, &rec, &rec, &rec, &rec, &rec, &rec, numbers.get(), &prompter};
        seq = std::make_unique<DrawSequence>(status, ports);
        seq->ResumePending(pending);
        seq->ChooseLevel();
        seq->Start(rec.symbolSet);
        seq->HideSurplusSlots(); // as the window sets up its screen
        if (startupSymbol)
            seq->ShowStartupSymbol(*startupSymbol);
        seq->OnSymbolsReady();
    }
};

// gtest lists a row by its name, not its bytes.
void PrintTo(const RevealRow& row, std::ostream* out) {
    *out << row.name;
}

class Reveal : public ::testing::TestWithParam<RevealRow> {};

const RevealRow kRevealRows[] = {
    {"AfterTheSettingsWindow", Break::Settings, 0},
    {"AfterDesignModeOnAnotherLevel", Break::Design, 0},
    {"AfterARestartOfTheProgram", Break::Restart, 0},
    {"AfterARestartLeftToRight", Break::Restart, 1},
    // The number stands where its screen put it, not where the winners left after it would.
    {"AfterARestartOnAShortLevel", Break::Restart, 0, 3, 3},
    {"AfterTheSettingsWindowOnAShortLevel", Break::Settings, 0, 3, 3},
    {"AfterDesignModeOnAShortLevel", Break::Design, 0, 5, 2},
};

INSTANTIATE_TEST_SUITE_P(GoesOn, Reveal, ::testing::ValuesIn(kRevealRows),
                         [](const ::testing::TestParamInfo<RevealRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

TEST_P(Reveal, TheSameNumberIsShownWholeBeforeAnotherIsDrawn) {
    const RevealRow& row = GetParam();
    RevealFixture f(row.direction);
    f.Level(1).m_base.m_nPerScreen = row.perScreen;
    f.Level(1).m_base.m_nQuantity = row.quantity;
    f.Level(1).m_taken.Add(50); // one winner drawn before
    f.status.RecomputeDefaultGradeTotal();
    f.Begin({});
    f.seq->OnDraw();
    f.Land();
    ASSERT_EQ(f.seq->PendingPositions(), 2);
    const QStringList firstStop = f.rec.Only("stop");
    ASSERT_EQ(firstStop.size(), 1);
    f.rec.log.clear();

    f.Interrupt(row.by);
    EXPECT_EQ(f.seq->State(), DrawState::Stopping);
    EXPECT_EQ(f.seq->CurGrade(), &f.Level(1)) << "the show stays on the number's level";
    // The revealed character stands again: the same position and frame.
    ASSERT_FALSE(f.rec.Only("stop").isEmpty());
    EXPECT_EQ(f.rec.Only("stop").last(), firstStop.first());
    EXPECT_TRUE(f.rec.Only("winners").isEmpty());

    for (int press = 0; press < 2; ++press) {
        f.seq->OnDraw();
        f.Land();
    }
    EXPECT_EQ(f.Level(1).m_taken.Count(), 2);
    EXPECT_EQ(f.Level(1).m_taken.ValueAt(1), 96u);
    EXPECT_EQ(f.Level(2).m_taken.Count(), 0);
    EXPECT_EQ(f.rec.Only("winners").size(), 1);
    EXPECT_EQ(f.seq->Pending(), PendingRecord());
    EXPECT_EQ(f.seq->State(), row.quantity == 2 ? DrawState::LevelComplete : DrawState::ScreenDone);
}

// The record names a number its level no longer ends with (taken back, cleared): nothing is
// resumed, nothing is drawn in its place, and the show starts rolling.
TEST(RevealRecord, ARecordThatNoLongerMatchesIsDropped) {
    RevealFixture f(0);
    f.Level(1).m_taken.Add(7);
    f.Begin({PendingNumber{1, 8, 1, 3}, PendingLanding{1, 8, 1, 1, 0}});
    EXPECT_EQ(f.seq->Pending(), PendingRecord());
    EXPECT_EQ(f.seq->State(), DrawState::Rolling);
    EXPECT_TRUE(f.rec.Only("stop").isEmpty());

    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("Level=1\nIndex=2\nRemaining=3\nPositions=3\n"),
          QByteArray("Level=1\nIndex=2\nRemaining=1\n"), QByteArray("garbage"),
          QByteArray("LandingLevel=1\nLandingIndex=2\nLandingShown=2\nLandingStep=3\n"
                     "LandingFirstSlot=0\n"),
          QByteArray("LandingLevel=1\nLandingIndex=2\nLandingShown=1\nLandingStep=1\n"
                     "LandingFirstSlot=-1\n"),
          QByteArray("LandingLevel=1\nLandingIndex=2\nLandingShown=1\nLandingStep=1\n")})
        EXPECT_EQ(PendingNumberFile::Decode(bytes), PendingRecord()) << bytes.constData();
    const PendingRecord record{PendingNumber{2, 40, 1, 3}, PendingLanding{1, 7, 3, 2, 1}};
    EXPECT_EQ(PendingNumberFile::Decode(PendingNumberFile::Encode(record)), record);
    EXPECT_TRUE(PendingNumberFile::Encode({}).isEmpty());
    // A file written before landings were kept holds a reveal alone, and still reads.
    const QByteArray before("[Pending]\r\nLevel=2\r\nIndex=40\r\nRemaining=1\r\nPositions=3\r\n");
    EXPECT_EQ(PendingNumberFile::Decode(before), PendingRecord{record.reveal});
    EXPECT_EQ(PendingNumberFile::Encode(PendingRecord{record.reveal}), before);
}

// The start-up character does not cover a number being revealed.
TEST(RevealRecord, TheStartupSymbolGivesWayToANumberBeingRevealed) {
    RevealFixture f(0);
    f.Level(1).m_taken.Add(96);
    f.Begin({PendingNumber{1, 96, 1, 3}}, QLatin1Char('0'));
    EXPECT_TRUE(f.rec.Only("setall").isEmpty());
    EXPECT_EQ(f.rec.Only("stop").size(), 2);
    EXPECT_EQ(f.seq->State(), DrawState::Stopping);
}

namespace {

struct UnseenRow {
    const char* name;
    int style;
    int perScreen;
    int quantity; // of level 1
    bool pause;
    int landedBefore; // presses whose result came to rest before the one broken off
    Break by;
    DrawState rests;    // once the step shown again comes to rest
    const char* hidden; // the slots hidden on the screen shown again
};

// gtest lists a row by its name, not its bytes.
void PrintTo(const UnseenRow& row, std::ostream* out) {
    *out << row.name;
}

class UnseenLanding : public ::testing::TestWithParam<UnseenRow> {};

const UnseenRow kUnseenRows[] = {
    {"StyleZeroCrash", 0, 1, 2, false, 0, Break::Restart, DrawState::ScreenDone, ""},
    {"StyleZeroSecondOfThreeOnAScreen", 0, 3, 5, false, 1, Break::Restart, DrawState::ScreenOpen,
     ""},
    {"StyleZeroQuitFinishesTheScreen", 0, 2, 5, false, 1, Break::Quit, DrawState::ScreenDone, ""},
    {"StyleTwoCompletesItsLevel", 2, 2, 2, false, 0, Break::Restart, DrawState::LevelComplete, ""},
    {"StyleTwoShortLastScreen", 2, 4, 6, false, 1, Break::Restart, DrawState::LevelComplete, "0 3"},
    {"StyleTwoPausesItsLevel", 2, 2, 2, true, 0, Break::Quit, DrawState::LevelPaused, ""},
    {"StyleOneLastCharacter", 1, 1, 2, false, 2, Break::Restart, DrawState::ScreenDone, ""},
    {"TheSettingsWindow", 2, 2, 4, false, 0, Break::Settings, DrawState::ScreenDone, ""},
    {"DesignModeOnAnotherLevel", 0, 1, 2, false, 0, Break::Design, DrawState::ScreenDone, ""},
    {"TheCheckListOpenAtTheCrash", 0, 1, 2, false, 0, Break::DeleteThenRestart,
     DrawState::ScreenDone, ""},
    // Fewer winners left after the step than the screen holds: its numbers still stand on it all.
    {"StyleZeroFillsTheFirstOfTwoScreens", 0, 4, 6, false, 3, Break::Restart, DrawState::ScreenDone,
     ""},
    {"StyleTwoFirstOfTwoScreens", 2, 4, 6, false, 0, Break::Restart, DrawState::ScreenDone, ""},
    {"StyleTwoFirstOfTwoScreensSettings", 2, 4, 6, false, 0, Break::Settings, DrawState::ScreenDone,
     ""},
    {"StyleZeroFirstOfTwoScreensDesignMode", 0, 4, 6, false, 3, Break::Design,
     DrawState::ScreenDone, ""},
    {"StyleZeroThirdOfFourOpen", 0, 4, 6, false, 2, Break::Restart, DrawState::ScreenOpen, ""},
    {"StyleOneFirstOfAShortLevel", 1, 3, 2, false, 2, Break::Restart, DrawState::ScreenDone, "2"},
    {"StyleOneFirstOfAShortLevelSettings", 1, 3, 2, false, 2, Break::Settings,
     DrawState::ScreenDone, "2"},
    // A short last screen stays centred on every path.
    {"StyleTwoShortLastScreenSettings", 2, 4, 6, false, 1, Break::Settings,
     DrawState::LevelComplete, "0 3"},
    {"StyleZeroShortLastScreenDesignMode", 0, 4, 6, false, 5, Break::Design,
     DrawState::LevelComplete, "0 3"},
    {"StyleZeroShortLastScreenQuit", 0, 5, 7, false, 6, Break::Quit, DrawState::LevelComplete,
     "0 3 4"},
};

// The slots hidden since the symbols were last laid out (a layout shows every slot), ascending.
QStringList HiddenSlots(const QStringList& log) {
    std::set<int> hidden;
    for (const QString& line : log.mid(log.lastIndexOf(QStringLiteral("layout")) + 1))
        if (line.startsWith(QStringLiteral("hide ")))
            hidden.insert(line.mid(5).toInt());
    QStringList out;
    for (const int slot : hidden)
        out << QString::number(slot);
    return out;
}

INSTANTIATE_TEST_SUITE_P(ShownLanded, UnseenLanding, ::testing::ValuesIn(kUnseenRows),
                         [](const ::testing::TestParamInfo<UnseenRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

TEST_P(UnseenLanding, TheStepStandsAndRestsWithItsBoardBeforeAnythingElse) {
    const UnseenRow& row = GetParam();
    RevealFixture f(0, row.style);
    f.Level(1).m_base.m_nPerScreen = row.perScreen;
    f.Level(1).m_base.m_nQuantity = row.quantity;
    f.Level(1).m_base.m_bPauseWhenDone = row.pause ? 1 : 0;
    f.status.m_options.m_bAllowDelete = 1;
    f.status.RecomputeDefaultGradeTotal();
    f.Begin({});
    for (int press = 0; press <= row.landedBefore; ++press) {
        if (press > 0)
            f.Land();
        if (DrawMoves::IsFinished(f.seq->State()))
            f.seq->OnRestart();
        f.rec.log.clear();
        f.seq->OnDraw();
    }
    ASSERT_EQ(f.seq->State(), DrawState::Landing);
    const PendingRecord recorded = f.seq->Pending();
    ASSERT_TRUE(recorded.landing.has_value()) << "a result coming to rest is kept";
    const int drawn = f.Level(1).m_taken.Count();
    const QStringList stepStops = f.rec.Only("stop");
    f.rec.log.clear();
    f.rec.landings.clear();

    f.Interrupt(row.by);
    EXPECT_EQ(f.seq->State(), DrawState::Landing);
    EXPECT_EQ(f.seq->CurGrade(), &f.Level(1)) << "the level does not move on";
    EXPECT_EQ(f.Level(1).m_taken.Count(), drawn) << "nothing more is drawn";
    // Every symbol the step stopped stands again on its frame, and nothing rolls it away.
    const qsizetype lastRoll = f.rec.log.lastIndexOf(QRegularExpression("^roll "));
    const QStringList after = f.rec.log.mid(lastRoll + 1);
    for (const QString& stop : stepStops)
        EXPECT_TRUE(after.contains(stop)) << stop.toStdString();
    // On visible slots: those of the screen as it started, a short last one centred.
    const QStringList hidden = HiddenSlots(f.rec.log);
    EXPECT_EQ(hidden.join(' ').toStdString(), row.hidden);
    for (const QString& stop : f.rec.Only("stop")) // "stop p0 s2 f5" stops a symbol of slot 2
        EXPECT_FALSE(hidden.contains(stop.section(' ', 2, 2).mid(1))) << stop.toStdString();
    const QRegularExpression board("^board \\d");
    EXPECT_TRUE(f.rec.log.filter(board).isEmpty()) << "the board waits for the landing";

    f.Land();
    EXPECT_EQ(f.seq->State(), row.rests);
    // The board comes as the step's own would have: on a finished screen.
    EXPECT_EQ(f.rec.log.filter(board).isEmpty(), !DrawMoves::IsFinished(row.rests));
    EXPECT_EQ(f.seq->Pending(), PendingRecord()) << "seen, the record goes";
}
