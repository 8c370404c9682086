// Measured, clamped frame times for window runs.
#include "desktop/FrameClock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

double FrameClock::clamp(double measured)
{
    if (!(measured > 0.0)) // also catches NaN
        return 0.0;
    return std::min(measured, kMaxFrameTime);
}

FrameClock::FrameClock(double interval) : interval_(interval) {}

double FrameClock::tick()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t before = last_;
    last_ = now;
    if (!started_) {
        started_ = true;
        return interval_;
    }
    return clamp(static_cast<double>(now - before) / static_cast<double>(SDL_GetPerformanceFrequency()));
}

void FrameClock::waitForNextFrame() const
{
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    const double left = interval_ - spent;
    // Whole milliseconds only, rounded down: SDL_Delay may oversleep, never undersleep.
    if (left > 0.001)
        SDL_Delay(static_cast<Uint32>(std::floor(left * 1000.0)));
}

} // namespace desktop
