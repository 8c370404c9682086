// The numbers of a dig: backpack room, dig time, crack stages, and when a push may start a dig.
#pragma once

#include "world/rules/TileIds.h"

#include <array>

namespace delvix {

/// Backpack room at one mining-cart level.
struct CartCapacityRecord {
    int cartLevel;
    int capacity;
};

/// Room at every cart level the saloon sells; any other level has kDefaultBackpackCapacity.
inline constexpr std::array<CartCapacityRecord, 10> kCartCapacities{{
    {2, 15}, {3, 20}, {4, 25}, {5, 30}, {6, 35}, {7, 40}, {8, 45}, {9, 50}, {10, 60}, {11, 70},
}};
inline constexpr int kDefaultBackpackCapacity = 10;
/// The largest room any level gives; the scene reserves this much so collecting never allocates.
inline constexpr int kMaxBackpackCapacity = 70;

/// Base dig time at one pickaxe level.
struct PickaxeDigTimeRecord {
    int pickaxeLevel;
    float seconds;
};

inline constexpr std::array<PickaxeDigTimeRecord, 10> kPickaxeDigTimes{{
    {2, 1.35F}, {3, 1.2F}, {4, 1.05F}, {5, 0.9F}, {6, 0.75F},
    {7, 0.675F}, {8, 0.6F}, {9, 0.525F}, {10, 0.45F}, {11, 0.375F},
}};
inline constexpr float kDefaultDigSeconds = 1.5F;
inline constexpr float kMinDigSeconds = 0.3F;
inline constexpr float kMaxDigSeconds = 1.5F;

/// The dig cooldown a new game starts with and the most a refill reaches.
inline constexpr float kDigCooldownFull = 0.3F;
/// The cooldown after a tile is removed or a pick stroke ends, so a continued push digs at once.
inline constexpr float kDigCooldownAfterStroke = -0.3F;
/// How often the running dig advances.
inline constexpr float kDigUpdateInterval = 0.05F;
/// Stamina one crack stage costs.
inline constexpr float kStaminaPerCrackStage = 0.5F;

/// The capacity of the backpack at `cartLevel`.
constexpr int getBackpackCapacity(int cartLevel)
{
    for (const CartCapacityRecord& r : kCartCapacities) {
        if (r.cartLevel == cartLevel) {
            return r.capacity;
        }
    }
    return kDefaultBackpackCapacity;
}

/// The dig time at `pickaxeLevel` before the depth factor.
constexpr float baseDigTime(int pickaxeLevel)
{
    for (const PickaxeDigTimeRecord& r : kPickaxeDigTimes) {
        if (r.pickaxeLevel == pickaxeLevel) {
            return r.seconds;
        }
    }
    return kDefaultDigSeconds;
}

/// Seconds to dig any tile with `pickaxeLevel` while the miner is in row `playerTileY` of a
/// mine of `mapRows` rows: the base time grows by a thousandth per percent of depth and is
/// kept within 0.3..1.5 s. A mine without rows counts as depth 0.
float getDigTime(int pickaxeLevel, int playerTileY, int mapRows);

/// The crack stage ("front" id 5, 6, 7, or 0) shown after `total - left` of `total` seconds.
constexpr int crackStageFor(float total, float left)
{
    const float done = total - left;
    if (done >= 0.75F * total) {
        return tile::kCrackThreeQuarters;
    }
    if (done >= 0.5F * total) {
        return tile::kCrackHalf;
    }
    if (done >= 0.25F * total) {
        return tile::kCrackQuarter;
    }
    return tile::kNoCrack;
}

/// The seconds a crack stage left by an earlier stroke takes off a dig of `total` seconds;
/// 0 for a "front" id that is no crack.
constexpr float crackBonus(int frontId, float total)
{
    switch (frontId) {
    case tile::kCrackQuarter: return 0.25F * total;
    case tile::kCrackHalf: return 0.5F * total;
    case tile::kCrackThreeQuarters: return 0.75F * total;
    default: return 0.0F;
    }
}

/// Why a push against a tile does not start a dig (Allowed when it does).
enum class DigRefusal {
    Allowed,
    TargetIsRock,
    CoolingDown,
    StandingOnHoldingMapTile,
    NotUnderground,
    TargetIsPassable,
};

/// The refusal rules of a push: `here` is the "game" id under the miner, `targetGame` and
/// `targetBackground` the target's ids, `cooldown` the dig cooldown after this push's share.
DigRefusal digRefusal(int here, int targetGame, int targetBackground, float cooldown);

} // namespace delvix
