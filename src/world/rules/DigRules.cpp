// Dig time with its depth factor and the refusal rules of a push.
#include "world/rules/DigRules.h"

#include "world/rules/TileClasses.h"

#include <algorithm>

namespace delvix {

// Works out how long a dig takes and whether a push may start one, from plain numbers and tile ids
// without any stored state.
float getDigTime(int pickaxeLevel, int playerTileY, int mapRows)
{
    float depthPercent = 0.0F;
    if (mapRows > 0) {
        // Row 100 of 200 is 50 percent, a factor of 1.05, so pickaxe level 2 needs 1.35 x 1.05 =
        // 1.4175 s.
        depthPercent = static_cast<float>(playerTileY) / (static_cast<float>(mapRows) / 100.0F);
    }
    const float t = baseDigTime(pickaxeLevel) * (1.0F + depthPercent / 1000.0F);
    // The default 1.5 s already sits at the upper bound, so depth slows only upgraded pickaxes.
    return std::clamp(t, kMinDigSeconds, kMaxDigSeconds);
}

// The first matching rule wins, so rock is reported even during the cooldown. A cooldown of
// exactly 0 lets the push through.
DigRefusal digRefusal(int here, int targetGame, int targetBackground, float cooldown)
{
    if (targetGame == tile::kRock) {
        return DigRefusal::TargetIsRock;
    }
    if (cooldown > 0.0F) {
        return DigRefusal::CoolingDown;
    }
    if (here == tile::kHoldingMapTile) {
        return DigRefusal::StandingOnHoldingMapTile;
    }
    if (targetBackground != tile::kUnderground) {
        return DigRefusal::NotUnderground;
    }
    if (isGidWalkable(targetGame)) {
        return DigRefusal::TargetIsPassable;
    }
    return DigRefusal::Allowed;
}

} // namespace delvix
