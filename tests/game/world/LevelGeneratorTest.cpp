// Level generation checked by its invariants over many seeds.
#include "world/rules/LevelGenerator.h"
#include "world/rules/TileClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

using namespace delvix;

namespace {

// Runs the level generator on hand-built grids under fixed seeds and checks what may change, where
// and how often. The generator draws from the process-wide lrand48 stream, so a test seeds it with
// srand48 before generating, and an extra draw in between would shift the results. allEarth gives
// plain ground on which shares and distances can be measured, while mineLike mixes in sky,
// buildings and map tiles that have to survive. scatterDeposits and buryFinalGem are also tested
// alone, beside runs of the whole randomizeLevel. scanIndexesOf turns positions into distances
// along the scan, the unit in which artifacts and map pieces are spaced.
constexpr int kW = MineGrid::kDefaultWidth;
constexpr int kH = MineGrid::kDefaultHeight;

// Earth (2, 3, 4 in turn) everywhere, borders included.
MineGrid allEarth(int w = kW, int h = kH)
{
    MineGrid grid(w, h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The id follows the diagonal: (0,0) gets 2, (1,0) and (0,1) get 3, (2,0) gets 4,
            // (3,0) gets 2 again. With a width or height of 0 the loops never run and the grid
            // stays empty.
            grid.setGID(2 + (x + y) % 3, x, y, MineLayer::Game);
        }
    }
    return grid;
}

// Like the shipped maps: sky over the surface, buildings on it, a few map tiles below.
MineGrid mineLike()
{
    MineGrid grid = allEarth();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kW; ++x) {
            grid.setGID(0, x, y, MineLayer::Game);
        }
    }
    // A fog value other than 0 lets a test notice when generation writes to the wrong layer.
    grid.fill(MineLayer::Fog, 1);
    for (int x = 30; x < 45; ++x) {
        grid.setGID(30 + x % 3, x, 3, MineLayer::Game);
    }
    // Three non-earth tiles in rows 20, 57, 94 and so on, so that different depths hold tiles
    // which generation must leave alone.
    for (int y = 20; y < kH; y += 37) {
        grid.setGID(39, 50, y, MineLayer::Game);
        grid.setGID(8, 51, y, MineLayer::Game);
        grid.setGID(24, 52, y, MineLayer::Game);
    }
    return grid;
}

// The two ranges leave out 51 to 53, which are the artifacts and are placed by a countdown instead
// of by the ore roll.
bool isOre(int gid) { return (gid >= 42 && gid <= 50) || (gid >= 54 && gid <= 58); }
bool isArtifact(int gid) { return gid >= 51 && gid <= 53; }

// Scan index of every cell holding an id that `pick` accepts, in generation's scan order.
std::vector<int> scanIndexesOf(const MineGrid& grid, bool (*pick)(int))
{
    std::vector<int> found;
    int index = 0;
    for (int y = 1; y < grid.height() - 1; ++y) {
        // The index grows only in the inner loop and is not reset per row, so it equals (y - 1) *
        // (width - 2) + (x - 1). The last inner cell of one row and the first of the next are
        // therefore neighbours, and a gap between two finds counts scanned cells across rows.
        // Border cells take no index.
        for (int x = 1; x < grid.width() - 1; ++x, ++index) {
            if (pick(grid.getGID(x, y, MineLayer::Game))) {
                found.push_back(index);
            }
        }
    }
    return found;
}

bool isMapPiece(int gid) { return gid == tile::kMapPiece; }

} // namespace

TEST(LevelGenerator, DepthBandsAreTenRowsDownToBandNine)
{
    EXPECT_EQ(depthBand(0, 100), 0);
    EXPECT_EQ(depthBand(9, 100), 0);
    EXPECT_EQ(depthBand(10, 100), 1);
    EXPECT_EQ(depthBand(89, 100), 8);
    EXPECT_EQ(depthBand(90, 100), 9);
    EXPECT_EQ(depthBand(299, 100), 9);
    EXPECT_EQ(depthBand(3, 40), 0);
    // The rows per band follow from the width: 40 columns give 4 rows, so row 3 is still band 0
    // and row 4 opens band 1.
    EXPECT_EQ(depthBand(4, 40), 1);
    EXPECT_EQ(depthBand(5, 7), 5) << "a mine narrower than ten columns has one row per band";
}

