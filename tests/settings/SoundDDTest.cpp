#include "settings/SoundDD.h"
#include "base/AppPaths.h"
#include "common/RecordingPrompter.h"
#include "media/FakeSoundDevice.h"
#include "model/LottrySound.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class SoundDDTest : public ::testing::Test {
protected:
    SoundDDTest() {
        SetAppFolder("/opt/tumo");
        world.lengths = {{"/opt/tumo/defBKSound.wav", 2000},
                         {"/opt/tumo/defStopSound.wav", 800},
                         {"/music/roll.mp3", 2000},
                         {"/music/bb.wav", 500}};
    }
    ~SoundDDTest() override { SetAppFolder(saved); }

    std::unique_ptr<SoundDD> Open() {
        return std::make_unique<SoundDD>(&sound, nullptr, &prompter, FakeFactory(world, devices));
    }
    // The dialog's 100 ms timer, with the clock at `ms`.
    void TickAt(SoundDD& dlg, qint64 ms) {
        world.clock.now = ms;
        dlg.OnTimerTick();
    }
    // Only the devices the dialog still holds: it lets go of those it read a file with.
    int Playing() const {
        int playing = 0;
        for (FakeSoundDevice* d : devices)
            playing += world.alive.contains(d) && d->IsPlaying() ? 1 : 0;
        return playing;
    }
    bool AnyPlaying() const { return Playing() > 0; }

    QString saved = g_strAppFolder;
    LottrySound sound;
    RecordingPrompter prompter;
    FakeSoundWorld world;
    QList<FakeSoundDevice*> devices;
};

TEST_F(SoundDDTest, BulletinSoundPathDecidesHowAllThreeAreShown) {
    QString shown[3];
    SoundDD::ShownPaths(sound, shown);
    EXPECT_EQ(shown[SoundDD::Rolling], "/opt/tumo/defBKSound.wav");
    EXPECT_EQ(shown[SoundDD::Winning], "/opt/tumo/defStopSound.wav");
    EXPECT_EQ(shown[SoundDD::Bulletin], "/opt/tumo/defBBSound.wav");

    sound.m_strBBSound = "/music/bb.wav";
    SoundDD::ShownPaths(sound, shown);
    EXPECT_EQ(shown[SoundDD::Rolling], "defBKSound.wav");
    EXPECT_EQ(shown[SoundDD::Bulletin], "/music/bb.wav");

    auto dlg = Open();
    EXPECT_EQ(dlg->FileEdit(SoundDD::Rolling)->text(), "defBKSound.wav");
    EXPECT_TRUE(dlg->LoopCheck(SoundDD::Rolling)->isChecked());
    EXPECT_FALSE(dlg->LoopCheck(SoundDD::Bulletin)->isChecked());
    EXPECT_TRUE(dlg->IsTimerRunning());
}

TEST_F(SoundDDTest, LoopedTestRepeatsUntilTheNextTest) {
    auto dlg = Open();
    dlg->FileEdit(SoundDD::Rolling)->setText("/music/roll.mp3");
    dlg->OnTest(SoundDD::Rolling);
    EXPECT_EQ(dlg->TestPlayer().m_strFile, "/music/roll.mp3");
    for (qint64 t = 100; t <= 7000; t += 100)
        TickAt(*dlg, t);
    EXPECT_TRUE(AnyPlaying());

    // Another test stops the first: only one sound at a time.
    dlg->OnTest(SoundDD::Winning);
    EXPECT_EQ(dlg->TestPlayer().m_strFile, "/opt/tumo/defStopSound.wav");
    EXPECT_EQ(Playing(), 1);
    // Without its loop check the winning-number sound plays once.
    for (qint64 t = 7100; t <= 10000; t += 100)
        TickAt(*dlg, t);
    EXPECT_FALSE(AnyPlaying());
}

TEST_F(SoundDDTest, LoopCheckTurnedOffLetsTheSoundEnd) {
    auto dlg = Open();
    dlg->OnTest(SoundDD::Rolling); // the bare default name plays from the program folder
    EXPECT_EQ(dlg->TestPlayer().m_strFile, "/opt/tumo/defBKSound.wav");
    TickAt(*dlg, 1000);
    dlg->LoopCheck(SoundDD::Rolling)->click(); // off
    EXPECT_EQ(sound.m_bLoopBack, 0);
    for (qint64 t = 1100; t <= 5000; t += 100)
        TickAt(*dlg, t);
    EXPECT_FALSE(AnyPlaying());
}

TEST_F(SoundDDTest, OkWritesTheFilesAndFlagsAndSilencesTheTest) {
    auto dlg = Open();
    prompter.chosenFiles = {"/music/bb.wav"};
    dlg->OnBrowse(SoundDD::Bulletin);
    EXPECT_EQ(dlg->FileEdit(SoundDD::Bulletin)->text(), "/music/bb.wav");
    dlg->LoopCheck(SoundDD::Bulletin)->setChecked(true);
    dlg->OnTest(SoundDD::Rolling);
    ASSERT_TRUE(AnyPlaying());
    dlg->accept();
    EXPECT_FALSE(AnyPlaying());
    EXPECT_EQ(sound.m_strBBSound, "/music/bb.wav");
    EXPECT_EQ(sound.m_bLoopBB, 1);
    EXPECT_EQ(sound.m_strBackSound, "/opt/tumo/defBKSound.wav");

    auto again = Open();
    again->OnTest(SoundDD::Winning);
    ASSERT_TRUE(AnyPlaying());
    again->close(); // the close box
    EXPECT_FALSE(AnyPlaying());
    EXPECT_FALSE(again->IsTimerRunning());
    EXPECT_EQ(again->result(), QDialog::Rejected);
}

