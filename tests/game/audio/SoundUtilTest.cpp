// The sound front over a recording player: the key table, the profile's volumes and their
// scaling, a volume of 0 starting nothing, and the music commands.
#include "audio/SoundUtil.h"

#include "app/ScoreUtil.h"

#include "game/support/ByteBuffer.h"

#include "stage/audio/AudioPlayer.h"
#include "stage/audio/RecordingAudioPlayer.h"
#include "stage/files/FileUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using delvix::SoundUtil;

namespace {

using Lines = std::vector<std::string>;

// The tests run the real SoundUtil against a recording player installed as the current one, so an
// expected list of text lines checks the order of the calls as well as their values. The player
// slot takes ownership of the recorder, and audio_ is a borrowed pointer that must not be used
// once TearDown has replaced the player.
class SoundUtilTest : public testbytes::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        // The writable path moves to the scratch directory before the profile singleton is reset,
        // so a profile made from here on meets that directory.
        stage::FileUtils::instance().setWritablePath(dirPath());
        delvix::ScoreUtil::resetInstance();
        auto recorder = std::make_unique<stage::RecordingAudioPlayer>();
        // The raw pointer is taken before the move, because the moved-from unique_ptr is null
        // afterwards.
        audio_ = recorder.get();
        stage::AudioPlayer::setCurrent(std::move(recorder));
    }
    void TearDown() override
    {
        stage::AudioPlayer::setCurrent(nullptr);
        delvix::ScoreUtil::resetInstance();
        ScratchDir::TearDown();
    }

    // Writes straight into the profile record on a scale where 100 is full volume. This makes no
    // player call, so it adds nothing to the recorded lines.
    void setVolumes(int music, int effects)
    {
        auto& record = delvix::ScoreUtil::instance().record();
        record.musicVolume = music;
        record.effectsVolume = effects;
    }

    SoundUtil& sounds() { return SoundUtil::instance(); }

    stage::RecordingAudioPlayer* audio_ = nullptr;
};

} // namespace

TEST_F(SoundUtilTest, EveryKeyNamesItsFileAndOnlyTheExactKeyFindsIt)
{
    const struct {
        const char* key;
        const char* file;
    } cases[] = {
        {"BCK_MENU", "sound/bckMenu.mp3"},
        {"BCK_GAME", "sound/bckGame.mp3"},
        {"BCK_SHOP", "sound/bckShop.mp3"},
        {"DIRT", "sound/dirt.wav"},
        {"ROCK", "sound/rock.wav"},
        {"HOLE", "sound/hole.wav"},
        {"FOUND", "sound/found.wav"},
        {"ROBOT_MOVE", "sound/robot_move.wav"},
        {"ROBOT_DRILL", "sound/robot_drill.wav"},
        {"ROBOT_EXPLODE", "sound/robot_explode.wav"},
        {"ALARM", "sound/alarm.wav"},
        {"END_LEVEL", "sound/end_level.wav"},
        {"BONUS", "sound/bonus.wav"},
        // Case, a prefix, a longer key and an empty key find nothing.
        {"dirt", ""},
        {"DIR", ""},
        {"DIRTY", ""},
        {"BCK_", ""},
        {"", ""},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed key tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(sounds().getString(c.key), c.file) << c.key;
}

TEST_F(SoundUtilTest, AnEffectAppliesTheProfilesVolumesThenPlaysItsFileOnceAtFullGain)
{
    setVolumes(30, 50);
    sounds().play("DIRT", 1);
    // The settings are divided by 100, so 50 becomes 0.50 and 30 becomes 0.30. The effect's own
    // gain stays at 1.00, because the setting is applied through the effects volume.
    EXPECT_EQ(audio_->lines(),
              (Lines{"setEffectsVolume 0.50", "setMusicVolume 0.30", "playEffect sound/dirt.wav 1.00"}));
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.5F);
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.3F);
}

TEST_F(SoundUtilTest, TheIntegerOfPlayIsIgnored)
{
    sounds().play("BONUS", 1);
    // The lines are copied so that they outlive the clear(). Comparing two runs avoids naming the
    // default volumes, but the default effects volume has to be above 0, or back() would be called
    // on an empty list.
    const Lines once = audio_->lines();
    audio_->clear();
    sounds().play("BONUS", 0);
    EXPECT_EQ(audio_->lines(), once);
    EXPECT_EQ(once.back(), "playEffect sound/bonus.wav 1.00");
}

TEST_F(SoundUtilTest, AnUnknownKeyStillAppliesTheVolumesButPlaysNothing)
{
    setVolumes(20, 40);
    sounds().play("dirt", 1);
    sounds().playBackground("bck_game", 0);
    // Two calls with two volume lines each give four lines, with no play line between or after
    // them.
    EXPECT_EQ(audio_->lines(), (Lines{"setEffectsVolume 0.40", "setMusicVolume 0.20", "setEffectsVolume 0.40",
                                      "setMusicVolume 0.20"}));
    EXPECT_FALSE(sounds().isBackgroundPlaying());
}