TEST(LevelGenerator, OnlyInnerEarthChangesAndOnlyIntoWhatItsBandAllows)
{
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        const MineGrid before = mineLike();
        MineGrid grid = before;
        randomizeLevel(grid);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const int was = before.getGID(x, y, MineLayer::Game);
                const int now = grid.getGID(x, y, MineLayer::Game);
                // Gem quarters are left out because the gem follows its own placement rules,
                // tested further down, and not the ore table of the band.
                if (isGemQuarter(now) || now == was) {
                    continue;
                }
                ASSERT_TRUE(x > 0 && y > 0 && x < kW - 1 && y < kH - 1) << "border " << x << "," << y;
                ASSERT_TRUE(isEarth(was)) << "non-earth " << was << " at " << x << "," << y;
                // The band comes from the row and the mine's width, so the allowed ores change
                // with depth. An ore that is legal further down fails here when it turns up too
                // high.
                const auto& band = kBandOres[static_cast<std::size_t>(depthBand(y, kW))];
                const bool fromBand = std::find(band.begin(), band.end(), now) != band.end();
                ASSERT_TRUE(fromBand || now == tile::kRock || now == tile::kMapPiece || isEarth(now) ||
                            (isArtifact(now) && y >= kFirstArtifactRow))
                    << now << " at " << x << "," << y;
                ASSERT_FALSE(now == tile::kRock && (y == 3 || y == 4)) << "rock under the surface at " << x;
            }
            for (MineLayer other : {MineLayer::Fog, MineLayer::Front, MineLayer::Background}) {
                // One column per row is compared as a sample; the Game layer is the one checked
                // cell by cell.
                ASSERT_EQ(grid.getGID(5, y, other), before.getGID(5, y, other));
            }
        }
    }
}

TEST(LevelGenerator, EarthUnderTheSurfaceNeverBecomesRock)
{
    for (long seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        MineGrid grid = allEarth();
        scatterDeposits(grid);
        // Both rows are checked over their full width, borders included. Rows 3 and 4 lie directly
        // under the three sky rows of mineLike.
        for (int y : {3, 4}) {
            for (int x = 0; x < kW; ++x) {
                ASSERT_NE(grid.getGID(x, y, MineLayer::Game), tile::kRock) << seed << ": " << x << "," << y;
            }
        }
        int rocksInRow5 = 0;
        for (int x = 0; x < kW; ++x) {
            rocksInRow5 += grid.getGID(x, 5, MineLayer::Game) == tile::kRock ? 1 : 0;
        }
        // Without this check the test would also pass if scatterDeposits placed no rocks whatever.
        // One fixed seed is enough, as its outcome repeats on each run.
        if (seed == 1) {
            EXPECT_GT(rocksInRow5, 0) << "the row below does get rocks";
        }
    }
}

TEST(LevelGenerator, ArtifactsStartAtRowElevenAndFollowEach121To280ScannedCells)
{
    for (long seed = 1; seed <= 30; ++seed) {
        srand48(seed);
        MineGrid grid = allEarth();
        scatterDeposits(grid);
        const std::vector<int> artifacts = scanIndexesOf(grid, isArtifact);
        // Guards front() against an empty list and makes sure that the loop below has enough gaps
        // to judge.
        ASSERT_GT(artifacts.size(), 50U);
        // The first countdown (120..319 cells) has long run out by row 11.
        EXPECT_EQ(artifacts.front(), 10 * (kW - 2)) << seed;
        for (std::size_t i = 1; i < artifacts.size(); ++i) {
            const int gap = artifacts[i] - artifacts[i - 1];
            ASSERT_GE(gap, 121) << seed;
            ASSERT_LE(gap, 280) << seed;
        }
    }
}

TEST(LevelGenerator, MapPiecesFollowEachOtherAtBoundedDistances)
{
    for (long seed = 1; seed <= 30; ++seed) {
        srand48(seed);
        MineGrid grid = allEarth();
        scatterDeposits(grid);
        const std::vector<int> pieces = scanIndexesOf(grid, isMapPiece);
        ASSERT_GT(pieces.size(), 50U);
        // Map pieces have no minimum row, unlike artifacts, so the first one shows the range of
        // the starting countdown directly.
        EXPECT_GE(pieces.front(), 100) << seed;
        EXPECT_LE(pieces.front(), 199) << seed;
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const int gap = pieces[i] - pieces[i - 1];
            ASSERT_GE(gap, 101) << seed;
            ASSERT_LE(gap, 261) << seed << " (one more when an artifact took the cell)";
        }
    }
}

