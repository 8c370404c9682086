// The game scene's sounds: the mine music its set-up starts after stopping the old track, and
// the dig stroke's effect at the profile's volume.
#include "game/play/PlayFixture.h"
#include "game/scene/GameSceneFixture.h"

#include "stage/audio/AudioPlayer.h"
#include "stage/audio/RecordingAudioPlayer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// True when `part` appears in `lines` as consecutive lines.
bool containsRun(const Lines& lines, const Lines& part)
{
    return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
}

class GameMusicTest : public scenetest::GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        auto recorder = std::make_unique<stage::RecordingAudioPlayer>();
        audio_ = recorder.get();
        stage::AudioPlayer::setCurrent(std::move(recorder));
        // The front end's music is playing when the game starts.
        audio_->playMusic("sound/bckMenu.mp3", true);
        audio_->clear();
    }
    void TearDown() override
    {
        stage::AudioPlayer::setCurrent(nullptr);
        GameSceneTest::TearDown();
    }

    stage::RecordingAudioPlayer* audio_ = nullptr;
};

} // namespace

TEST_F(GameMusicTest, TheSetUpStopsTheOldMusicAndLoopsTheMineMusicAtTheProfilesVolume)
{
    profile().record().musicVolume = 40;
    profile().record().effectsVolume = 70;
    ASSERT_NE(startGame(), nullptr);

    // The background volume (40 x 2.56, limited by the player) comes first, then the stop,
    // then the start at the profile's volumes.
    EXPECT_TRUE(containsRun(audio_->lines(), {"setMusicVolume 1.00", "stopMusic", "setEffectsVolume 0.70",
                                              "setMusicVolume 0.40", "playMusic sound/bckGame.mp3 loop"}))
        << ::testing::PrintToString(audio_->lines());
    EXPECT_EQ(audio_->musicFile(), "sound/bckGame.mp3");
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.4F);
}

TEST_F(GameMusicTest, AtAMusicVolumeOfZeroTheSetUpStopsTheOldMusicAndStartsNothing)
{
    profile().record().musicVolume = 0;
    ASSERT_NE(startGame(), nullptr);

    EXPECT_TRUE(containsRun(audio_->lines(), {"setMusicVolume 0.00", "stopMusic"}))
        << ::testing::PrintToString(audio_->lines());
    for (const auto& call : audio_->calls())
        EXPECT_NE(call.kind, stage::AudioCall::Kind::PlayMusic) << call.text();
    EXPECT_FALSE(audio_->isMusicPlaying());
}

namespace {

constexpr int kX = 50;
constexpr int kY = 60;

class DigSoundTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        if (HasFatalFailure())
            return;
        // Earth on the left of a miner standing in a tunnel.
        for (int x = kX - 2; x <= kX; ++x)
            setColumn(x, kY - 1, {2, x == kX ? 13 : 2, 2});
        placeMiner(kX, kY);
        audio_->clear();
    }
};

} // namespace

TEST_F(DigSoundTest, AStrokeStartsTheDirtEffectAtTheProfilesVolumes)
{
    delvix::ScoreUtil::instance().record().effectsVolume = 60;
    delvix::ScoreUtil::instance().record().musicVolume = 20;
    game_->startDig(kX - 1, kY, 1, 1.0F);
    ASSERT_TRUE(game_->isDigging());
    EXPECT_TRUE(containsRun(audio_->lines(),
                            {"setEffectsVolume 0.60", "setMusicVolume 0.20", "playEffect sound/dirt.wav 1.00"}))
        << ::testing::PrintToString(audio_->lines());
    EXPECT_EQ(effectsPlayed("sound/dirt.wav"), 1);
}

TEST_F(DigSoundTest, AtAnEffectsVolumeOfZeroAStrokeIsSilent)
{
    delvix::ScoreUtil::instance().record().effectsVolume = 0;
    game_->startDig(kX - 1, kY, 1, 1.0F);
    ASSERT_TRUE(game_->isDigging());
    EXPECT_TRUE(audio_->calls().empty()) << ::testing::PrintToString(audio_->lines());
}
