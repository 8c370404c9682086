// A real game scene, headless: the built assets, a fresh data folder, the null renderer, a
// fixed seed and a clock that advances with the frames.
#pragma once

#include "app/GameOptions.h"
#include "app/ScoreUtil.h"
#include "world/DelvixGame.h"

#include "game/support/ByteBuffer.h"

#include "stage/base/Clock.h"
#include "stage/base/Log.h"
#include "stage/files/FileUtils.h"
#include "stage/render/NullRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace scenetest {

/// The built asset folder the tests run against.
inline std::string assetDir()
{
    const char* dir = std::getenv("DELVIX_ASSETS");
    return dir ? dir : "";
}

class GameSceneTest : public testbytes::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        ASSERT_FALSE(assetDir().empty()) << "DELVIX_ASSETS names the built assets";
        auto& files = stage::FileUtils::instance();
        files.setAssetRoots({assetDir()});
        files.setWritablePath(dirPath());
        stage::setTimeSource([this] { return nowMs_; });
        stage::setLogSink([this](const std::string& line) { log_.push_back(line); });
        delvix::GameOptions::instance().seed = 1234;
        auto& st = stage::Stage::instance();
        st.reset();
        st.setVisibleSize({800, 480});
        st.setRenderer(&renderer_);
        delvix::ScoreUtil::resetInstance();
    }

    void TearDown() override
    {
        auto& st = stage::Stage::instance();
        st.reset();
        st.setRenderer(nullptr);
        delvix::ScoreUtil::resetInstance();
        delvix::GameOptions::instance().seed.reset();
        stage::setTimeSource({});
        stage::setLogSink({});
        ScratchDir::TearDown();
    }

    delvix::ScoreUtil& profile() { return delvix::ScoreUtil::instance(); }

    /// Sets up a game scene and shows it; the game, or null when the set-up failed.
    delvix::DelvixGame* startGame()
    {
        auto scene = delvix::DelvixGame::scene();
        if (!scene)
            return nullptr;
        stage::Stage::instance().runWithScene(scene);
        return delvix::tmpGame();
    }

    /// Runs `frames` frames of 1/60 s, the clock advancing with them.
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            elapsedFrames_ += 1;
            nowMs_ = startMs_ + elapsedFrames_ * 1000 / 60;
            stage::Stage::instance().mainLoop(1.0F / 60);
        }
    }

    static constexpr std::int64_t startMs_ = 1'700'000'000'000;
    std::int64_t nowMs_ = startMs_;
    std::int64_t elapsedFrames_ = 0;
    std::vector<std::string> log_;
    stage::NullRenderer renderer_;
};

} // namespace scenetest
