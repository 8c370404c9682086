// The desktop program's run: set-up, the frame loop in a window or headless, and teardown.
#include "desktop/DesktopApp.h"

#include "desktop/FrameClock.h"
#include "desktop/InputFanout.h"
#include "desktop/InputGuard.h"
#include "desktop/InputRecorder.h"
#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/SdlInputTranslator.h"
#include "desktop/StageInputSink.h"

#include "stage/audio/AudioPlayer.h"
#include "stage/audio/MixerAudioPlayer.h"
#include "stage/audio/SilentAudioPlayer.h"
#include "stage/base/Log.h"
#include "stage/files/AssetFailures.h"
#include "stage/files/FileUtils.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/render/WindowRenderer.h"
#include "stage/stage/Stage.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#ifndef DELVIX_DEFAULT_ASSET_DIR
#error "DELVIX_DEFAULT_ASSET_DIR must be defined by the build"
#endif

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Carries out one run: it prepares the log, script, folders and seed, starts SDL, makes a renderer
// and a sound player, lets the launch hook build the first screen, then loops over frames until
// something ends the run. Window and script input pass through one guard to the engine and, when
// asked for, the recorder. Set-up failures return at once, while failures in the loop fill in the
// result and still reach the screenshot and recording steps. Clean-up rests on destructors, so the
// order in which run() declares its locals matters.
constexpr double kFrameInterval = 1.0 / 60.0;

// For failures before the loop, hence the frame count of 0. Inside the loop the result is filled
// in directly, so the frames already run are kept.
RunResult failure(int status, std::string message) { return RunResult{status, std::move(message), 0}; }

bool isDirectory(const std::string& path)
{
    std::error_code ec;
    // The error_code overload makes an unreadable path count as "not a directory" instead of
    // throwing.
    return !path.empty() && fs::is_directory(path, ec);
}

/// SDL started for the run and stopped at its end, whatever path the run leaves by.
class SdlSession {
public:
    explicit SdlSession(Uint32 flags) : ok_(SDL_Init(flags) == 0) {}
    // SDL_Quit may be called even when SDL_Init failed, so ok_ is not consulted. Copying is
    // deleted because a copy would stop SDL a second time.
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

private:
    bool ok_;
};

/// Leaves the process-wide engine state as a fresh run finds it.
class EngineReset {
public:
    EngineReset() = default;
    EngineReset(const EngineReset&) = delete;
    EngineReset& operator=(const EngineReset&) = delete;
    // run() declares this object first, so it is destroyed last, after the sound player is gone
    // and SDL has stopped.
    ~EngineReset()
    {
        stage::Stage::instance().reset();
        stage::setLogSink({});
    }
};

/// Puts the silent player back; declared after the SDL session so the mixer closes first.
class AudioReset {
public:
    AudioReset() = default;
    AudioReset(const AudioReset&) = delete;
    AudioReset& operator=(const AudioReset&) = delete;
    ~AudioReset() { stage::AudioPlayer::setCurrent(nullptr); }
};

void handleWindowEvent(Uint8 what, const AppHooks& hooks, InputGuard& guard)
{
    switch (what) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        guard.releaseAll(); // keys released elsewhere never reach us
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // Keys are released before the game goes to the background, so the sinks hear the key-ups
        // first. A hook replaces the stage call: it then decides whether isAnimating() turns false
        // and the frame loop idles.
        guard.releaseAll();
        if (hooks.enterBackground)
            hooks.enterBackground();
        else
            stage::Stage::instance().stopAnimation();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (hooks.enterForeground)
            hooks.enterForeground();
        else
            stage::Stage::instance().startAnimation();
        break;
    default:
        break;
    }
}

} // namespace

DesktopApp::DesktopApp(Options options) : options_(std::move(options)) {}