TEST(LevelGenerator, NonEarthTilesStillCountDownTowardsTheNextArtifact)
{
    srand48(7);
    MineGrid grid = allEarth();
    for (int y = 1; y < 40; ++y) {
        for (int x = 1; x < kW - 1; ++x) {
            // Only inner cells are replaced. The border columns stay earth, but the scan does not
            // visit them.
            grid.setGID(39, x, y, MineLayer::Game);
        }
    }
    scatterDeposits(grid);
    // Row 40 is the first earth; the countdown ran out long before it.
    const std::vector<int> artifacts = scanIndexesOf(grid, isArtifact);
    ASSERT_FALSE(artifacts.empty());
    EXPECT_EQ(artifacts.front(), 39 * (kW - 2));
    const std::vector<int> pieces = scanIndexesOf(grid, isMapPiece);
    ASSERT_FALSE(pieces.empty());
    // Both countdowns have ended before row 40, so both finds want its first cell. The artifact is
    // served first and takes column 1, which leaves column 2 for the map piece.
    EXPECT_EQ(pieces.front(), 39 * (kW - 2) + 1) << "the map piece waits one cell behind the artifact";
}

TEST(LevelGenerator, OresRocksAndEarthKeepTheirSharesInEveryBand)
{
    std::map<int, std::map<int, int>> oresByBand;
    std::map<int, int> oreCount;
    std::map<int, int> rockCount;
    std::map<int, int> earthCells;
    for (long seed = 1; seed <= 20; ++seed) {
        srand48(seed);
        MineGrid grid = allEarth();
        scatterDeposits(grid);
        // Starts at row 5 because rows 3 and 4 never get rocks and would pull down the rock share
        // of band 0.
        for (int y = 5; y < kH - 1; ++y) {
            const int band = depthBand(y, kW);
            for (int x = 1; x < kW - 1; ++x) {
                const int id = grid.getGID(x, y, MineLayer::Game);
                // Counts each visited cell, since the grid was earth throughout. Cells taken by
                // artifacts and map pieces stay in the total and lower the shares slightly, which
                // the tolerances absorb.
                ++earthCells[band];
                if (isOre(id)) {
                    ++oresByBand[band][id];
                    ++oreCount[band];
                } else if (id == tile::kRock) {
                    ++rockCount[band];
                }
            }
        }
    }
    for (int band = 0; band < kDepthBandCount; ++band) {
        const double cells = earthCells[band];
        // An ore comes from 10 of 40 equally likely rolls, which is 0.25, and a rock from 4 of 40,
        // which is 0.10.
        EXPECT_NEAR(oreCount[band] / cells, 0.25, 0.03) << "band " << band;
        EXPECT_NEAR(rockCount[band] / cells, 0.10, 0.02) << "band " << band;
        const auto& row = kBandOres[static_cast<std::size_t>(band)];
        for (const auto& [ore, count] : oresByBand[band]) {
            // A band's row has ten entries and an ore may be listed more than once, so its share
            // is its number of entries over ten: three entries give 0.3. An ore that the band does
            // not list is expected at 0.
            const double expected = static_cast<double>(std::count(row.begin(), row.end(), ore)) / 10.0;
            EXPECT_NEAR(count / static_cast<double>(oreCount[band]), expected, 0.04)
                << "ore " << ore << " in band " << band;
        }
        // The loop above sees only ores that were found. This one goes by the table, so a listed
        // ore that never appeared is caught too; operator[] then gives a count of 0.
        for (int ore : row) {
            EXPECT_GT(oresByBand[band][ore], 0) << "ore " << ore << " missing from band " << band;
        }
    }
}

