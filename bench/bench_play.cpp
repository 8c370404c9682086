// The mine's play at frame rate: fog lifting by the lamp (goal at most 2 us), the pending-rock
// tick with 20 rocks waiting, and a frame of a real headless game scene while the miner digs
// with 20 rocks pending (goal at most 20 us).
#include "app/ScoreUtil.h"
#include "world/DelvixGame.h"
#include "world/rules/LightRules.h"
#include "world/rules/RockGravity.h"

#include "stage/base/Log.h"
#include "stage/files/FileUtils.h"
#include "stage/input/KeyCode.h"
#include "stage/input/KeyDispatcher.h"
#include "stage/render/NullRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using delvix::MineGrid;
using delvix::MineLayer;

MineGrid foggedMine()
{
    MineGrid grid(MineGrid::kDefaultWidth, MineGrid::kDefaultHeight, 2);
    grid.fill(MineLayer::Fog, 1);
    grid.fill(MineLayer::Background, delvix::tile::kUnderground);
    return grid;
}

// Every call lands on fresh fog: the miner walks the mine in lamp-sized steps, and the fog is
// put back (untimed) once the whole mine is lifted.
void revealMapByLamp(benchmark::State& state)
{
    const int lamp = static_cast<int>(state.range(0));
    MineGrid grid = foggedMine();
    const delvix::LampRecord& l = delvix::lampFor(lamp);
    const int stepX = 2 * l.halfWidth + 1;
    const int stepY = l.rowLast - l.rowFirst + 1;
    int x = l.halfWidth;
    int y = -l.rowFirst;
    for (auto _ : state) {
        const delvix::RevealOutcome out = delvix::revealMap(grid, x, y, true, lamp);
        benchmark::DoNotOptimize(out);
        x += stepX;
        if (x >= grid.width()) {
            x = l.halfWidth;
            y += stepY;
            if (y >= grid.height()) {
                state.PauseTiming();
                grid.fill(MineLayer::Fog, 1);
                y = -l.rowFirst;
                state.ResumeTiming();
            }
        }
    }
}
BENCHMARK(revealMapByLamp)->Arg(1)->Arg(5);

// Twenty rocks hang over dug holes, none due yet: each tick counts them down and checks
// what is under them.
void rockGravityTwentyPending(benchmark::State& state)
{
    MineGrid grid = foggedMine();
    std::vector<delvix::RockFall> rocks;
    rocks.reserve(64);
    for (int i = 0; i < 20; ++i) {
        const int x = 2 + 4 * i;
        grid.setGID(delvix::tile::kRock, x, 50, MineLayer::Game);
        grid.setGID(delvix::tile::kTunnelClosed, x, 51, MineLayer::Game);
        rocks.push_back({x, 50, 1e9F});
    }
    for (auto _ : state) {
        const delvix::RockGravityTick tick = delvix::updateRockGravity(grid, rocks, 0.1F, {50, 10});
        benchmark::DoNotOptimize(tick);
    }
    state.counters["pending"] = static_cast<double>(rocks.size());
}
BENCHMARK(rockGravityTwentyPending);