std::string DesktopApp::resolveAssetDir(const Options& options, std::string& error)
{
    // A directory named by the user is used or reported, never replaced by a fallback, so a
    // mistyped --assets does not start the game with other assets.
    if (!options.assetsDir.empty()) {
        if (isDirectory(options.assetsDir))
            return options.assetsDir;
        error = options.assetsDir + ": the asset directory does not exist";
        return {};
    }
    const std::string built = DELVIX_DEFAULT_ASSET_DIR;
    if (isDirectory(built))
        return built;
    std::string installed;
    // SDL_GetBasePath may return null, and its result belongs to the caller. The path is kept even
    // when it is no directory, so the error below can name both places tried.
    if (char* base = SDL_GetBasePath()) {
        installed = std::string(base) + "../share/delvix/assets";
        SDL_free(base);
        if (isDirectory(installed))
            return installed;
    }
    error = "no assets found (neither " + built + (installed.empty() ? "" : " nor " + installed) +
            " exists); give --assets DIR";
    return {};
}

RunResult DesktopApp::run(const AppHooks& hooks)
{
    // A copy, because the chosen seed is written into it for the launch hook. options_ stays as
    // given, and a second run without --seed takes the time anew.
    Options o = options_;
    EngineReset engineReset;

    if (!o.logFile.empty() && !stage::setLogFile(o.logFile))
        return failure(1, o.logFile + ": cannot open the log file");

    std::optional<ScriptPlayer> player;
    // The script is read before SDL starts, so a bad line is reported without a window opening.
    // Its own exit status is passed on, which tells a bad line from a file failure.
    if (!o.scriptFile.empty()) {
        auto script = Script::load(o.scriptFile);
        if (!script.ok())
            return failure(script.exitStatus, script.error);
        player.emplace(std::move(*script.commands));
    }

    if (o.dataDir.empty())
        return failure(1, "no data directory: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
    {
        std::error_code ec;
        fs::create_directories(o.dataDir, ec);
        if (ec || !isDirectory(o.dataDir))
            return failure(1, o.dataDir + ": cannot create the data directory" + (ec ? " (" + ec.message() + ")" : ""));
    }
    std::string assetError;
    const std::string assets = resolveAssetDir(o, assetError);
    if (assets.empty())
        return failure(1, assetError);
    auto& files = stage::FileUtils::instance();
    files.setAssetRoots({assets});
    files.setWritablePath(o.dataDir);

    // The seed chosen here is the one a recording names, so it is fixed even when none is given.
    const long seed = o.seed ? *o.seed : static_cast<long>(std::time(nullptr));
    o.seed = seed;
    // Seeds the process-wide drand48 family before the launch hook runs, so numbers drawn while
    // the first screen is built also follow from the seed.
    srand48(seed);

    // Headless needs no video or sound device: the software renderer draws into memory.
    SdlSession sdl(o.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    if (!sdl.ok())
        return failure(1, std::string("cannot start SDL: ") + SDL_GetError());
    AudioReset audioReset;

    using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
    // Declared before the renderer and after the SDL session: on every way out the renderer is
    // destroyed first, then the window, then SDL stops.
    WindowPtr window(nullptr, &SDL_DestroyWindow);
    std::unique_ptr<stage::Renderer> renderer;
    stage::Size visible(static_cast<float>(o.width), static_cast<float>(o.height));
    if (o.headless) {
        auto software = std::make_unique<stage::SoftwareRenderer>(o.width, o.height);
        if (!software->isValid())
            return failure(1, std::string("cannot create the offscreen renderer: ") + SDL_GetError());
        renderer = std::move(software);
        stage::AudioPlayer::setCurrent(std::make_unique<stage::SilentAudioPlayer>());
    } else {
        const Uint32 flags = SDL_WINDOW_SHOWN | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window.reset(SDL_CreateWindow("Delvix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags));
        if (!window)
            return failure(1, std::string("cannot open the window: ") + SDL_GetError());
        // Full screen, layouts follow the screen's real size.
        int w = 0;
        int h = 0;
        // Replaces the requested size with the real one, which differs in full screen. If SDL
        // reports nothing usable, the requested size remains.
        SDL_GetWindowSize(window.get(), &w, &h);
        if (w > 0 && h > 0)
            visible = stage::Size(static_cast<float>(w), static_cast<float>(h));
        auto onWindow = std::make_unique<stage::WindowRenderer>(window.get());
        if (!onWindow->isValid())
            return failure(1, std::string("cannot create the window's renderer: ") + SDL_GetError());
        renderer = std::move(onWindow);
        stage::AudioPlayer::setCurrent(std::make_unique<stage::MixerAudioPlayer>());
    }

    auto& st = stage::Stage::instance();
    st.setVisibleSize(visible);
    st.setAnimationInterval(kFrameInterval);
    st.setRenderer(renderer.get());
    // Failures left from an earlier run in this process would otherwise end this one at its first
    // frame check.
    stage::clearAssetFailures();
    // An unset launch hook counts as a failed launch. The name of a missing asset is preferred as
    // the message, since it says more than the general text.
    if (!hooks.launch || !hooks.launch(o)) {
        const std::string& asset = stage::firstAssetFailure();
        return failure(1, asset.empty() ? "the first screen could not be made (see the log)" : asset);
    }

    StageInputSink engine(st);
    InputRecorder recorder;
    // The header names the visible size, not the requested one: a full-screen run on a 1920 by
    // 1080 desktop has to be replayed at that size. DELVIX_VERSION is joined to its neighbours
    // here, so it must be a string literal.
    recorder.setHeader("recorded by delvix " DELVIX_VERSION "; replay with:\ndelvix --headless --size " +
                       std::to_string(static_cast<int>(visible.width)) + "x" +
                       std::to_string(static_cast<int>(visible.height)) + " --seed " + std::to_string(seed) +
                       " --script FILE");
    InputFanout fanout;
    // The fan-out keeps pointers to its sinks, so the engine and the recorder are declared before
    // it.
    fanout.add(engine);
    if (!o.recordFile.empty())
        fanout.add(recorder);
    // Script and window input go through one guard, so the recording is what the game saw.
    InputGuard guard(fanout);
    std::optional<SdlInputTranslator> translator;
    if (window)
        translator.emplace(guard);
    FrameClock clock(kFrameInterval);

    RunResult result;
    for (;;) {
        if (translator) {
            int w = 0;
            int h = 0;
            // Read again on each pass, so events are translated against the current window size.
            SDL_GetWindowSize(window.get(), &w, &h);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_WINDOWEVENT)
                    handleWindowEvent(event.window.event, hooks, guard);
                translator->handle(event, w, h);
            }
            // A minimised game runs no frames, so that frame counts (and recordings) stay
            // those of frames the game really ran.
            if (!st.isAnimating()) {
                // Passing null leaves the event in the queue for the poll above. The wait ends on
                // an event or after 100 ms, which keeps a minimised game from spinning the
                // processor.
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
        }
        // Script input is sent before mainLoop, so the frame about to run already sees it. False
        // ends the run without another frame and with status 0.
        if (player && !player->beginFrame(guard))
            break;
        if (!engine.firstError().empty()) {
            result.status = 1;
            result.message = engine.firstError();
            break;
        }
        // A missing or broken asset ends the run at once, naming the file.
        if (stage::assetFailureCount() > 0) {
            result.status = 1;
            result.message = stage::firstAssetFailure();
            break;
        }
        if (engine.quitRequested())
            break;

        // Headless time is fixed: 60 frames are one second of game time however long they take,
        // which makes runs repeatable. A window run uses the measured, clamped time.
        const double dt = o.headless ? kFrameInterval : clock.tick();
        st.mainLoop(static_cast<float>(dt));
        ++result.frames;
        // Called once for each frame run, after its input was sent, so the recorder can count
        // waits in frames.
        recorder.frameDone();
        // With --frames 1 the count is 1 after the first frame and the loop ends here, before the
        // wait.
        if (o.frames && result.frames >= *o.frames)
            break;
        if (!o.headless)
            clock.waitForNextFrame();
    }

    // Taken while the stage and renderer still exist, and also attempted after a failed run. The
    // status test keeps the first failure's message from being overwritten.
    if (!o.screenshotFile.empty()) {
        std::string why;
        if (!st.screenshot(o.screenshotFile, &why) && result.status == 0) {
            result.status = 1;
            result.message = "cannot write the screenshot " + (why.empty() ? o.screenshotFile : why);
        }
    }
    // write() stands before the status test so that the recording is saved even when the run has
    // already failed.
    if (!o.recordFile.empty() && !recorder.write(o.recordFile) && result.status == 0) {
        result.status = 1;
        result.message = o.recordFile + ": cannot write the recording";
    }
    // The renderer goes before SDL stops; the stage must not keep a pointer to it.
    st.reset();
    renderer.reset();
    return result;
}

} // namespace desktop
