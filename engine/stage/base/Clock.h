// Wall-clock and monotonic time in milliseconds.
#pragma once

#include <cstdint>
#include <functional>

namespace stage {

/// Milliseconds since the epoch (the game's "current time").
[[nodiscard]] std::int64_t currentTimeMillis();
/// Replaces the time source (tests, deterministic headless runs); empty restores the system clock.
void setTimeSource(std::function<std::int64_t()> source);

} // namespace stage
