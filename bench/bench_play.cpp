// The mine's play rules at frame rate: fog lifting by the lamp (goal at most 2 us) and the
// pending-rock tick with 20 rocks waiting (part of the frame step's goal of 20 us).
#include "world/rules/LightRules.h"
#include "world/rules/RockGravity.h"

#include <benchmark/benchmark.h>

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

} // namespace