TEST_F(SoundUtilTest, AnEffectsVolumeOfZeroPlaysNothingAndLeavesTheMusicVolumeAlone)
{
    setVolumes(100, 0);
    sounds().play("DIRT", 1);
    // The zero is noticed before the player is touched, so even the setMusicVolume that normally
    // goes with an effect is absent. The 1.0 read below is therefore the recorder's starting
    // value.
    EXPECT_TRUE(audio_->calls().empty());
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 1.0F);
}

TEST_F(SoundUtilTest, AMusicVolumeOfZeroStartsNoMusicAndLeavesThePlayingTrackPlaying)
{
    // The first track has to start before the music volume drops to 0, or there would be nothing
    // left playing to check. clear() forgets the recorded calls but keeps the player's state.
    sounds().playBackground("BCK_MENU", 0);
    audio_->clear();
    setVolumes(0, 100);
    sounds().playBackground("BCK_GAME", 0);
    EXPECT_TRUE(audio_->calls().empty());
    EXPECT_EQ(audio_->musicFile(), "sound/bckMenu.mp3");
    EXPECT_TRUE(sounds().isBackgroundPlaying());
}

TEST_F(SoundUtilTest, MusicLoopsForZeroAndPlaysOnceOtherwise)
{
    setVolumes(60, 10);
    // Both 1 and -3 mean "once", so the test is for zero and not for the sign. A new track
    // replaces the old one without a stopMusic line in between.
    sounds().playBackground("BCK_MENU", 0);
    sounds().playBackground("BCK_SHOP", 1);
    sounds().playBackground("BCK_GAME", -3);
    EXPECT_EQ(audio_->lines(),
              (Lines{"setEffectsVolume 0.10", "setMusicVolume 0.60", "playMusic sound/bckMenu.mp3 loop",
                     "setEffectsVolume 0.10", "setMusicVolume 0.60", "playMusic sound/bckShop.mp3 once",
                     "setEffectsVolume 0.10", "setMusicVolume 0.60", "playMusic sound/bckGame.mp3 once"}));
}

TEST_F(SoundUtilTest, PauseResumeStopAndTheQueryGoToThePlayersMusicChannel)
{
    EXPECT_FALSE(sounds().isBackgroundPlaying());
    sounds().playBackground("BCK_GAME", 0);
    EXPECT_TRUE(sounds().isBackgroundPlaying());
    sounds().pauseBackground();
    EXPECT_FALSE(sounds().isBackgroundPlaying());
    sounds().resumeBackground();
    EXPECT_TRUE(sounds().isBackgroundPlaying());
    sounds().stopBackground();
    EXPECT_FALSE(sounds().isBackgroundPlaying());
    const Lines lines = audio_->lines();
    // Stepping back three from end() needs at least three lines, so the ASSERT ends the test
    // before an invalid iterator could be formed.
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"pauseMusic", "resumeMusic", "stopMusic"}));
}

TEST_F(SoundUtilTest, TheBackgroundVolumeIsTheSettingTimesTwoPointFiveSixWithinThePlayersRange)
{
    // Any setting from 1 up scales past 1, where the player stops it.
    const struct {
        // The setting goes in as it is, and received is what the player holds after limiting it to
        // 0..1: 1 gives 2.56 and is held at 1, -4 gives -10.24 and is held at 0.
        int setting;
        float received;
    } cases[] = {{0, 0.0F}, {-4, 0.0F}, {1, 1.0F}, {39, 1.0F}, {100, 1.0F}};
    for (const auto& c : cases) {
        audio_->clear();
        sounds().setBackgroundVolume(c.setting);
        ASSERT_EQ(audio_->calls().size(), 1U) << c.setting;
        EXPECT_EQ(audio_->calls()[0].kind, stage::AudioCall::Kind::SetMusicVolume) << c.setting;
        EXPECT_FLOAT_EQ(audio_->musicVolume(), c.received) << c.setting;
    }
}

TEST_F(SoundUtilTest, ApplyingAVolumeChangeSetsBothVolumesFromTheProfile)
{
    // Unlike the play calls, a setting of 0 is passed on here, so a track that is already playing
    // can be silenced.
    const struct {
        int music;
        int effects;
        Lines lines;
    } cases[] = {
        {75, 25, {"setEffectsVolume 0.25", "setMusicVolume 0.75"}},
        {0, 100, {"setEffectsVolume 1.00", "setMusicVolume 0.00"}},
        {1, 0, {"setEffectsVolume 0.00", "setMusicVolume 0.01"}},
    };
    for (const auto& c : cases) {
        audio_->clear();
        setVolumes(c.music, c.effects);
        sounds().applyVolumeChange();
        EXPECT_EQ(audio_->lines(), c.lines) << c.music << " " << c.effects;
    }
}

TEST_F(SoundUtilTest, LoadingAndClearingLeaveThePlayerAndTheTableAsTheyWere)
{
    sounds().loadAllSounds();
    sounds().loadSound("DIRT");
    sounds().clearSound("DIRT");
    sounds().clearAllSounds();
    EXPECT_TRUE(audio_->calls().empty());
    // clearSound("DIRT") and clearAllSounds() came before this, so a played file shows that the
    // key table survived both.
    sounds().play("DIRT", 1);
    EXPECT_EQ(audio_->lines().back(), "playEffect sound/dirt.wav 1.00");
}
