// The sideways jitter of the mine while rocks are pending, as an anchor offset of the map
// container.
#pragma once

namespace delvix {

/// The next offset after `previous`, from a random draw `random` (non-negative): a few
/// thousandths of the container's width, alternating sides.
constexpr float nextShakeOffset(float previous, long random)
{
    const float v = static_cast<float>(random % 10) * 0.001F;
    return previous <= 0.0F ? v : -v;
}

} // namespace delvix
