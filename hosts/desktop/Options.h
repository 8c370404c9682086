// The settings of one run of the desktop program, as the command line gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

/// Which simulated publisher SDK the desktop build offers.
enum class SdkMode {
    Ads,  ///< ads, rewarded videos (watched 3 s after the request) and the exit dialog
    None, ///< supports nothing
};

struct Options {
    /// The writable directory, ending with a separator; empty when no default could be
    /// found (neither XDG_DATA_HOME nor HOME is set) and none was given.
    std::string dataDir;
    /// The asset root; empty means the built assets, or else the installed ones.
    std::string assetsDir;
    /// The drawing surface in points.
    int width = 1280;
    int height = 768;
    bool fullscreen = false;
    bool headless = false;
    /// Stop after this many frames; none means run until the end of the script or the window.
    std::optional<std::int64_t> frames;
    std::string scriptFile;
    /// Where the last frame is written as PNG when the program ends; empty for none.
    std::string screenshotFile;
    /// Seed of srand48; none means seed from the time.
    std::optional<long> seed;
    std::string lang = "ch";
    /// The debug log file; empty means standard error.
    std::string logFile;
    /// Where the session's input is written as a script; empty for none.
    std::string recordFile;
    SdkMode sdk = SdkMode::Ads;
    /// Where analytics hits go; empty sends nothing.
    std::string analyticsUrl;
    bool help = false;
    bool version = false;
};

} // namespace desktop
