// What the game does when the miner enters a tile: the entrance icon of signs, teleports and
// the surface buildings, the rest at the house and the sale at the saloon door.
#pragma once

#include "world/catalog/OreTable.h"
#include "world/rules/MineGrid.h"
#include "world/rules/TileIds.h"

#include <array>
#include <span>

namespace delvix {

/// Entrance icon types the HUD shows.
namespace entrance {
inline constexpr int kNone = 0;
inline constexpr int kSaloon = 11;
inline constexpr int kHouse = 13;
inline constexpr int kTurnSign = 14;
inline constexpr int kBank = 15;
inline constexpr int kTeleport = 17;
} // namespace entrance

enum class PlaceAction {
    ShowIcon,   ///< show `icon`
    AtHouse,    ///< stamina to full; the house icon only from house level 2
    AtSaloon,   ///< sell the backpack when it holds anything, then show the saloon icon
    LeaveIcon,  ///< neither show nor hide
    HideIcon,
};

/// A row matches a tile id in [gidFirst, gidLast] (any id when gidFirst is -1) standing at a
/// column in [columnFirst, columnLast] of `row` (any place when row is -1).
struct PlaceRule {
    int gidFirst;
    int gidLast;
    int columnFirst;
    int columnLast;
    int row;
    PlaceAction action;
    int icon;
};

inline constexpr int kSurfaceRow = 4;

/// The first matching row wins; the last matches everything.
inline constexpr std::array<PlaceRule, 7> kPlaceRules{{
    {tile::kSignFirst, tile::kSignLast, 0, 0, -1, PlaceAction::ShowIcon, entrance::kTurnSign},
    {tile::kTeleport, tile::kTeleport, 0, 0, -1, PlaceAction::ShowIcon, entrance::kTeleport},
    {-1, -1, 33, 34, kSurfaceRow, PlaceAction::AtHouse, entrance::kHouse},
    {-1, -1, 38, 39, kSurfaceRow, PlaceAction::LeaveIcon, entrance::kNone},
    {-1, -1, 37, 37, kSurfaceRow, PlaceAction::AtSaloon, entrance::kSaloon},
    {-1, -1, 42, 43, kSurfaceRow, PlaceAction::ShowIcon, entrance::kBank},
    {-1, -1, 0, 0, -1, PlaceAction::HideIcon, entrance::kNone},
}};

/// The rule for the miner in tile `at`, whose "game" id is `gid`.
constexpr const PlaceRule& placeRuleFor(int gid, TileCoord at)
{
    for (const PlaceRule& rule : kPlaceRules) {
        const bool gidMatches = rule.gidFirst < 0 || (gid >= rule.gidFirst && gid <= rule.gidLast);
        const bool placeMatches =
            rule.row < 0 || (at.y == rule.row && at.x >= rule.columnFirst && at.x <= rule.columnLast);
        if (gidMatches && placeMatches) {
            return rule;
        }
    }
    return kPlaceRules.back();
}

/// The money the backpack sells for: each piece at its ore-table value (unknown ids at the
/// closing row's).
constexpr int backpackSaleValue(std::span<const int> backpack)
{
    int sum = 0;
    for (int gid : backpack) {
        sum += findOre(gid).value;
    }
    return sum;
}

} // namespace delvix
