// Generating a new game's mine on the shipped 100 x 300 grid; the goal is at most 1 ms.
#include "world/rules/LevelGenerator.h"
#include "world/rules/TileReshaper.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using delvix::MineGrid;
using delvix::MineLayer;

// Sky over the surface and earth below, as the maps give it before generation.
MineGrid freshMine()
{
    MineGrid grid(MineGrid::kDefaultWidth, MineGrid::kDefaultHeight, 0);
    for (int y = 4; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            grid.setGID(2 + (x + y) % 3, x, y, MineLayer::Game);
        }
    }
    return grid;
}

void randomizeLevel(benchmark::State& state)
{
    const MineGrid fresh = freshMine();
    MineGrid grid = fresh;
    long seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::ranges::copy(fresh.cells(MineLayer::Game), grid.cells(MineLayer::Game).begin());
        srand48(seed++);
        state.ResumeTiming();
        delvix::randomizeLevel(grid);
        benchmark::DoNotOptimize(grid.cells(MineLayer::Game).data());
    }
}
BENCHMARK(randomizeLevel)->Unit(benchmark::kMicrosecond);

// Digging out a whole column from the surface down, re-shaping as it goes.
void digOutColumn(benchmark::State& state)
{
    const MineGrid fresh = freshMine();
    MineGrid grid = fresh;
    std::vector<delvix::RockFall> rocks;
    rocks.reserve(16);
    for (auto _ : state) {
        state.PauseTiming();
        std::ranges::copy(fresh.cells(MineLayer::Game), grid.cells(MineLayer::Game).begin());
        rocks.clear();
        state.ResumeTiming();
        for (int y = 4; y < grid.height(); ++y) {
            delvix::digOutTile(grid, rocks, 50, y, true);
        }
        benchmark::DoNotOptimize(grid.cells(MineLayer::Game).data());
    }
    state.SetItemsProcessed(state.iterations() * (MineGrid::kDefaultHeight - 4));
}
BENCHMARK(digOutColumn)->Unit(benchmark::kMicrosecond);

} // namespace
