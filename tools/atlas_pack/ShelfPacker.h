// Places rectangles on one page in shelves (rows of frames sorted by height).
#pragma once

#include <string>
#include <vector>

namespace tools {

struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
    int x = 0;  ///< set by packShelves: top-left corner in the page
    int y = 0;
};

struct PackedPage {
    int width = 0;
    int height = 0;
};

/// Places every item with `padding` pixels between neighbours and picks the page width (a power
/// of two up to `maxWidth`) that gives the shortest long side, then the smallest area. The order of `items` is kept; only
/// their x, y are set. Returns a 0 x 0 page when an item is wider than `maxWidth`.
PackedPage packShelves(std::vector<PackItem>& items, int padding, int maxWidth = 4096);

} // namespace tools
