// The desktop program: parses the command line and runs the game in a window or headless.
#include "desktop/CommandLine.h"
#include "desktop/DesktopApp.h"

#include "app/AppDelegate.h"
#include "app/GameOptions.h"

#include <cstdio>

// Parses the command line, answers help and version requests without creating the game, and
// otherwise hands the options and three callbacks to the desktop app, whose result becomes the
// exit status. Error texts go to stderr, requested texts to stdout.
int main(int argc, char** argv)
{
    using desktop::CommandLine;
    const auto parsed = CommandLine::parse(argc, argv, desktop::Environment::fromProcess());
    if (!parsed.ok()) {
        std::fprintf(stderr, "delvix: %s\nTry 'delvix --help' for the options.\n", parsed.error.c_str());
        return CommandLine::kUsageError;
    }
    if (parsed.options->help) {
        std::fputs(CommandLine::helpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::fputs(CommandLine::versionText().c_str(), stdout);
        return 0;
    }

    // The callbacks hold this object by reference, so it has to outlive the run of the app below.
    delvix::AppDelegate game;
    desktop::AppHooks hooks;
    // The options are stored before the launch call because that call already builds the first
    // scene.
    hooks.launch = [&game](const desktop::Options& o) {
        delvix::GameOptions::instance().seed = o.seed;
        delvix::GameOptions::instance().language = o.lang;
        delvix::GameOptions::instance().analyticsUrl = o.analyticsUrl;
        return game.applicationDidFinishLaunching();
    };
    hooks.enterBackground = [&game] { game.applicationDidEnterBackground(); };
    hooks.enterForeground = [&game] { game.applicationWillEnterForeground(); };

    desktop::DesktopApp app(*parsed.options);
    const auto result = app.run(hooks);
    if (result.status != 0)
        std::fprintf(stderr, "delvix: %s\n", result.message.c_str());
    return result.status;
}
