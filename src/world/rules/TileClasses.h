// The classes of "game" tile ids that movement, digging, falling rocks and re-shaping test.
#pragma once

#include "world/catalog/OreTable.h"
#include "world/rules/TileIds.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace delvix {

/// One bit per class; a tile id may be in several.
enum class TileClass : std::uint16_t {
    Passable = 1U << 0,          ///< the miner can be inside
    HoldingPlayer = 1U << 1,     ///< the miner does not fall while inside
    FloorLocked = 1U << 2,       ///< the miner cannot move down while inside
    OpenCeiling = 1U << 3,       ///< re-shaping: the tile is open towards the one below it
    OpenFloor = 1U << 4,         ///< re-shaping: the tile is open towards the one above it
    RockFallThrough = 1U << 5,   ///< a falling rock keeps falling through it
    SlidesWhenUndermined = 1U << 6,
    SettlesThrough = 1U << 7,    ///< a sliding structure passes it
    Earth = 1U << 8,             ///< generation may turn it into ore, rock, map piece or artifact
};

namespace detail {

using TileClassTable = std::array<std::uint16_t, tile::kMaxId + 1>;

constexpr void addClass(TileClassTable& table, TileClass c, std::initializer_list<int> ids)
{
    for (int id : ids) {
        table[static_cast<std::size_t>(id)] |= static_cast<std::uint16_t>(c);
    }
}

constexpr TileClassTable makeTileClassTable()
{
    TileClassTable t{};
    addClass(t, TileClass::Passable, {0, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 39});
    addClass(t, TileClass::HoldingPlayer, {8, 9, 14, 15, 16, 17, 18, 19, 23});
    addClass(t, TileClass::FloorLocked, {8, 14, 24, 28, 32});
    addClass(t, TileClass::OpenCeiling, {0, 11, 12, 13});
    addClass(t, TileClass::OpenFloor, {0, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23});
    addClass(t, TileClass::RockFallThrough, {0, 8, 11, 12, 13, 15, 16, 17, 18, 19, 23, 39});
    addClass(t, TileClass::SlidesWhenUndermined, {9, 15, 16, 17, 18, 19, 20, 23});
    addClass(t, TileClass::SettlesThrough, {0, 8, 11, 12, 13, 39});
    addClass(t, TileClass::Earth, {2, 3, 4});
    return t;
}

inline constexpr TileClassTable kTileClasses = makeTileClassTable();

} // namespace detail

/// True when `gid` is in class `c`; ids outside 0..127 (including -1, off the mine) are in none.
constexpr bool isInClass(int gid, TileClass c)
{
    if (gid < 0 || gid > tile::kMaxId) {
        return false;
    }
    return (detail::kTileClasses[static_cast<std::size_t>(gid)] & static_cast<std::uint16_t>(c)) != 0;
}

/// The miner can be inside; every other id is solid.
constexpr bool isGidWalkable(int gid) { return isInClass(gid, TileClass::Passable); }
/// The miner rests inside without falling.
constexpr bool isGidHoldingPlayer(int gid) { return isInClass(gid, TileClass::HoldingPlayer); }
/// No moving down while inside.
constexpr bool isGidFloorLocked(int gid) { return isInClass(gid, TileClass::FloorLocked); }
/// The ore table has a row for the id (ores, artifacts, gem quarters, map piece).
constexpr bool isColectable(int gid) { return findOre(gid).gid != kOreClosingGid; }
constexpr bool isOpenCeiling(int gid) { return isInClass(gid, TileClass::OpenCeiling); }
constexpr bool isOpenFloor(int gid) { return isInClass(gid, TileClass::OpenFloor); }
constexpr bool isRockFallThrough(int gid) { return isInClass(gid, TileClass::RockFallThrough); }
constexpr bool slidesWhenUndermined(int gid) { return isInClass(gid, TileClass::SlidesWhenUndermined); }
constexpr bool settlesThrough(int gid) { return isInClass(gid, TileClass::SettlesThrough); }
constexpr bool isEarth(int gid) { return isInClass(gid, TileClass::Earth); }
constexpr bool isSign(int gid) { return gid >= tile::kSignFirst && gid <= tile::kSignLast; }
constexpr bool isGemQuarter(int gid) { return gid >= tile::kGemTopLeft && gid <= tile::kGemBottomRight; }

} // namespace delvix
