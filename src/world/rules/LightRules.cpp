// Fog lifting over the grid.
#include "world/rules/LightRules.h"

#include <algorithm>

namespace delvix {

// Lifts fog by cutting a wanted rectangle down to the mine and clearing what remains. A rectangle
// wholly outside ends up with a last index below its first, so loops over it do nothing.
TileRect clipToMine(TileRect rect, int width, int height)
{
    rect.x0 = std::max(rect.x0, 0);
    rect.y0 = std::max(rect.y0, 0);
    rect.x1 = std::min(rect.x1, width - 1);
    rect.y1 = std::min(rect.y1, height - 1);
    return rect;
}

RevealOutcome revealMap(MineGrid& grid, int x, int y, bool byLamp, int lampLevel)
{
    RevealOutcome out;
    if (grid.getGID(x, y, MineLayer::Background) != tile::kUnderground) {
        return out;
    }
    out.underground = true;
    const TileRect wanted = byLamp ? lampRevealRect(x, y, lampLevel) : mapRevealRect(x, y);
    out.cleared = clipToMine(wanted, grid.width(), grid.height());
    // Both ends are inclusive: a level 1 lamp at (0, 5) wants columns -3..3 and clears 0..3 in
    // rows 4..6.
    for (int row = out.cleared.y0; row <= out.cleared.y1; ++row) {
        for (int col = out.cleared.x0; col <= out.cleared.x1; ++col) {
            grid.setGID(tile::kRevealed, col, row, MineLayer::Fog);
        }
    }
    return out;
}

} // namespace delvix
