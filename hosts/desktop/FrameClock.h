// The frame time of window runs: measured between frames and clamped, so a stall (a
// dragged window, a debugger) does not make the game jump ahead.
#pragma once

#include <cstdint>

namespace desktop {

class FrameClock {
public:
    /// The longest frame time the game is given, in seconds.
    static constexpr double kMaxFrameTime = 0.1;

    /// `measured` seconds as the game should see them: within 0..kMaxFrameTime.
    static double clamp(double measured);

    /// Starts measuring; the first tick() reports `interval`.
    explicit FrameClock(double interval);

    /// The clamped time since the previous tick.
    double tick();
    /// Sleeps away what is left of the frame interval since the last tick.
    void waitForNextFrame() const;

private:
    double interval_;
    std::uint64_t last_ = 0;
    bool started_ = false;
};

} // namespace desktop
