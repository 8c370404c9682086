// The miner's animation cycles: which atlas frame each step shows, and where a pick stroke ends.
#pragma once

#include <array>
#include <string_view>

namespace delvix {

enum class AnimationKind : int { Idle = 0, Walk = 1, Pick = 2 };

/// One cycle: its frames in order (the idle cycle uses four of the six places).
struct AnimationCycle {
    AnimationKind kind;
    int length;
    std::array<std::string_view, 6> frames;
};

inline constexpr std::array<AnimationCycle, 3> kMinerAnimationCycles{{
    {AnimationKind::Idle, 4, {"idle101.png", "idle102.png", "idle103.png", "idle102.png", "", ""}},
    {AnimationKind::Walk, 6, {"walk100.png", "walk101.png", "walk102.png", "walk103.png", "walk104.png", "walk105.png"}},
    {AnimationKind::Pick, 6, {"pick001.png", "pick002.png", "pick003.png", "pick004.png", "pick005.png", "pick006.png"}},
}};

/// The frame the miner sprite is created with.
inline constexpr std::string_view kMinerFirstFrame = "idle001.png";

/// What one animation step shows and where it leaves the cycle.
struct AnimationStep {
    std::string_view frame;  ///< the atlas frame to show now
    int nextFrame = 0;
    bool strokeEnded = false;  ///< the last pick frame was shown: the dig stroke is over
};

/// Shows `frame` of `kind`'s cycle (a frame past the cycle's end shows its first) and moves on.
AnimationStep stepMinerAnimation(AnimationKind kind, int frame);

} // namespace delvix
