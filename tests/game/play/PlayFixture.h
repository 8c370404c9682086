// A real game scene played headless frame by frame, with the tiles a case needs written over
// the generated mine, a recording audio player, and arrow keys held through the real frame
// step and animation step.
#pragma once

#include "app/GameOptions.h"
#include "app/ScoreUtil.h"
#include "world/DelvixGame.h"

#include "game/support/ByteBuffer.h"

#include "stage/audio/AudioPlayer.h"
#include "stage/audio/RecordingAudioPlayer.h"
#include "stage/base/Clock.h"
#include "stage/base/Log.h"
#include "stage/files/FileUtils.h"
#include "stage/input/KeyCode.h"
#include "stage/input/KeyDispatcher.h"
#include "stage/render/NullRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"
#include "stage/ui/Label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace playtest {

inline constexpr float kFrame = 1.0F / 60;
inline constexpr int kUnder = delvix::tile::kUnderground;

class PlayTest : public testbytes::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        const char* assets = std::getenv("DELVIX_ASSETS");
        ASSERT_NE(assets, nullptr) << "DELVIX_ASSETS names the built assets";
        auto& files = stage::FileUtils::instance();
        files.setAssetRoots({assets});
        files.setWritablePath(dirPath());
        stage::setTimeSource([this] { return nowMs_; });
        stage::setLogSink([](const std::string&) {});
        delvix::GameOptions::instance().seed = 77;
        auto& st = stage::Stage::instance();
        st.reset();
        st.setVisibleSize({800, 480});
        st.setRenderer(&renderer_);
        delvix::ScoreUtil::resetInstance();
        auto recorder = std::make_unique<stage::RecordingAudioPlayer>();
        audio_ = recorder.get();
        stage::AudioPlayer::setCurrent(std::move(recorder));

        auto scene = delvix::DelvixGame::scene();
        ASSERT_NE(scene, nullptr);
        st.runWithScene(scene);
        game_ = delvix::tmpGame();
        ASSERT_NE(game_, nullptr);
        step(1);
        audio_->clear();
    }

    void TearDown() override
    {
        auto& st = stage::Stage::instance();
        st.reset();
        st.setRenderer(nullptr);
        stage::AudioPlayer::setCurrent(nullptr);
        delvix::ScoreUtil::resetInstance();
        delvix::GameOptions::instance().seed.reset();
        stage::setTimeSource({});
        stage::setLogSink({});
        ScratchDir::TearDown();
    }

    /// Runs `frames` frames of 1/60 s.
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            nowMs_ += 1000 / 60;
            stage::Stage::instance().mainLoop(kFrame);
        }
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60 + 0.5F)); }

    /// Writes column `x` of "game" from row `top` down, and marks those tiles underground.
    void setColumn(int x, int top, const std::vector<int>& gids)
    {
        for (std::size_t i = 0; i < gids.size(); ++i) {
            const int y = top + static_cast<int>(i);
            game_->setGID(gids[i], x, y, "game");
            game_->setGID(kUnder, x, y, "background");
            game_->setGID(0, x, y, "front");
        }
    }

    /// Puts the miner on tile (x, y) with the camera already there.
    void placeMiner(int x, int y)
    {
        game_->setPlayerPos(x, y);
        game_->mapContainer()->stopActionByTag(33);
        game_->setViewPointCenter(game_->getPosForXY(x, y), true);
        step(1);
    }

    /// Holds the arrow key `key` for `seconds` and lets the frame step and the animation step
    /// dig as they do in play; the stage in "front" at (x, y) is logged every frame. Returns
    /// the number of pick strokes started on (x, y) (the miner walks on into the hole and
    /// digs further).
    int holdKey(stage::KeyCode key, float seconds, int x, int y)
    {
        auto& keys = stage::Stage::instance().keyDispatcher();
        keys.handleKeyPressed(key);
        int strokes = 0;
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5F); ++f) {
            const bool wasDigging = game_->isDigging();
            step(1);
            const bool onTile = game_->digTile() == delvix::TileCoord{x, y};
            strokes += !wasDigging && game_->isDigging() && onTile ? 1 : 0;
            stageLog_.push_back(game_->getGID(x, y, "front"));
        }
        keys.handleKeyReleased(key);
        step(1);
        return strokes;
    }

    /// The sliding message on screen, or "" when none.
    std::string message() const
    {
        auto* label = dynamic_cast<stage::Label*>(game_->getChildByTag(80));
        return label ? label->getString() : "";
    }

    int effectsPlayed(const std::string& file) const
    {
        int n = 0;
        for (const auto& call : audio_->calls())
            n += call.kind == stage::AudioCall::Kind::PlayEffect && call.file == file ? 1 : 0;
        return n;
    }

    /// The crack stages seen while pushing, each once, in order.
    std::vector<int> stagesSeen() const
    {
        std::vector<int> seen;
        for (int s : stageLog_)
            if (s != 0 && (seen.empty() || seen.back() != s))
                seen.push_back(s);
        return seen;
    }

    std::int64_t nowMs_ = 1'700'000'000'000;
    stage::NullRenderer renderer_;
    stage::RecordingAudioPlayer* audio_ = nullptr;
    delvix::DelvixGame* game_ = nullptr;
    std::vector<int> stageLog_;
};

} // namespace playtest
