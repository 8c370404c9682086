// The 424-byte persistent block of a game, stored byte for byte in its save slot.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace delvix {

/// The game state that survives in a slot: money, stamina, levels, the saved tile and the
/// game's own statistics. Little-endian, no padding; value-initialise for all zero.
struct PersistentBlock {
    std::uint8_t blockTag;          ///< 10
    // Named bytes instead of compiler padding: 1 + 31 puts the money at offset 32.
    std::uint8_t reserved1[31];
    std::int32_t money;
    float health;                   ///< stamina 0..100
    // Holds offsets 40 to 43, so that the levels start at 44.
    std::int32_t reserved40;
    std::int32_t pickaxeLevel;
    std::int32_t lampLevel;
    std::int32_t cartLevel;
    std::int32_t savedTileX;        ///< miner column when saved
    std::int32_t savedTileY;        ///< miner row when saved
    // First field past the 64 bytes of the earlier block. When a file of that layout is read, this
    // field and everything after it take new-game values.
    std::int32_t statPlaySeconds;
    std::int32_t statSessions;
    std::int32_t statDays;
    std::int32_t statMoneyEarned;
    std::int32_t statMoneySpent;
    std::int32_t statBestDepth;
    std::int32_t statOresDug;
    std::int32_t statEarthDug;
    std::int32_t statLadders;
    std::int32_t statSupports;
    std::int32_t statLifts;
    std::int32_t statMedics;
    std::int32_t statSigns;
    std::int32_t statWalkways;
    std::int32_t statTeleports;
    // Lies past the earlier block too, so a file of that layout yields level 1 here, not 0.
    std::int32_t robotLevel;
    std::int32_t statRobots;
    std::int32_t statMaps;
    // Zero in a value-initialised block; newGameSlot sets the 1.
    std::int32_t spareOne;          ///< 1
    // Fills the block up to 424 bytes. A new 4-byte field placed at offset 140 would have to
    // shrink this array to 280 to keep the size.
    std::uint8_t reserved140[284];
};

inline constexpr std::uint8_t kPersistentBlockTag = 10;

// The fields are copied to and from the file without swapping bytes, so a big-endian build would
// misread every number.
static_assert(std::endian::native == std::endian::little, "save slots are little-endian images");
// Trivial copying is what allows memcpy on the whole block, and standard layout is what makes the
// offsetof checks below well defined.
static_assert(std::is_trivially_copyable_v<PersistentBlock> && std::is_standard_layout_v<PersistentBlock>);
// The health goes into the slot as its raw four bytes, so its format has to be fixed as well.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
// These checks pin each field to its place in the file. Inserting, removing or resizing one stops
// the build instead of silently shifting the later fields of existing saves.
static_assert(offsetof(PersistentBlock, blockTag) == 0);
static_assert(offsetof(PersistentBlock, reserved1) == 1);
static_assert(offsetof(PersistentBlock, money) == 32);
static_assert(offsetof(PersistentBlock, health) == 36);
static_assert(offsetof(PersistentBlock, reserved40) == 40);
static_assert(offsetof(PersistentBlock, pickaxeLevel) == 44);
static_assert(offsetof(PersistentBlock, lampLevel) == 48);
static_assert(offsetof(PersistentBlock, cartLevel) == 52);
static_assert(offsetof(PersistentBlock, savedTileX) == 56);
static_assert(offsetof(PersistentBlock, savedTileY) == 60);
// Must equal kEarlierBlockSize, the point from which an earlier file's block is reset.
static_assert(offsetof(PersistentBlock, statPlaySeconds) == 64);
static_assert(offsetof(PersistentBlock, statSessions) == 68);
static_assert(offsetof(PersistentBlock, statDays) == 72);
static_assert(offsetof(PersistentBlock, statMoneyEarned) == 76);
static_assert(offsetof(PersistentBlock, statMoneySpent) == 80);
static_assert(offsetof(PersistentBlock, statBestDepth) == 84);
static_assert(offsetof(PersistentBlock, statOresDug) == 88);
static_assert(offsetof(PersistentBlock, statEarthDug) == 92);
static_assert(offsetof(PersistentBlock, statLadders) == 96);
static_assert(offsetof(PersistentBlock, statSupports) == 100);
static_assert(offsetof(PersistentBlock, statLifts) == 104);
static_assert(offsetof(PersistentBlock, statMedics) == 108);
static_assert(offsetof(PersistentBlock, statSigns) == 112);
static_assert(offsetof(PersistentBlock, statWalkways) == 116);
static_assert(offsetof(PersistentBlock, statTeleports) == 120);
static_assert(offsetof(PersistentBlock, robotLevel) == 124);
static_assert(offsetof(PersistentBlock, statRobots) == 128);
static_assert(offsetof(PersistentBlock, statMaps) == 132);
static_assert(offsetof(PersistentBlock, spareOne) == 136);
static_assert(offsetof(PersistentBlock, reserved140) == 140);
// The stock follows the block in the file, at 32 + 424 = 456, so a new size would move the arrays
// and the tiles.
static_assert(sizeof(PersistentBlock) == 424);

} // namespace delvix
