// Fuzz target: any bytes as a save slot, read over running mines of two different sizes.
#include "world/save/SaveSlot.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace delvix;

namespace {

void readOver(std::span<const std::uint8_t> bytes, int width, int height)
{
    SaveSlot slot = newGameSlot(300);
    SlotTiles tiles(width, height);
    const SlotReadInfo info = parseSlot(bytes, slot, tiles);
    // The running mine never changes shape, whatever the header says.
    if (tiles.width != width || tiles.height != height ||
        tiles.game.size() != static_cast<std::size_t>(width * height) || tiles.fog.size() != tiles.game.size())
        std::abort();
    if ((bytes.size() < kCurrentLayoutMinSize) != (info.layout == SlotLayout::Earlier))
        std::abort();
    // What was read saves again in the current layout, sized by the running mine.
    if (serializeSlot(slot, tiles).size() != kSlotTilesOffset + 2 * tiles.game.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    readOver(bytes, 7, 5);
    readOver(bytes, 100, 300);
    return 0;
}
