// Shelf packing: tall frames first, each shelf as high as its first frame.
#include "ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace tools {

namespace {

// Height of the page when shelves are `width` wide; fills x, y through `order`.
int layout(std::vector<PackItem>& items, const std::vector<std::size_t>& order, int padding, int width)
{
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    for (std::size_t i : order) {
        PackItem& item = items[i];
        if (x > 0 && x + item.width > width) {
            y += shelfHeight + padding;
            x = 0;
            shelfHeight = 0;
        }
        item.x = x;
        item.y = y;
        x += item.width + padding;
        shelfHeight = std::max(shelfHeight, item.height);
    }
    return y + shelfHeight;
}

} // namespace

PackedPage packShelves(std::vector<PackItem>& items, int padding, int maxWidth)
{
    if (items.empty())
        return {1, 1};
    int widest = 0;
    for (const PackItem& item : items)
        widest = std::max(widest, item.width);
    if (widest > maxWidth)
        return {};

    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].height > items[b].height; });

    int bestWidth = 0;
    long long bestArea = 0;
    int bestHeight = 0;
    for (int width = 16; width <= maxWidth; width *= 2) {
        if (width < widest)
            continue;
        const int height = layout(items, order, padding, width);
        const long long area = static_cast<long long>(width) * height;
        // The page with the shortest long side wins (GPUs limit the side, not the area); then the smaller.
        const int side = std::max(width, height);
        const int bestSide = std::max(bestWidth, bestHeight);
        if (bestWidth == 0 || side < bestSide || (side == bestSide && area < bestArea)) {
            bestWidth = width;
            bestArea = area;
            bestHeight = height;
        }
    }
    if (bestWidth == 0)
        return {};
    layout(items, order, padding, bestWidth);
    return {bestWidth, bestHeight};
}

} // namespace tools
