// The kinds of scene transition the stage can play.
#pragma once

#include <cstdint>

namespace stage {

enum class TransitionKind : std::uint8_t {
    Fade,             ///< the old scene fades to black, the new one comes out of it
    SplitColumns,     ///< the old scene splits into columns sliding up and down, off the new one
    FlipAngular,      ///< a flip about the diagonal
    FlipX,            ///< a flip about the horizontal axis
    FlipY,            ///< a flip about the vertical axis
    JumpZoom,         ///< the old scene shrinks and jumps out, the new one jumps in and grows
    MoveInBottom,     ///< the new scene moves in from the bottom over the old one
    MoveInLeft,       ///< the new scene moves in from the left over the old one
    RotateZoom,       ///< the old scene spins away shrinking, the new one spins in growing
    ShrinkGrow,       ///< the old scene shrinks while the new one grows
    SlideInBottom,    ///< the new scene slides in from the bottom, pushing the old one out the top
    ZoomFlipAngular,  ///< a diagonal flip, zooming out and back in
    ZoomFlipX,        ///< a flip about the horizontal axis, zooming out and back in
};

inline constexpr int kTransitionKindCount = 13;

} // namespace stage
