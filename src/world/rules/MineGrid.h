// The whole mine (both stacked maps) as plain tile-id arrays, one per layer.
#pragma once

#include "world/rules/MineLayer.h"
#include "world/rules/TileIds.h"

#include <cstddef>
#include <span>
#include <vector>

namespace delvix {

/// A tile position: column from the left, row from the top of the upper map.
struct TileCoord {
    int x = 0;
    int y = 0;
    friend bool operator==(const TileCoord&, const TileCoord&) = default;
};

/// Where a mine row lives in the two maps the game draws.
struct MapRow {
    bool lower;  ///< false: the upper map
    int row;     ///< the row inside that map
    friend bool operator==(const MapRow&, const MapRow&) = default;
};

/// Rows 0..149 are the upper map; row 150 is the lower map's row 0.
inline constexpr int kUpperMapRows = 150;

constexpr MapRow splitMapRow(int y)
{
    return y > kUpperMapRows - 1 ? MapRow{true, y - kUpperMapRows} : MapRow{false, y};
}

/// Told of every cell whose id a write changed, so that a drawn copy can follow the grid.
class MineGridObserver {
public:
    virtual ~MineGridObserver() = default;
    virtual void cellChanged(MineLayer layer, int x, int y, int gid) = 0;
};

/// Tile ids of the four layers over `width` x `height` cells. Reads outside the grid give
/// tile::kNone on every layer and writes outside it are ignored, so rules that look one tile
/// past an edge stay safe. Access never allocates.
class MineGrid {
public:
    /// The shipped mine: 100 columns, both maps' 300 rows.
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 300;

    MineGrid() = default;
    /// A grid with every cell of every layer set to `fill`; negative sizes count as 0.
    MineGrid(int width, int height, int fill = tile::kEmpty);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    /// The id at (x, y) of `layer`, or tile::kNone outside the grid.
    [[nodiscard]] int getGID(int x, int y, MineLayer layer) const
    {
        return contains(x, y) ? cells_[index(layer, x, y)] : tile::kNone;
    }
    /// Writes `gid` at (x, y) of `layer`; nothing happens outside the grid.
    void setGID(int gid, int x, int y, MineLayer layer);

    /// Every cell of `layer`, row 0 first and column 0 first within a row.
    [[nodiscard]] std::span<const int> cells(MineLayer layer) const;
    /// Writable cells of `layer`; bulk writes through this bypass the observer.
    [[nodiscard]] std::span<int> cells(MineLayer layer);
    /// Sets every cell of `layer` to `gid` (bypasses the observer).
    void fill(MineLayer layer, int gid);

    /// The observer told of changed cells (borrowed; nullptr for none). It belongs to this
    /// grid object: a copy starts without one, and assigning another grid's cells keeps it.
    void setObserver(MineGridObserver* observer) { observer_.observer = observer; }

private:
    [[nodiscard]] std::size_t layerSize() const
    {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }
    [[nodiscard]] std::size_t index(MineLayer layer, int x, int y) const
    {
        return static_cast<std::size_t>(layer) * layerSize() +
               static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    // A copied grid must not report its changes to the original's drawn copy.
    struct ObserverSlot {
        ObserverSlot() = default;
        ObserverSlot(const ObserverSlot&) {}
        ObserverSlot& operator=(const ObserverSlot&) { return *this; }
        MineGridObserver* observer = nullptr;
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<int> cells_;
    ObserverSlot observer_;
};

} // namespace delvix
