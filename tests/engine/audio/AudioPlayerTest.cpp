// Tests of the current-player slot and of the recording player that game tests rely on.
#include "stage/audio/AudioPlayer.h"
#include "stage/audio/RecordingAudioPlayer.h"
#include "stage/audio/SilentAudioPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using stage::AudioCall;
using stage::AudioPlayer;
using stage::RecordingAudioPlayer;

namespace {

// Checks the slot that holds the current audio player, then the recording player and the volume
// limits. The slot is shared by the whole process, so this fixture empties it after each test; an
// empty slot answers with a silent player, which means callers need no null check. The recording
// player keeps each command and also tracks whether music would be playing, so both its log and
// its state are tested. The volume test runs the same values through the recording and the silent
// player.
class CurrentAudioPlayer : public ::testing::Test {
protected:
    void TearDown() override { AudioPlayer::setCurrent(nullptr); }
};

TEST_F(CurrentAudioPlayer, IsSilentUntilOneIsInstalled)
{
    // Emptying the slot first makes the result independent of tests that ran earlier in the
    // process.
    AudioPlayer::setCurrent(nullptr);
    // The cast gives null unless the object really is a silent player, so this checks the type
    // behind the interface.
    EXPECT_NE(dynamic_cast<stage::SilentAudioPlayer*>(&AudioPlayer::current()), nullptr);
    AudioPlayer::current().playMusic("sound/a.mp3", true);
    EXPECT_FALSE(AudioPlayer::current().isMusicPlaying());
}

TEST_F(CurrentAudioPlayer, ReceivesTheCommandsOfTheRunUntilReplaced)
{
    auto owned = std::make_unique<RecordingAudioPlayer>();
    // Ownership moves into the slot on the next line, so this plain pointer is the way to reach
    // the recorder afterwards.
    RecordingAudioPlayer* recorder = owned.get();
    AudioPlayer::setCurrent(std::move(owned));
    AudioPlayer::current().playEffect("sound/dirt.wav", 1.0f);
    // An assertion that ends the test here keeps the index below from reading an empty list.
    ASSERT_EQ(recorder->calls().size(), 1u);
    EXPECT_EQ(recorder->calls()[0], (AudioCall{AudioCall::Kind::PlayEffect, "sound/dirt.wav", 1.0f, false}));

    // The slot owned the recorder, so the plain pointer must not be used from here on.
    AudioPlayer::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<stage::SilentAudioPlayer*>(&AudioPlayer::current()), nullptr);
}

TEST(RecordingAudioPlayer, RecordsEveryCommandInOrderAsPlainLines)
{
    RecordingAudioPlayer p;
    p.setMusicVolume(0.5f);
    p.setEffectsVolume(0.25f);
    p.stopMusic();
    p.playMusic("sound/bckGame.mp3", true);
    p.pauseMusic();
    p.resumeMusic();
    p.playMusic("sound/bckMenu.mp3", false);
    p.preloadEffect("sound/rock.wav");
    p.playEffect("sound/rock.wav", 0.75f);
    // The lines show volumes with two decimals and the loop flag as a word, loop or once, which
    // keeps expected lists readable.
    EXPECT_EQ(p.lines(), (std::vector<std::string>{
                             "setMusicVolume 0.50",
                             "setEffectsVolume 0.25",
                             "stopMusic",
                             "playMusic sound/bckGame.mp3 loop",
                             "pauseMusic",
                             "resumeMusic",
                             "playMusic sound/bckMenu.mp3 once",
                             "preloadEffect sound/rock.wav",
                             "playEffect sound/rock.wav 0.75",
                         }));
}

TEST(RecordingAudioPlayer, ReportsTheMusicStateARealPlayerWould)
{
    RecordingAudioPlayer p;
    EXPECT_FALSE(p.isMusicPlaying());
    p.pauseMusic(); // nothing to pause: a later start is not born paused
    p.playMusic("sound/a.mp3", true);
    EXPECT_TRUE(p.isMusicPlaying());
    p.pauseMusic();
    EXPECT_FALSE(p.isMusicPlaying());
    p.resumeMusic();
    EXPECT_TRUE(p.isMusicPlaying());
    p.stopMusic();
    EXPECT_FALSE(p.isMusicPlaying());
    // Stopping also forgets the file, which is why the resume that follows has nothing to bring
    // back.
    EXPECT_EQ(p.musicFile(), "");
    p.resumeMusic(); // a stopped track does not come back
    EXPECT_FALSE(p.isMusicPlaying());
}

TEST(AudioVolumes, AreClampedToTheUnitRangeByEveryBackEnd)
{
    // The game scales a 0..100 setting by 2.56, so volumes above 1 do arrive.
    struct Case {
        float given;
        float kept;
    };
    // One value lies above the range, one below and one inside it; NaN has no place in the range
    // and counts as silence.
    constexpr Case cases[] = {{2.56f, 1.0f}, {-0.5f, 0.0f}, {0.3f, 0.3f},
                              {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        RecordingAudioPlayer rec;
        stage::SilentAudioPlayer silent;
        // The casts give both pointers the same type, which a braced list in a loop needs.
        for (AudioPlayer* p : {static_cast<AudioPlayer*>(&rec), static_cast<AudioPlayer*>(&silent)}) {
            p->setMusicVolume(c.given);
            p->setEffectsVolume(c.given);
            EXPECT_FLOAT_EQ(p->musicVolume(), c.kept) << c.given;
            EXPECT_FLOAT_EQ(p->effectsVolume(), c.kept) << c.given;
        }
    }
}

} // namespace
