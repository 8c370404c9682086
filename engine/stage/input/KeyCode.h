// The keys the engine reports: back, the arrows, the d-pad and enter.
#pragma once

#include <cstddef>

namespace stage {

enum class KeyCode {
    back,
    left,
    right,
    up,
    down,
    dpadLeft,
    dpadRight,
    dpadUp,
    dpadDown,
    dpadCenter,
    enter,
};

/// Number of key codes, for tables indexed by code.
inline constexpr std::size_t kKeyCodeCount = 11;

/// The code as a table index.
constexpr std::size_t keyIndex(KeyCode code) { return static_cast<std::size_t>(code); }

} // namespace stage
