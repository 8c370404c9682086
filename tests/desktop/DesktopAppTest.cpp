// Headless runs of the desktop program in this process: scripts, frames, screenshots,
// recordings, the seed, and the exit statuses of failures.
#include "desktop/DesktopApp.h"

#include "DesktopTestSupport.h"
#include "desktop/SampleScene.h"

#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace desktop {
namespace {

using test::ScratchDir;

// Runs the whole program inside the test process and checks what it leaves behind. A test adjusts
// the options from headless(), passes them to run(), then looks at the returned status, message
// and frame count, at files in the scratch folder, and at what the launch hook stored in the
// fixture. Each run() builds its own DesktopApp, so a test may run several in a row, but the
// stored scene, seed and random number are then those of the latest launch.
class DesktopAppTest : public testing::Test {
protected:
    Options headless(int w = 800, int h = 480) const
    {
        Options o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.dataDir = dir / "data/";
        // The sample scene shows the built pictures; a missing one would end the run.
        const char* assets = std::getenv("DELVIX_ASSETS");
        o.assetsDir = assets ? assets : dir.str();
        o.seed = 1;
        return o;
    }

    /// Runs with the sample scene and keeps it for inspection.
    RunResult run(const Options& o)
    {
        // The app is local and gone when run() returns. The fixture's RefPtr keeps the scene alive
        // beyond that, so tests can still ask where the marker ended up.
        DesktopApp app(o);
        AppHooks hooks;
        hooks.launch = [this](const Options& given) {
            usedSeed = given.seed;
            scene = SampleScene::create();
            // Drawn before the scene starts running, so the value depends on the seeding done
            // before launch and not on how many frames follow.
            randomAtStart = lrand48();
            stage::Stage::instance().runWithScene(scene);
            return true;
        };
        return app.run(hooks);
    }

