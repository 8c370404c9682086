// A save slot's content and its byte layout: header "DLVX", persistent block, stock, discovered
// ores and the tiles; also the older, shorter layout that only a file's size gives away.
#pragma once

#include "world/save/PersistentBlock.h"
#include "world/save/SlotTiles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace delvix {

/// Entries of `itemCount` (by item id) and `oreDiscovered` (by tile id).
inline constexpr std::size_t kSlotArraySize = 300;

/// Item ids the new-game stock is made of.
inline constexpr std::size_t kItemLadder = 0;
inline constexpr std::size_t kItemSupport = 1;
inline constexpr std::size_t kItemMedicPack = 3;
inline constexpr std::size_t kItemSign = 5;
inline constexpr std::size_t kItemWalkway = 6;

/// Byte offsets of the current layout.
inline constexpr std::size_t kSlotHeaderSize = 32;
inline constexpr std::size_t kSlotBlockOffset = kSlotHeaderSize;
inline constexpr std::size_t kSlotItemCountOffset = kSlotBlockOffset + sizeof(PersistentBlock);
inline constexpr std::size_t kSlotOreDiscoveredOffset = kSlotItemCountOffset + kSlotArraySize * 4;
inline constexpr std::size_t kSlotTilesOffset = kSlotOreDiscoveredOffset + kSlotArraySize * 4;
static_assert(kSlotItemCountOffset == 456 && kSlotOreDiscoveredOffset == 1656 && kSlotTilesOffset == 2856);

/// The earlier layout kept a 64-byte block and no arrays; files below this size are read so.
inline constexpr std::size_t kEarlierBlockSize = 64;
inline constexpr std::size_t kEarlierTilesOffset = kSlotBlockOffset + kEarlierBlockSize;
inline constexpr std::size_t kCurrentLayoutMinSize = 30097;

/// What a slot holds besides its tiles.
struct SaveSlot {
    PersistentBlock block{};
    std::array<std::int32_t, kSlotArraySize> itemCount{};
    std::array<std::int32_t, kSlotArraySize> oreDiscovered{};
};

/// The values a new game starts with, carrying `money` over.
[[nodiscard]] SaveSlot newGameSlot(std::int32_t money);

/// The stock a new game starts with: 20 ladders, supports, signs and walkways, 3 medic packs.
[[nodiscard]] std::array<std::int32_t, kSlotArraySize> newGameItemCount();

/// The slot file's bytes in the current layout; the header's size is the tiles' size.
[[nodiscard]] std::vector<std::uint8_t> serializeSlot(const SaveSlot& slot, const SlotTiles& tiles);

enum class SlotLayout { Current, Earlier };

/// What reading a slot found.
struct SlotReadInfo {
    SlotLayout layout = SlotLayout::Current;
    bool magicMatched = false;  ///< false: the tiles were left alone
    std::int32_t width = 0;     ///< as the header says
    std::int32_t height = 0;
};

/// Reads a slot file's bytes over `slot` and `tiles`, which hold the running game's values
/// (new-game defaults and the maps' tiles) beforehand. The block, stock and ore flags are taken
/// whatever the magic; the tiles only under "DLVX", laid out by the header's width and height.
/// Tiles outside `tiles`, and tiles the file is too short to hold, keep their values; nothing
/// is read past the input or sized from the header.
SlotReadInfo parseSlot(std::span<const std::uint8_t> bytes, SaveSlot& slot, SlotTiles& tiles);

} // namespace delvix
