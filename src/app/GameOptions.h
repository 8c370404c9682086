// Settings of one run that the host program gives the game before the first scene.
#pragma once

#include <optional>

namespace delvix {

/// What the host's command line decides for the game; read by the game scene's set-up.
struct GameOptions {
    /// Seed of srand48 for every game scene of the run; none seeds from the time of day, so
    /// that a scripted run with a seed is repeatable frame for frame.
    std::optional<long> seed;

    /// The options of the run.
    static GameOptions& instance();
};

} // namespace delvix