// A game scene on the built assets with a scratch data folder; the miner stands in a tunnel
// at row 60 with earth to his left, and 20 rocks hang over dug holes far from him.
class DiggingScene {
public:
    DiggingScene()
    {
        dataDir_ = std::filesystem::temp_directory_path() / ("delvix_bench_play_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        auto& files = stage::FileUtils::instance();
        files.setAssetRoots({DELVIX_ASSET_DIR});
        files.setWritablePath(dataDir_.string() + "/");
        stage::setLogSink([](const std::string&) {});
        auto& st = stage::Stage::instance();
        st.reset();
        st.setVisibleSize({800, 480});
        st.setRenderer(&renderer_);
        auto scene = delvix::DelvixGame::scene();
        if (!scene)
            return;
        st.runWithScene(scene);
        game_ = delvix::tmpGame();
        for (int i = 0; i < 20; ++i) {
            const int x = 2 + 4 * i;
            game_->setGID(delvix::tile::kRock, x, 200, "game");
            game_->setGID(2, x, 201, "game");
            game_->setGID(2, x, 202, "game");
            game_->setGid(x, 201, 0, "game", true);
        }
        for (delvix::RockFall& r : game_->rockFalls())
            r.timeLeft = 1e9F;
        resetDig();
        st.keyDispatcher().handleKeyPressed(stage::KeyCode::left);
        for (int f = 0; f < 30; ++f)
            st.mainLoop(1.0F / 60);
    }
    ~DiggingScene()
    {
        auto& st = stage::Stage::instance();
        st.reset();
        st.setRenderer(nullptr);
        delvix::ScoreUtil::resetInstance();
        stage::setLogSink({});
        std::filesystem::remove_all(dataDir_);
    }
    DiggingScene(const DiggingScene&) = delete;
    DiggingScene& operator=(const DiggingScene&) = delete;

    [[nodiscard]] delvix::DelvixGame* game() const { return game_; }

    /// Puts the miner back before an earth tile that has no cracks yet.
    void resetDig()
    {
        for (int x = kX - 3; x <= kX; ++x) {
            for (int y = kY - 1; y <= kY + 1; ++y) {
                game_->setGID(x == kX && y == kY ? 13 : 2, x, y, "game");
                game_->setGID(0, x, y, "front");
                game_->setGID(delvix::tile::kUnderground, x, y, "background");
            }
        }
        game_->endPickStroke();
        game_->block().health = 100;
        game_->setPlayerPos(kX, kY);
        game_->mapContainer()->stopActionByTag(33);
        game_->setViewPointCenter(game_->getPosForXY(kX, kY), true);
    }

private:
    static constexpr int kX = 50;
    static constexpr int kY = 60;
    std::filesystem::path dataDir_;
    stage::NullRenderer renderer_;
    delvix::DelvixGame* game_ = nullptr;
};

// Whole frames of the stage: the frame step, the dig, the rock and shake ticks, the animation,
// actions and drawing to the null renderer. Every 2 s (under one tile's dig) the dig starts over.
void frameWhileDiggingWithTwentyRocks(benchmark::State& state)
{
    DiggingScene scene;
    if (!scene.game()) {
        state.SkipWithError("the game scene cannot be set up from the built assets");
        return;
    }
    int frames = 0;
    int digging = 0;
    for (auto _ : state) {
        stage::Stage::instance().mainLoop(1.0F / 60);
        digging += scene.game()->isDigging() ? 1 : 0;
        if (++frames == 120) {
            state.PauseTiming();
            frames = 0;
            scene.resetDig();
            state.ResumeTiming();
        }
    }
    state.counters["digging"] = benchmark::Counter(digging, benchmark::Counter::kAvgIterations);
    state.counters["pending"] = static_cast<double>(scene.game()->rockFalls().size());
}
BENCHMARK(frameWhileDiggingWithTwentyRocks)->Unit(benchmark::kMicrosecond);

// The game's own share of such frames: the frame step, then the dig, rock and shake ticks as
// often as their timers fire (every 3rd and 6th frame), without the rest of the stage.
void gameStepsWhileDiggingWithTwentyRocks(benchmark::State& state)
{
    DiggingScene scene;
    if (!scene.game()) {
        state.SkipWithError("the game scene cannot be set up from the built assets");
        return;
    }
    delvix::DelvixGame* game = scene.game();
    int frames = 0;
    for (auto _ : state) {
        game->update(1.0F / 60);
        if (frames % 3 == 0)
            game->digUpdate(0.05F);
        if (frames % 6 == 0) {
            game->updateRockGravity(0.1F);
            game->shakeMine(0.1F);
        }
        if (++frames == 120) {
            state.PauseTiming();
            frames = 0;
            scene.resetDig();
            state.ResumeTiming();
        }
    }
    state.counters["pending"] = static_cast<double>(game->rockFalls().size());
}
BENCHMARK(gameStepsWhileDiggingWithTwentyRocks)->Unit(benchmark::kMicrosecond);

} // namespace