    ScratchDir dir;
    stage::RefPtr<SampleScene> scene;
    long randomAtStart = 0;
    std::optional<long> usedSeed;
};

TEST_F(DesktopAppTest, AScriptDrivesTheSceneAndTheRunLastsAsLongAsTheScript)
{
    auto o = headless();
    o.scriptFile = dir.write("s.txt", "wait 0.1\nclick 0.25 0.75\nwait 0.1\nkey right\nwait 0.05\n");
    o.screenshotFile = dir / "end.png";
    const auto r = run(o);
    ASSERT_EQ(r.status, 0) << r.message;
    // At 60 frames a second, 0.1 s is 6 frames and 0.05 s is 3. The click and the key take one
    // frame each, which gives 17.
    EXPECT_EQ(r.frames, 6 + 1 + 6 + 1 + 3);
    ASSERT_TRUE(scene);
    // The click puts the marker at 0.25 * 800 = 200, and the right key then moves it by one marker
    // side. Script y runs from the bottom, so 0.75 * 480 = 360 here is row 480 - 360 = 120 in the
    // screenshot.
    EXPECT_FLOAT_EQ(scene->markerCentre().x, 200 + SampleScene::kMarkerSide);
    EXPECT_FLOAT_EQ(scene->markerCentre().y, 360);
    // The screenshot shows the marker there (y from the top) and the backdrop where it was.
    EXPECT_EQ(test::pngSize(o.screenshotFile), (std::pair{800, 480}));
    EXPECT_TRUE(test::sameColour(test::pngPixel(o.screenshotFile, 240, 120), SampleScene::kMarker));
    const auto backdrop = SampleScene::kBackdrop;
    EXPECT_TRUE(test::sameColour(test::pngPixel(o.screenshotFile, 400, 240), {backdrop.r, backdrop.g, backdrop.b}));
}

TEST_F(DesktopAppTest, FramesStopTheRunAndTheSizeIsTheScreenshotsSize)
{
    auto o = headless(320, 200);
    o.frames = 7;
    o.screenshotFile = dir / "small.png";
    const auto r = run(o);
    ASSERT_EQ(r.status, 0) << r.message;
    EXPECT_EQ(r.frames, 7);
    EXPECT_EQ(test::pngSize(o.screenshotFile), (std::pair{320, 200}));
    // With no input the marker stays at its starting place, the middle of the screen: (160, 100)
    // for 320x200.
    EXPECT_TRUE(test::sameColour(test::pngPixel(o.screenshotFile, 160, 100), SampleScene::kMarker));
}

TEST_F(DesktopAppTest, QuitEndsTheRunBeforeTheScriptsEndAndBeforeFrames)
{
    auto o = headless();
    o.frames = 1000;
    o.scriptFile = dir.write("q.txt", "wait 0.5\nscreenshot " + (dir / "mid.png") + "\nquit\nwait 10\n");
    const auto r = run(o);
    ASSERT_EQ(r.status, 0) << r.message;
    // Half a second is 30 frames, and neither the screenshot nor the quit adds one. Reaching the
    // last wait would add 600 frames, and the frame limit is 1000, so 30 can only come from the
    // quit.
    EXPECT_EQ(r.frames, 30);
    EXPECT_EQ(test::pngSize(dir / "mid.png"), (std::pair{800, 480}));
}

TEST_F(DesktopAppTest, ARecordingReplaysToTheSameStateInTheSameNumberOfFrames)
{
    auto o = headless();
    o.scriptFile = dir.write("s.txt", "wait 0.2\ntouch 0.1 0.2\ndrag 0.3 0.4\nwait 0.1\ndrag 0.6 0.3\nlift\n"
                                      "key up\nkey enter\nwait 1\n");
    o.recordFile = dir / "rec.txt";
    const auto first = run(o);
    ASSERT_EQ(first.status, 0) << first.message;
    // Copied now because the second run replaces the fixture's scene.
    const stage::Vec2 where = scene->markerCentre();
    const std::string recording = test::readText(o.recordFile);
    EXPECT_NE(recording.find("--seed 1 --script FILE"), std::string::npos) << recording;

    auto replay = headless();
    replay.scriptFile = o.recordFile;
    const auto second = run(replay);
    ASSERT_EQ(second.status, 0) << second.message;
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_FLOAT_EQ(scene->markerCentre().x, where.x);
    EXPECT_FLOAT_EQ(scene->markerCentre().y, where.y);
    // The last drag sets the place: 0.6 * 800 = 480 across and 0.3 * 480 = 144 up. The up key then
    // adds one marker side to y only.
    EXPECT_FLOAT_EQ(where.x, 0.6f * 800);
    EXPECT_FLOAT_EQ(where.y, 0.3f * 480 + SampleScene::kMarkerSide);
}

TEST_F(DesktopAppTest, TheSeedMakesTheRandomGeneratorRepeatable)
{
    auto o = headless();
    o.frames = 1;
    o.seed = 1234;
    ASSERT_EQ(run(o).status, 0);
    // lrand48 draws from one generator for the whole process. Without reseeding, the second run
    // would continue the sequence and get another number.
    const long first = randomAtStart;
    ASSERT_EQ(run(o).status, 0);
    EXPECT_EQ(randomAtStart, first);
    o.seed = 1235;
    ASSERT_EQ(run(o).status, 0);
    EXPECT_NE(randomAtStart, first);
}

TEST_F(DesktopAppTest, WithoutASeedTheRunPicksOneTheGameAndTheRecordingBothUse)
{
    auto o = headless();
    o.frames = 2;
    o.seed.reset();
    o.recordFile = dir / "rec.txt";
    ASSERT_EQ(run(o).status, 0);
    ASSERT_TRUE(usedSeed.has_value());
    // The space after the number matters: without it, seed 12 would also be found in a recording
    // that says 123.
    EXPECT_NE(test::readText(o.recordFile).find("--seed " + std::to_string(*usedSeed) + " "), std::string::npos);
}

TEST_F(DesktopAppTest, AFirstScreenThatCannotBeMadeIsAFailureAtRunTime)
{
    auto o = headless();
    o.frames = 2;
    DesktopApp app(o);
    AppHooks hooks;
    // The fixture's run() is not used here because its hook always reports success. Returning
    // false must end the run before the first frame is counted.
    hooks.launch = [](const Options&) { return false; };
    const auto r = app.run(hooks);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.message.find("first screen"), std::string::npos) << r.message;
    EXPECT_EQ(r.frames, 0);
}

