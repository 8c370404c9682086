// One run of the desktop program: sets up the log, the folders, the seed, the sound and the
// renderer (a window, or headless offscreen), runs the frame loop with window input and a
// script, and ends with the screenshot, the recording and an exit status.
#pragma once

#include "desktop/Options.h"

#include <cstdint>
#include <functional>
#include <string>

namespace desktop {

/// How a run ended: 0 done, 1 a failure at run time, 2 a bad script line; `message` names
/// the file or the cause when the status is not 0.
struct RunResult {
    int status = 0;
    std::string message;
    /// Frames run.
    std::int64_t frames = 0;
};

/// What the program calls of the application it runs.
struct AppHooks {
    /// Starts the stage on the first screen once the stage is ready (its visible size and
    /// renderer set); false when no first screen could be made. The options' seed is the
    /// one the run uses, also when none was given.
    std::function<bool(const Options&)> launch;
    /// The window was minimised / restored; unset: the stage's frame loop stops / starts.
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
};

class DesktopApp {
public:
    explicit DesktopApp(Options options);

    /// Runs the program to its end and tears everything down again (the stage is reset).
    [[nodiscard]] RunResult run(const AppHooks& hooks);

    /// The asset root a run uses: --assets, else the built assets, else the installed ones
    /// beside the program (../share/delvix/assets); empty with `error` set when none exists.
    static std::string resolveAssetDir(const Options& options, std::string& error);

private:
    Options options_;
};

} // namespace desktop
