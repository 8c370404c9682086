// The mine grid: per-layer cells, safe edges, the row split and change notices.
#include "world/rules/MineGrid.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace delvix;

namespace {

// Checks the grid that the world rules read and write: separate layers over one size, harmless
// access outside the edges, and notices to an observer. A test writes through setGID and reads
// back through getGID or the row-by-row view from cells. Recorder stands in as the observer and
// keeps the notices in order, so both their content and their number can be compared. The last
// test covers splitMapRow, which divides the mine's rows between two maps.
constexpr MineLayer kLayers[] = {MineLayer::Game, MineLayer::Fog, MineLayer::Front, MineLayer::Background};

struct Recorder : MineGridObserver {
    // Stores each notice as a tuple, so a whole notice can be compared at once.
    void cellChanged(MineLayer layer, int x, int y, int gid) override { seen.emplace_back(layer, x, y, gid); }
    std::vector<std::tuple<MineLayer, int, int, int>> seen;
};

} // namespace

TEST(MineGrid, LayersHoldTheirOwnCells)
{
    // The third argument fills each layer, which is why the untouched Front layer reads 7 below.
    MineGrid grid(4, 3, 7);
    grid.setGID(21, 3, 2, MineLayer::Fog);
    grid.setGID(22, 0, 0, MineLayer::Background);
    EXPECT_EQ(grid.getGID(3, 2, MineLayer::Fog), 21);
    EXPECT_EQ(grid.getGID(3, 2, MineLayer::Game), 7);
    EXPECT_EQ(grid.getGID(3, 2, MineLayer::Front), 7);
    EXPECT_EQ(grid.getGID(0, 0, MineLayer::Background), 22);
    // Cells lie row after row, so (x, y) is at y * width + x: here 2 * 4 + 3 = 11, the last of the
    // 12 cells.
    EXPECT_EQ(grid.cells(MineLayer::Fog)[2 * 4 + 3], 21);
    EXPECT_EQ(grid.cells(MineLayer::Game).size(), 12U);
}

TEST(MineGrid, ReadsOutsideGiveMinusOneAndWritesOutsideChangeNothing)
{
    MineGrid grid(5, 4, 2);
    const std::vector<int> before(grid.cells(MineLayer::Game).begin(), grid.cells(MineLayer::Game).end());
    // (5, 0) matters most: with a width of 5 its plain index would be 5, which is the valid cell
    // (0, 1). Checking the index alone would not catch it, so x and y each need their own check.
    const int outside[][2] = {{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {5, 4}, {-100, 1000}};
    for (MineLayer layer : kLayers) {
        for (const auto& p : outside) {
            EXPECT_EQ(grid.getGID(p[0], p[1], layer), tile::kNone);
            grid.setGID(9, p[0], p[1], layer);
        }
        EXPECT_EQ(grid.getGID(4, 3, layer), 2);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), grid.cells(MineLayer::Game).begin()));
}

TEST(MineGrid, AnEmptyGridReadsMinusOneEverywhere)
{
    MineGrid none;
    // One negative size empties the grid in both directions: the height reads 0 although 10 was
    // given.
    MineGrid negative(-3, 10);
    EXPECT_EQ(none.getGID(0, 0, MineLayer::Game), tile::kNone);
    EXPECT_EQ(negative.width(), 0);
    EXPECT_EQ(negative.height(), 0);
    negative.setGID(1, 0, 0, MineLayer::Game);
    EXPECT_EQ(negative.getGID(0, 0, MineLayer::Game), tile::kNone);
}

TEST(MineGrid, TheObserverHearsOfChangedCellsOnly)
{
    MineGrid grid(3, 3, 0);
    Recorder recorder;
    grid.setObserver(&recorder);
    grid.setGID(0, 1, 1, MineLayer::Game);   // same id: no notice
    grid.setGID(13, 1, 1, MineLayer::Game);
    grid.setGID(4, 9, 9, MineLayer::Fog);    // outside: no notice
    grid.setGID(5, 2, 0, MineLayer::Front);
    ASSERT_EQ(recorder.seen.size(), 2U);
    EXPECT_EQ(recorder.seen[0], std::make_tuple(MineLayer::Game, 1, 1, 13));
    EXPECT_EQ(recorder.seen[1], std::make_tuple(MineLayer::Front, 2, 0, 5));
    // After detaching, a write that does change a cell must no longer reach the recorder.
    grid.setObserver(nullptr);
    grid.setGID(1, 0, 0, MineLayer::Game);
    EXPECT_EQ(recorder.seen.size(), 2U);
}

TEST(MineGrid, ACopyDoesNotReportToTheOriginalsObserver)
{
    MineGrid grid(3, 3, 0);
    Recorder recorder;
    grid.setObserver(&recorder);
    // Copying takes the cells but not the observer, so the write to the copy goes unreported.
    MineGrid copy = grid;
    copy.setGID(4, 1, 1, MineLayer::Game);
    MineGrid other(3, 3, 9);
    // Assignment replaces the cells but keeps the target's own observer. It sends no notices
    // itself, although the ids go from 0 to 9.
    grid = other;
    grid.setGID(5, 0, 0, MineLayer::Game);
    ASSERT_EQ(recorder.seen.size(), 1U) << "only the original's own write after taking new cells";
    EXPECT_EQ(recorder.seen[0], std::make_tuple(MineLayer::Game, 0, 0, 5));
    EXPECT_EQ(grid.getGID(1, 1, MineLayer::Game), 9);
}

TEST(MineGrid, Row150IsTheLowerMapsFirstRow)
{
    EXPECT_EQ(splitMapRow(0), (MapRow{false, 0}));
    // Each map holds 150 rows, so row 299 becomes row 299 - 150 = 149 of the lower map.
    EXPECT_EQ(splitMapRow(149), (MapRow{false, 149}));
    EXPECT_EQ(splitMapRow(150), (MapRow{true, 0}));
    EXPECT_EQ(splitMapRow(299), (MapRow{true, 149}));
}