TEST_F(DesktopAppTest, AWindowRunDrawsAtTheWindowSizeAndTakesScriptInputToo)
{
    // The tests run under SDL's dummy video and audio drivers, which still open a window.
    auto o = headless(640, 400);
    o.headless = false;
    o.scriptFile = dir.write("w.txt", "click 0.75 0.25\nwait 0.05\n");
    o.screenshotFile = dir / "window.png";
    const auto r = run(o);
    ASSERT_EQ(r.status, 0) << r.message;
    // One frame for the click and 0.05 * 60 = 3 for the wait, the same count as in a headless run.
    EXPECT_EQ(r.frames, 4);
    EXPECT_FLOAT_EQ(scene->markerCentre().x, 480);
    EXPECT_FLOAT_EQ(scene->markerCentre().y, 100);
    EXPECT_EQ(test::pngSize(o.screenshotFile), (std::pair{640, 400}));
    // The click at y 0.25 is 100 up from the bottom of a 400 high window, so row 300 from the top.
    EXPECT_TRUE(test::sameColour(test::pngPixel(o.screenshotFile, 480, 300), SampleScene::kMarker));
}

TEST_F(DesktopAppTest, TheDataDirectoryIsCreated)
{
    auto o = headless();
    o.frames = 1;
    // None of the three nested folders exists yet, so the run has to make the parents as well.
    o.dataDir = dir / "deep/er/data/";
    ASSERT_EQ(run(o).status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(o.dataDir));
}

TEST_F(DesktopAppTest, FailuresEndWithTheirStatusAndAMessageNamingTheCause)
{
    dir.write("plain-file", "x");
    // One way to fail: `change` spoils otherwise good options, and `mentions` is a part the
    // message must contain. A script that cannot be parsed gives status 2, the other causes here
    // give 1.
    struct Case {
        const char* what;
        std::function<void(Options&)> change;
        int status;
        std::string mentions;
    };
    const Case cases[] = {
        {"bad script line", [&](Options& o) { o.scriptFile = dir.write("b.txt", "wait 1\nkey jump\n"); }, 2,
         (dir / "b.txt") + ":2: unknown key 'jump'"},
        {"missing script", [&](Options& o) { o.scriptFile = dir / "none.txt"; }, 1, "none.txt"},
        {"missing assets", [&](Options& o) { o.assetsDir = dir / "no-assets"; }, 1, "no-assets"},
        {"data dir under a file", [&](Options& o) { o.dataDir = dir / "plain-file/data/"; }, 1, "plain-file/data"},
        {"log file", [&](Options& o) { o.logFile = dir / "no-folder/log.txt"; }, 1, "no-folder/log.txt"},
        {"end screenshot", [&](Options& o) { o.screenshotFile = dir / "no-folder/end.png"; }, 1, "no-folder/end.png"},
        {"script screenshot",
         [&](Options& o) { o.scriptFile = dir.write("shot.txt", "screenshot " + (dir / "no-folder/s.png") + "\nwait 1\n"); },
         1, "no-folder/s.png"},
        {"recording", [&](Options& o) { o.recordFile = dir / "no-folder/rec.txt"; }, 1, "no-folder/rec.txt"},
    };
    for (const auto& c : cases) {
        auto o = headless();
        // Set before the change is applied. It ends the cases without a script after two frames,
        // which lets the end screenshot and the recording reach the point where they are written.
        o.frames = 2;
        c.change(o);
        const auto r = run(o);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message;
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << c.what << ": " << r.message;
    }
}

} // namespace
} // namespace desktop
