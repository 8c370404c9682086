// The miner's stamina ("health" in the save block): what one crack stage costs and when it
// runs out.
#pragma once

#include "world/rules/DigRules.h"

namespace delvix {

inline constexpr float kFullStamina = 100.0F;

/// Takes one crack stage's stamina from `health`. Returns true when that left it below zero:
/// it is then set to 0 and the game is over. Exactly 0 is still alive.
constexpr bool decHealth(float& health)
{
    health -= kStaminaPerCrackStage;
    if (health < 0.0F) {
        health = 0.0F;
        return true;
    }
    return false;
}

} // namespace delvix
