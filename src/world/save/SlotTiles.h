// The two tile layers a save slot carries ("game" and "fog"), as plain row-major bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace delvix {

/// Tile ids of the layers "game" and "fog" of the whole mine (upper and lower map stacked),
/// row 0 first and column 0 first within a row. Ids are kept as the signed bytes a slot
/// stores, so the tile set keeps every id of these layers in 0..127.
struct SlotTiles {
    SlotTiles() = default;
    /// A mine of `width` x `height` tiles, every id 0.
    SlotTiles(int width, int height);

    [[nodiscard]] std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    int width = 0;
    int height = 0;
    std::vector<std::int8_t> game;
    std::vector<std::int8_t> fog;
};

inline SlotTiles::SlotTiles(int w, int h)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
      game(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      fog(game.size(), 0)
{
}

} // namespace delvix
