// Stepping through the miner's animation cycles.
#include "world/rules/MinerAnimation.h"

#include <cstddef>

namespace delvix {

// Looks up the cycle for `kind` and hands back the index to pass in next time, so the caller keeps
// the animation's place between calls.
AnimationStep stepMinerAnimation(AnimationKind kind, int frame)
{
    const AnimationCycle* cycle = &kMinerAnimationCycles[0];
    for (const AnimationCycle& c : kMinerAnimationCycles) {
        if (c.kind == kind) {
            cycle = &c;
        }
    }
    if (frame < 0 || frame >= cycle->length) {
        frame = 0;
    }
    AnimationStep step;
    step.frame = cycle->frames[static_cast<std::size_t>(frame)];
    // The idle cycle of length 4 runs 0, 1, 2, 3, 0 and never reaches its empty places.
    step.nextFrame = frame + 1 < cycle->length ? frame + 1 : 0;
    step.strokeEnded = kind == AnimationKind::Pick && frame == cycle->length - 1;
    return step;
}

} // namespace delvix
