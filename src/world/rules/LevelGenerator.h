// A new game's mine: ores, loose rocks, map pieces and artifacts scattered over the earth of
// the maps, richer deeper down, and the final gem buried in the lower part.
#pragma once

#include "world/rules/MineGrid.h"

#include <algorithm>
#include <array>
#include <optional>

namespace delvix {

inline constexpr int kDepthBandCount = 10;

/// The ore a roll of 0..9 turns an earth tile into, by depth band.
inline constexpr std::array<std::array<int, 10>, kDepthBandCount> kBandOres{{
    {50, 50, 50, 50, 50, 50, 50, 55, 55, 55},
    {50, 50, 50, 50, 55, 55, 55, 57, 57, 57},
    {50, 55, 55, 55, 57, 57, 54, 54, 54, 49},
    {55, 57, 57, 54, 54, 49, 49, 48, 42, 48},
    {55, 57, 54, 49, 49, 48, 48, 42, 42, 42},
    {57, 57, 54, 54, 48, 48, 42, 42, 45, 45},
    {54, 54, 54, 55, 54, 57, 54, 45, 45, 45},
    {54, 54, 54, 54, 43, 54, 42, 42, 42, 47},
    {42, 43, 44, 44, 45, 45, 46, 46, 47, 58},
    {43, 44, 45, 45, 46, 47, 47, 58, 58, 56},
}};

/// Artifacts and map pieces appear only where generation sets them, and never above this row.
inline constexpr int kFirstArtifactRow = 11;

/// The depth band of row `y` in a mine `width` columns wide: a band is width / 10 rows (at
/// least one row in a mine narrower than 10 columns), and every row below the ninth band is band 9.
constexpr int depthBand(int y, int width)
{
    const int rowsPerBand = std::max(1, width / kDepthBandCount);
    return std::min(kDepthBandCount - 1, y / rowsPerBand);
}

/// Steps 1 to 3 of a new game's mine: every earth tile (2, 3, 4) strictly inside the borders
/// may become an ore of its band, a rock (never in rows 3 and 4), a map piece or an artifact;
/// other tiles keep their ids. Draws from lrand48(); the caller seeds it with srand48().
void scatterDeposits(MineGrid& grid);

/// The last step: the 2 x 2 final gem (61 62 / 63 64) at a random corner in the columns from a
/// tenth of the width over six tenths of it and the rows from 0.7 of the height over a fifth
/// of it, at least 4 tiles from every edge. Returns the top-left corner, or nothing (and draws
/// nothing) when the mine is too small to hold the gem there.
std::optional<TileCoord> buryFinalGem(MineGrid& grid);

/// The whole generation in order (scatterDeposits, then buryFinalGem).
void randomizeLevel(MineGrid& grid);

} // namespace delvix
