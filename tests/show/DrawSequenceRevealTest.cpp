#include "DrawSequenceFakes.h"

#include <gtest/gtest.h>

// A number revealed one character per press goes on with the same number after the settings
// window, design mode or a restart of the program, its revealed characters standing again.
namespace {

enum class Break { Settings, Design, Restart };

struct RevealRow {
    const char* name;
    Break by;
    int direction;
};

struct RevealFixture : DrawFixture {
    RevealFixture(int direction) : DrawFixture(100, 3, {2, 2}) {
        for (int i : {1, 2}) {
            Level(i).m_takeStyle.m_nStopMode = LotteryTakeStyle::StopCharacter;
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
            seq->OnSymbolsReady();
            break;
        }
        case Break::Restart: {
            Begin(PendingNumberFile::Decode(PendingNumberFile::Encode(seq->Pending())));
            break;
        }
        }
    }

    // A start of the program, the last show's record of a number being revealed in `pending`.
    void Begin(const std::optional<PendingNumber>& pending,
               std::optional<QChar> startupSymbol = std::nullopt) {
        seq.reset();
        DrawPorts ports{&rec, &rec, &rec, &rec, &rec, &rec, &rec, &rec, numbers.get(), &prompter};
        seq = std::make_unique<DrawSequence>(status, ports);
        seq->ResumePending(pending);
        seq->ChooseLevel();
        seq->Start(rec.symbolSet);
        if (startupSymbol)
            seq->ShowStartupSymbol(*startupSymbol);
        seq->OnSymbolsReady();
    }
};

void PrintTo(const RevealRow& row, std::ostream* out) {
    *out << row.name;
}

class Reveal : public ::testing::TestWithParam<RevealRow> {};

const RevealRow kRevealRows[] = {
    {"AfterTheSettingsWindow", Break::Settings, 0},
    {"AfterDesignModeOnAnotherLevel", Break::Design, 0},
    {"AfterARestartOfTheProgram", Break::Restart, 0},
    {"AfterARestartLeftToRight", Break::Restart, 1},
};

INSTANTIATE_TEST_SUITE_P(GoesOn, Reveal, ::testing::ValuesIn(kRevealRows),
                         [](const ::testing::TestParamInfo<RevealRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

TEST_P(Reveal, TheSameNumberIsShownWholeBeforeAnotherIsDrawn) {
    const RevealRow& row = GetParam();
    RevealFixture f(row.direction);
    f.Level(1).m_taken.Add(50); // one winner of two drawn before: this number completes it
    f.Begin(std::nullopt);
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
    EXPECT_FALSE(f.seq->Pending().has_value());
    EXPECT_EQ(f.seq->State(), DrawState::LevelComplete);
}

// The record names a number its level no longer ends with (taken back, cleared): nothing is
// resumed, nothing is drawn in its place, and the show starts rolling.
TEST(RevealRecord, ARecordThatNoLongerMatchesIsDropped) {
    RevealFixture f(0);
    f.Level(1).m_taken.Add(7);
    f.Begin(PendingNumber{1, 8, 1, 3});
    EXPECT_FALSE(f.seq->Pending().has_value());
    EXPECT_EQ(f.seq->State(), DrawState::Rolling);
    EXPECT_TRUE(f.rec.Only("stop").isEmpty());

    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("Level=1\nIndex=2\nRemaining=3\nPositions=3\n"),
          QByteArray("Level=1\nIndex=2\nRemaining=1\n"), QByteArray("garbage")})
        EXPECT_FALSE(PendingNumberFile::Decode(bytes).has_value()) << bytes.constData();
    const PendingNumber record{2, 40, 1, 3};
    EXPECT_EQ(PendingNumberFile::Decode(PendingNumberFile::Encode(record)), record);
    EXPECT_TRUE(PendingNumberFile::Encode(std::nullopt).isEmpty());
}

// The start-up character does not cover a number being revealed.
TEST(RevealRecord, TheStartupSymbolGivesWayToANumberBeingRevealed) {
    RevealFixture f(0);
    f.Level(1).m_taken.Add(96);
    f.Begin(PendingNumber{1, 96, 1, 3}, QLatin1Char('0'));
    EXPECT_TRUE(f.rec.Only("setall").isEmpty());
    EXPECT_EQ(f.rec.Only("stop").size(), 2);
    EXPECT_EQ(f.seq->State(), DrawState::Stopping);
}
