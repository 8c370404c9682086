// A loose rock waiting to drop after the tile under it was dug out.
#pragma once

namespace delvix {

/// Seconds between undermining a rock and its drop.
inline constexpr float kRockFallDelaySeconds = 3.0F;

struct RockFall {
    int x = 0;  ///< the rock's column
    int y = 0;  ///< the rock's row
    float timeLeft = kRockFallDelaySeconds;
    friend bool operator==(const RockFall&, const RockFall&) = default;
};

} // namespace delvix
