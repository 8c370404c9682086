// Settings of one run that the host program gives the game before the first scene.
#pragma once

#include <optional>
#include <string>

namespace delvix {

/// What the host's command line decides for the game; read by the game scene's set-up.
struct GameOptions {
    /// Seed of srand48 for every game scene of the run; none seeds from the time of day, so
    /// that a scripted run with a seed is repeatable frame for frame.
    std::optional<long> seed;
    /// Code of the language the run starts in (a row of the language table).
    std::string language = "ch";
    /// Root address of the analytics service (hits go to its "/collect"); empty keeps the
    /// build's own, which on the desktop sends nothing.
    std::string analyticsUrl;

    /// The options of the run.
    static GameOptions& instance();
};

} // namespace delvix
