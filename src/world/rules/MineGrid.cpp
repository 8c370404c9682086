// The mine grid's writes and whole-layer access.
#include "world/rules/MineGrid.h"

#include <algorithm>

namespace delvix {

// Stores all layers back to back in one vector and reports single-cell changes to an observer. The
// sizes must be set before the cells, because layerSize() reads them; one size of 0 or less makes
// both 0.
MineGrid::MineGrid(int width, int height, int fill)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0),
      cells_(layerSize() * kMineLayerCount, fill)
{
}

void MineGrid::setGID(int gid, int x, int y, MineLayer layer)
{
    if (!contains(x, y)) {
        return;
    }
    int& cell = cells_[index(layer, x, y)];
    // Rewriting the same id is silent, sparing the observer needless updates.
    if (cell == gid) {
        return;
    }
    // Stored before the call, so an observer reading the grid sees the new id.
    cell = gid;
    if (observer_.observer != nullptr) {
        observer_.observer->cellChanged(layer, x, y, gid);
    }
}

std::span<const int> MineGrid::cells(MineLayer layer) const
{
    return std::span<const int>(cells_).subspan(static_cast<std::size_t>(layer) * layerSize(), layerSize());
}

std::span<int> MineGrid::cells(MineLayer layer)
{
    return std::span<int>(cells_).subspan(static_cast<std::size_t>(layer) * layerSize(), layerSize());
}

void MineGrid::fill(MineLayer layer, int gid)
{
    std::ranges::fill(cells(layer), gid);
}

} // namespace delvix
