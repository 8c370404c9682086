// Writing and reading the bytes of a save slot.
#include "world/save/SaveSlot.h"

#include <algorithm>
#include <cstring>

namespace delvix {

namespace {

// Turns a slot and its two tile layers into one byte image and back. Writing lays down header,
// block, stock, discovery flags, the game layer and the fog layer, in that order. Reading copies
// over values the caller has already filled in, so whatever the input lacks keeps its running
// value. The input's size picks the layout first, because that decides where the tiles start. The
// tiles are then read only if the magic matches and the header's width and height are positive.
constexpr char kMagic[4] = {'D', 'L', 'V', 'X'};
constexpr std::size_t kHeaderWidthOffset = 16;
constexpr std::size_t kHeaderHeightOffset = 20;

// Copying bytes avoids an aligned access through a byte pointer; the order is the machine's, which
// PersistentBlock.h requires to be little-endian.
void putInt32(std::uint8_t* at, std::int32_t value)
{
    std::memcpy(at, &value, sizeof value);
}

std::int32_t getInt32(const std::uint8_t* at)
{
    std::int32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Copies what the input holds of [offset, offset + size) to `out`; the rest of `out` stays.
void copyAvailable(std::span<const std::uint8_t> bytes, std::size_t offset, void* out, std::size_t size)
{
    // Has to come before the subtraction below, which would wrap for an offset past the end. An
    // input of 100 bytes gives the block at offset 32 its first 68 bytes.
    if (offset >= bytes.size())
        return;
    std::memcpy(out, bytes.data() + offset, std::min(size, bytes.size() - offset));
}

// The earlier block ended at offset 64; everything after it starts as in a new game.
void resetBlockPastEarlierLayout(PersistentBlock& block)
{
    // The 0 passed as money has no effect: money sits at offset 32, before the part that is
    // copied.
    const PersistentBlock fresh = newGameSlot(0).block;
    auto* to = reinterpret_cast<std::uint8_t*>(&block);
    const auto* from = reinterpret_cast<const std::uint8_t*>(&fresh);
    std::memcpy(to + kEarlierBlockSize, from + kEarlierBlockSize, sizeof block - kEarlierBlockSize);
}

// Lays a layer stored `fileWidth` x `fileHeight` from `base` onto `layer`, row by row, as far
// as the input reaches; cells outside the running mine are skipped.
void readLayer(std::span<const std::uint8_t> bytes, std::uint64_t base, std::int64_t fileWidth,
               std::int64_t fileHeight, const SlotTiles& tiles, std::vector<std::int8_t>& layer)
{
    // index(0, height) is width times height, the cell count. A layer with fewer cells is left
    // alone, so the row copies below stay inside it.
    if (layer.size() < tiles.index(0, tiles.height))
        return;
    const std::int64_t rows = std::min<std::int64_t>(fileHeight, tiles.height);
    const std::int64_t columns = std::min<std::int64_t>(fileWidth, tiles.width);
    if (columns <= 0)
        return;
    for (std::int64_t y = 0; y < rows; ++y) {
        // Rows are spaced by the file's width, not the mine's. With a file 100 wide and a mine 80
        // wide, row 2 is read from base + 200 and written at cell 160, 80 tiles long.
        const std::uint64_t rowStart = base + static_cast<std::uint64_t>(y * fileWidth);
        // Later rows start even further on, so nothing is left to read. A row cut off midway is
        // still copied as far as it goes.
        if (rowStart >= bytes.size())
            return;
        const auto n = static_cast<std::size_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(columns), bytes.size() - rowStart));
        std::memcpy(layer.data() + tiles.index(0, static_cast<int>(y)), bytes.data() + rowStart, n);
    }
}

} // namespace

std::array<std::int32_t, kSlotArraySize> newGameItemCount()
{
    // Items not set below start at 0.
    std::array<std::int32_t, kSlotArraySize> items{};
    items[kItemLadder] = 20;
    items[kItemSupport] = 20;
    items[kItemMedicPack] = 3;
    items[kItemSign] = 20;
    items[kItemWalkway] = 20;
    return items;
}