TEST(LevelGenerator, TheRollOfEachEarthTileIsTheNextDrawAfterTheTwoCountdowns)
{
    for (long seed : {3L, 11L, 12345L}) {
        // Three rows leave row 1 as the only scanned one, with columns 1 to 8. At a width of 10 a
        // band is one row high, so row 1 is band 1.
        MineGrid grid(10, 3, 0);
        for (int x = 0; x < 10; ++x) {
            grid.setGID(3, x, 1, MineLayer::Game);
        }
        grid.setGID(8, 4, 1, MineLayer::Game);
        srand48(seed);
        scatterDeposits(grid);

        srand48(seed);
        // Replays the stream from the same seed and drops the two draws that set the countdowns.
        // Eight cells are too few for either countdown to end, so no artifact or map piece
        // disturbs the comparison.
        lrand48();
        lrand48();
        for (int x = 1; x <= 8; ++x) {
            if (x == 4) {
                EXPECT_EQ(grid.getGID(x, 1, MineLayer::Game), 8);
                // A tile that is not earth uses up no roll, so the replay must not draw here, or
                // the columns after it would be compared with the wrong rolls.
                continue;
            }
            const long roll = lrand48() % 40;
            // Rolls 0 to 9 pick that entry of the band's row, 36 to 39 give rock (1), and 10 to 35
            // leave the earth (3) as it was. A roll of 7 gives kBandOres[1][7], a roll of 37 gives
            // 1.
            const int expected = roll <= 9 ? kBandOres[1][static_cast<std::size_t>(roll)] : roll >= 36 ? 1 : 3;
            EXPECT_EQ(grid.getGID(x, 1, MineLayer::Game), expected) << "seed " << seed << " column " << x;
        }
        EXPECT_EQ(grid.getGID(0, 1, MineLayer::Game), 3);
        EXPECT_EQ(grid.getGID(9, 1, MineLayer::Game), 3);
    }
}

TEST(LevelGenerator, TheGemLiesInColumns10To69AndRows210To269)
{
    // The minimums start at the grid size and the maximums at 0, so the first corner replaces
    // them. The exact limits are compared at the end, which needs enough seeds to hit both ends of
    // each 60-wide range.
    int minX = kW;
    int maxX = 0;
    int minY = kH;
    int maxY = 0;
    for (long seed = 1; seed <= 3000; ++seed) {
        srand48(seed);
        MineGrid grid(kW, kH, 2);
        const std::optional<TileCoord> corner = buryFinalGem(grid);
        ASSERT_TRUE(corner.has_value());
        const auto [x, y] = *corner;
        ASSERT_EQ(grid.getGID(x, y, MineLayer::Game), tile::kGemTopLeft);
        ASSERT_EQ(grid.getGID(x + 1, y, MineLayer::Game), tile::kGemTopRight);
        ASSERT_EQ(grid.getGID(x, y + 1, MineLayer::Game), tile::kGemBottomLeft);
        ASSERT_EQ(grid.getGID(x + 1, y + 1, MineLayer::Game), tile::kGemBottomRight);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 69);
    EXPECT_EQ(minY, 210);
    EXPECT_EQ(maxY, 269);
}

TEST(LevelGenerator, TheGemKeepsFourTilesFromTheEdgesOfASmallMine)
{
    // 12 x 12: columns 1..7 and rows 8..9 are drawn; only 4..7 and 8 keep the distance.
    for (long seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        MineGrid grid(12, 12, 2);
        const std::optional<TileCoord> corner = buryFinalGem(grid);
        // A draw that falls too near an edge must not end in a mine without a gem, so a corner is
        // required for each seed.
        ASSERT_TRUE(corner.has_value());
        EXPECT_GE(corner->x, 4);
        EXPECT_LE(corner->x, 7);
        EXPECT_EQ(corner->y, 8);
    }
}

TEST(LevelGenerator, AMineTooSmallForTheGemIsGeneratedWithoutIt)
{
    // Covers grids without cells, grids too small both ways, and grids that are long enough in one
    // direction only. In each case the search has to give up and return nothing.
    const int sizes[][2] = {{0, 0}, {1, 1}, {3, 3}, {5, 40}, {8, 40}, {40, 4}, {40, 9}};
    for (const auto& s : sizes) {
        srand48(5);
        MineGrid grid = allEarth(s[0], s[1]);
        EXPECT_FALSE(buryFinalGem(grid).has_value()) << s[0] << "x" << s[1];
        // The full generation has to cope with the missing gem as well, and must not leave single
        // quarters behind.
        randomizeLevel(grid);
        for (int id : grid.cells(MineLayer::Game)) {
            EXPECT_FALSE(isGemQuarter(id)) << s[0] << "x" << s[1];
        }
    }
}

TEST(LevelGenerator, TheSameSeedMakesTheSameMineAndAnotherSeedAnother)
{
    auto generate = [](long seed) {
        srand48(seed);
        MineGrid grid = mineLike();
        randomizeLevel(grid);
        // The ids are copied into a vector because the grid ends with this call.
        return std::vector<int>(grid.cells(MineLayer::Game).begin(), grid.cells(MineLayer::Game).end());
    };
    EXPECT_EQ(generate(42), generate(42));
    EXPECT_NE(generate(42), generate(43));
}