// A test sound that cannot be played says so once, naming the file, whether the device refuses it
// at once (missing) or finds out while reading it; one that plays says nothing.
TEST_F(SoundDDTest, AnUnplayableTestSoundIsToldOnceWithItsName) {
    world.lengths.insert("/music/broken.mp3", 1000);
    world.unplayable.insert("/music/broken.mp3");
    auto dlg = Open();
    dlg->OnTest(SoundDD::Winning);
    TickAt(*dlg, 100);
    EXPECT_TRUE(prompter.messages.isEmpty());

    const struct {
        const char* file;
        bool failsLater;
    } cases[] = {{"/music/gone.wav", false}, {"/music/broken.mp3", true}};
    for (const auto& c : cases) {
        prompter.messages.clear();
        dlg->FileEdit(SoundDD::Bulletin)->setText(c.file);
        dlg->OnTest(SoundDD::Bulletin);
        TickAt(*dlg, 200);
        TickAt(*dlg, 300);
        ASSERT_EQ(prompter.messages.size(), 1) << c.file;
        EXPECT_EQ(prompter.messages.first(), SoundDD::UnplayableText(c.file));
        EXPECT_TRUE(prompter.messages.first().contains(c.file));
    }
}

} // namespace

namespace {

// A file chosen with "Browse" that cannot be played is told when it is chosen, naming it, whether
// it fails to open at once or only once it has been read; one that plays says nothing, and the
// chosen path is in the box either way.
TEST_F(SoundDDTest, AChosenFileThatCannotBePlayedIsToldWhenChosen) {
    world.lengths.insert("/music/broken.mp3", 1000);
    world.unplayable.insert("/music/broken.mp3");
    world.lengthKnownAfter = 150;
    const struct {
        const char* file;
        bool told;
    } cases[] = {{"/music/gone.wav", true}, {"/music/broken.mp3", true}, {"/music/bb.wav", false}};
    auto dlg = Open();
    qint64 now = 0;
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.chosenFiles = {c.file};
        dlg->OnBrowse(SoundDD::Winning);
        EXPECT_EQ(dlg->FileEdit(SoundDD::Winning)->text(), c.file);
        for (int tick = 0; tick < 3; ++tick)
            TickAt(*dlg, now += 100);
        ASSERT_EQ(prompter.messages.size(), c.told ? 1 : 0) << c.file;
        if (c.told) {
            EXPECT_EQ(prompter.messages.first(), SoundDD::UnplayableText(c.file));
        }
    }
    EXPECT_FALSE(AnyPlaying()) << "choosing a file plays nothing";
}

// OK reads the sounds chosen in the dialog however they were chosen: one that cannot be played is
// asked about, naming it, and kept when the operator says so, or left in the dialog to be changed;
// sounds that play, and an empty one (silence), close the dialog without a word.
TEST_F(SoundDDTest, OkAsksAboutASoundThatCannotBePlayedHoweverItWasChosen) {
    world.lengths.insert("/music/broken.mp3", 1000);
    world.unplayable.insert("/music/broken.mp3");
    const struct {
        const char* file;
        bool browsed;
        bool keep; // the answer, when asked
        bool asked;
        bool accepted;
    } cases[] = {
        {"/music/gone.wav", false, true, true, true},
        {"/music/gone.wav", false, false, true, false},
        {"/music/broken.mp3", false, true, true, true},
        {"/music/broken.mp3", true, false, true, false},
        {"/music/bb.wav", false, false, false, true},
        {"", false, false, false, true},
        // The level's own sound, missing here, was not chosen now: not asked about.
        {"/opt/tumo/defBBSound.wav", false, false, false, true},
    };
    for (const auto& c : cases) {
        const QString file = QString::fromLatin1(c.file);
        sound = LottrySound();
        auto dlg = Open();
        if (c.browsed) {
            prompter.chosenFiles = {file};
            dlg->OnBrowse(SoundDD::Bulletin);
        } else {
            dlg->FileEdit(SoundDD::Bulletin)->setText(file);
        }
        prompter.questions.clear();
        prompter.answers = {c.keep};
        dlg->accept();
        ASSERT_EQ(prompter.questions.size(), c.asked ? 1 : 0) << c.file;
        if (c.asked) {
            EXPECT_EQ(prompter.questions.first(), SoundDD::KeepUnplayableQuestion({file}));
            EXPECT_TRUE(prompter.questions.first().contains(file));
        }
        EXPECT_EQ(dlg->result(), c.accepted ? QDialog::Accepted : QDialog::Rejected) << c.file;
        EXPECT_EQ(sound.m_strBBSound, file) << "the working copy holds what OK read";
        EXPECT_EQ(dlg->FileEdit(SoundDD::Bulletin)->text(), file);
    }
}

} // namespace
