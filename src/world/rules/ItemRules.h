// The miner's items as rules over plain data: prices by level, what a purchase raises, where
// an item may be used on the grid and what it builds there, signs turning, the stock message.
#pragma once

#include "app/profile/ProfileRecord.h"
#include "world/catalog/ItemCatalog.h"
#include "world/rules/MineGrid.h"
#include "world/rules/PlaceReaction.h"
#include "world/rules/TileIds.h"
#include "world/save/PersistentBlock.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace delvix {

/// The levels the price of a level item is read from.
struct ItemLevels {
    int lamp = 1;
    int cart = 1;
    int pickaxe = 1;
    int robot = 1;
    int house = 0;  ///< the profile's
};

/// The price in `prices` at `level`: levels 1..10 pay prices[level - 1], level -1 pays
/// prices[0], every other level (0 among them) has no price.
constexpr int priceAtLevel(const std::array<int, 10>& prices, int level)
{
    if (level >= 1 && level <= static_cast<int>(prices.size()))
        return prices[static_cast<std::size_t>(level - 1)];
    return level == -1 ? prices[0] : 0;
}

/// The price of one more unit, or one more level, of item `index`; 0 when it cannot be bought
/// (not for sale, the last level reached, or no such item).
int priceForNewItem(int index, const ItemLevels& levels);

/// A purchase is made only at a price of at least 1 that the money, read as unsigned, covers.
constexpr bool canAfford(std::int32_t money, int price)
{
    return price >= 1 && static_cast<std::uint32_t>(money) >= static_cast<std::uint32_t>(price);
}

/// What buying an item raises besides spending the money.
enum class PurchaseKind {
    Stock,         ///< the item's count
    Lamp,          ///< lampLevel
    MiningCart,    ///< cartLevel
    Pickaxe,       ///< pickaxeLevel
    RobotUpgrade,  ///< robotLevel
    HouseUpgrade,  ///< the profile's house level
};

constexpr PurchaseKind purchaseKindOf(int index)
{
    switch (index) {
    case item::kLamp: return PurchaseKind::Lamp;
    case item::kMiningCart: return PurchaseKind::MiningCart;
    case item::kPickaxe: return PurchaseKind::Pickaxe;
    case item::kRobotUpgrade: return PurchaseKind::RobotUpgrade;
    case item::kHouseUpgrade: return PurchaseKind::HouseUpgrade;
    default: return PurchaseKind::Stock;
    }
}

/// A robot below level 1 upgrades as if it had level 1.
constexpr int nextRobotLevel(int level) { return std::max(level, 1) + 1; }
/// A profile that never started a game upgrades from the first house.
constexpr int nextHouseLevel(int level) { return (level == 0 ? 1 : level) + 1; }

/// Ground a structure can be built into: empty or dug out.
constexpr bool isBuildableGround(int gid)
{
    return gid == tile::kEmpty || gid == tile::kTunnelOpenAbove || gid == tile::kTunnelOpenBelow ||
           gid == tile::kTunnelClosed;
}

/// Which tile a use acts on.
enum class UseTarget {
    Miner,   ///< the miner's own tile, whatever it holds
    Here,    ///< the miner's own tile, when it is buildable ground
    Beside,  ///< the tile the miner faces, when it is in the mine and buildable ground
};

/// What using one item does besides its placement.
enum class UseEffect {
    Build,      ///< writes `gid` at the target
    RevealMap,  ///< lifts the fog around the miner as a map does
    Heal,       ///< stamina to full
    Robot,      ///< starts a robot on the miner's tile, facing like him
};

/// One usable item: where it acts, what it does, the entrance icon it offers afterwards, and
/// the statistic counted in the game and in the profile.
struct ItemUseRule {
    int item;
    UseTarget target;
    UseEffect effect;
    int gid;   ///< built id; 0 for none
    int icon;  ///< entrance icon shown after building; entrance::kNone for none
    std::int32_t PersistentBlock::*gameStat;
    LifetimeStat profileStat;
};

inline constexpr std::array<ItemUseRule, 8> kItemUseRules{{
    {item::kLadder, UseTarget::Here, UseEffect::Build, tile::kLadder, entrance::kNone, &PersistentBlock::statLadders,
     LifetimeStat::LaddersUsed},
    {item::kSupport, UseTarget::Here, UseEffect::Build, tile::kSupport, entrance::kNone,
     &PersistentBlock::statSupports, LifetimeStat::SupportsUsed},
    {item::kMap, UseTarget::Miner, UseEffect::RevealMap, 0, entrance::kNone, &PersistentBlock::statMaps,
     LifetimeStat::MapsUsed},
    {item::kMedicPack, UseTarget::Miner, UseEffect::Heal, 0, entrance::kNone, &PersistentBlock::statMedics,
     LifetimeStat::MedicsUsed},
    {item::kSign, UseTarget::Here, UseEffect::Build, tile::kSignPlaced, entrance::kTurnSign,
     &PersistentBlock::statSigns, LifetimeStat::SignsUsed},
    {item::kWalkway, UseTarget::Beside, UseEffect::Build, tile::kWalkway, entrance::kNone,
     &PersistentBlock::statWalkways, LifetimeStat::WalkwaysUsed},
    {item::kTeleport, UseTarget::Here, UseEffect::Build, tile::kTeleport, entrance::kTeleport,
     &PersistentBlock::statTeleports, LifetimeStat::TeleportsUsed},
    {item::kRobot, UseTarget::Miner, UseEffect::Robot, 0, entrance::kNone, &PersistentBlock::statRobots,
     LifetimeStat::Robots},
}};

/// The use rule of item `index`, or nullptr for the items that cannot be used (the lift, the
/// remove tool and the level items).
constexpr const ItemUseRule* itemUseRuleFor(int index)
{
    for (const ItemUseRule& rule : kItemUseRules) {
        if (rule.item == index)
            return &rule;
    }
    return nullptr;
}

/// Where a use acts.
struct ItemPlacement {
    bool allowed = false;
    TileCoord tile;
};

/// A robot asked for by the use of item "Robot": where it starts, the way it faces and the
/// robot level that decides its program. The robot miner turns requests into robots.
struct RobotRequest {
    TileCoord tile;
    bool facingLeft = false;
    int robotLevel = 1;
};

/// The tile `rule` acts on for a miner on `miner` (facing left or right), and whether the
/// grid lets it act there.
ItemPlacement placementFor(const ItemUseRule& rule, const MineGrid& grid, TileCoord miner, bool facingLeft);

/// The next direction of a sign: 19, 15, 18, 16, 17 and back to 19; tile::kNone for an id
/// that is no sign.
constexpr int nextSignDirection(int gid)
{
    switch (gid) {
    case 15: return 18;
    case 16: return 17;
    case 17: return 19;
    case 18: return 16;
    case 19: return 15;
    default: return tile::kNone;
    }
}

/// The text telling the stock of an item after a purchase, from the translated format of
/// "You have %d %s". A format holding "{REVERSE}" loses the marker and takes the name in its
/// first conversion and the count in its second; any other has the count put in for its first
/// "%d" and then the name for its first "%s".
std::string stockMessage(std::string_view translatedFormat, std::string_view name, int count);

} // namespace delvix