SaveSlot newGameSlot(std::int32_t money)
{
    // Starts out all zero, so the saved tile, the statistics and the discovery flags need no lines
    // here.
    SaveSlot slot;
    PersistentBlock& b = slot.block;
    b.blockTag = kPersistentBlockTag;
    b.money = money;
    b.health = 100.0f;
    b.pickaxeLevel = 1;
    b.lampLevel = 1;
    b.cartLevel = 1;
    b.robotLevel = 1;
    b.spareOne = 1;
    slot.itemCount = newGameItemCount();
    return slot;
}

std::vector<std::uint8_t> serializeSlot(const SaveSlot& slot, const SlotTiles& tiles)
{
    const std::size_t cells = tiles.index(0, tiles.height);
    // The vector is zero-filled, which also covers the header bytes not written below. A mine of
    // 100 x 200 takes 2856 + 40000 = 42856 bytes, with the fog starting at 22856.
    std::vector<std::uint8_t> out(kSlotTilesOffset + 2 * cells);
    std::uint8_t* p = out.data();
    std::memcpy(p, kMagic, sizeof kMagic);
    putInt32(p + 4, 1);
    putInt32(p + 8, static_cast<std::int32_t>(sizeof(PersistentBlock)));
    putInt32(p + 12, 1);
    putInt32(p + kHeaderWidthOffset, tiles.width);
    putInt32(p + kHeaderHeightOffset, tiles.height);
    std::memcpy(p + kSlotBlockOffset, &slot.block, sizeof slot.block);
    std::memcpy(p + kSlotItemCountOffset, slot.itemCount.data(), sizeof slot.itemCount);
    std::memcpy(p + kSlotOreDiscoveredOffset, slot.oreDiscovered.data(), sizeof slot.oreDiscovered);
    // A layer shorter than the mine leaves its missing cells 0.
    std::memcpy(p + kSlotTilesOffset, tiles.game.data(), std::min(cells, tiles.game.size()));
    // The smaller count also keeps a layer longer than the mine from running past its share of the
    // buffer.
    std::memcpy(p + kSlotTilesOffset + cells, tiles.fog.data(), std::min(cells, tiles.fog.size()));
    return out;
}

SlotReadInfo parseSlot(std::span<const std::uint8_t> bytes, SaveSlot& slot, SlotTiles& tiles)
{
    SlotReadInfo info;
    // Zeroed so that an input too short for the size fields gives 0 x 0, which stops the tile
    // reading below.
    std::uint8_t header[kSlotHeaderSize] = {};
    copyAvailable(bytes, 0, header, sizeof header);
    info.magicMatched = bytes.size() >= sizeof kMagic && std::memcmp(header, kMagic, sizeof kMagic) == 0;
    info.width = getInt32(header + kHeaderWidthOffset);
    info.height = getInt32(header + kHeaderHeightOffset);
    // In the earlier layout the bytes after the first 64 are already tiles, yet they are copied
    // into the block here; the reset below must therefore follow this copy.
    copyAvailable(bytes, kSlotBlockOffset, &slot.block, sizeof slot.block);

    std::uint64_t tilesBase = kSlotTilesOffset;
    if (bytes.size() < kCurrentLayoutMinSize) {
        info.layout = SlotLayout::Earlier;
        resetBlockPastEarlierLayout(slot.block);
        slot.itemCount = newGameItemCount();
        slot.oreDiscovered.fill(0);
        tilesBase = kEarlierTilesOffset;
    } else {
        copyAvailable(bytes, kSlotItemCountOffset, slot.itemCount.data(), sizeof slot.itemCount);
        copyAvailable(bytes, kSlotOreDiscoveredOffset, slot.oreDiscovered.data(), sizeof slot.oreDiscovered);
    }

    if (!info.magicMatched || info.width <= 0 || info.height <= 0)
        return info;
    // Widened before multiplying: 100000 x 100000 is 10000000000, too large for 32 bits.
    const std::int64_t w = info.width;
    const std::int64_t h = info.height;
    readLayer(bytes, tilesBase, w, h, tiles, tiles.game);
    // The fog begins after the whole game layer as stored, so the header's size counts here even
    // if the running mine is smaller.
    readLayer(bytes, tilesBase + static_cast<std::uint64_t>(w * h), w, h, tiles, tiles.fog);
    return info;
}

} // namespace delvix
