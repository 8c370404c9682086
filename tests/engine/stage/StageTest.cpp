// The stage's scene stack, frame loop and screenshots.
#include "stage/base/MainThreadQueue.h"
#include "stage/render/NullRenderer.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace stage {
namespace {

/// A scene that writes its enters, exits and draws into a shared log.
class LoggingScene : public Scene {
public:
    // The log is borrowed, not owned, and must outlive the scene. StageTest keeps it as a member,
    // so it is still there when TearDown resets the stage.
    LoggingScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void onEnter() override
    {
        Scene::onEnter();
        log_->push_back("enter " + name_);
    }
    void onExit() override
    {
        Scene::onExit();
        log_->push_back("exit " + name_);
    }
    // Nothing is drawn, so a "draw" line shows only that the stage visited this scene in a frame.
    void draw(RenderContext&, const AffineTransform&, std::uint8_t) override { log_->push_back("draw " + name_); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// The stage is one instance shared by the whole process, so it is reset on both sides of each test
// to keep scenes, queued work and frame counts from leaking. A test changes scenes, steps frames
// by hand and compares log_ to see both what happened and in which order.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override { Stage::instance().reset(); }
    void TearDown() override { Stage::instance().reset(); }

    RefPtr<LoggingScene> scene(const std::string& name) { return makeRef<LoggingScene>(name, &log_); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) stage_.mainLoop(1.0f / 60);
    }

    Stage& stage_ = Stage::instance();
    std::vector<std::string> log_;
};

TEST_F(StageTest, TheFirstSceneEntersAtOnceAndTakesTheVisibleSize)
{
    stage_.setVisibleSize({1280, 768});
    auto a = scene("a");
    // The size is there before runWithScene, so a scene takes it when it is made. Set the visible
    // size first.
    EXPECT_EQ(a->getContentSize(), Size(1280, 768));
    stage_.runWithScene(a);
    EXPECT_EQ(stage_.getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(log_, (std::vector<std::string>{"enter a"}));
}

TEST_F(StageTest, AReplacedSceneLeavesAtTheNextFrameAndLosesItsTimers)
{
    auto a = scene("a");
    auto b = scene("b");
    stage_.runWithScene(a);
    a->schedule([](float) {}, "tick", 0.1f);
    // This only notes the change: a is still running on the next line, and the switch waits for
    // mainLoop. The 0.1 s timer cannot fire in the single 1/60 s frame, so it is gone because a
    // was replaced, not because it ran out.
    stage_.replaceScene(b);
    EXPECT_EQ(stage_.getRunningScene(), a.get());
    frames(1);
    EXPECT_EQ(stage_.getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->isScheduled("tick"));
    EXPECT_EQ(stage_.sceneStackSize(), 1u);
    EXPECT_EQ(log_, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
}

TEST_F(StageTest, APushedSceneHoldsTheOneBelowPausedUntilItIsPopped)
{
    auto a = scene("a");
    int ticks = 0;
    stage_.runWithScene(a);
    a->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    EXPECT_EQ(ticks, 2);
    stage_.pushScene(scene("b"));
    // Of the three frames, the first ticks a and then switches; the other two find a paused, so
    // ticks goes from 2 to 3.
    frames(3);  // the frame that switches still runs a's timer first
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(stage_.sceneStackSize(), 2u);
    EXPECT_TRUE(a->isScheduled("tick"));
    stage_.popScene();
    // The first frame switches back after the timers have run, and the second ticks a, giving 4.
    frames(2);
    EXPECT_EQ(stage_.getRunningScene(), a.get());
    EXPECT_EQ(ticks, 4);
    stage_.popScene();  // the last scene stays
    frames(1);
    EXPECT_EQ(stage_.getRunningScene(), a.get());
    // No "draw" lines appear because this test sets no renderer. The refused last pop adds no
    // "exit a" either.
    EXPECT_EQ(log_, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter a"}));
}

TEST_F(StageTest, AFrameRunsTheQueueThenTimersThenSwitchesScenesThenDraws)
{
    NullRenderer renderer;
    stage_.setRenderer(&renderer);
    auto a = scene("a");
    stage_.runWithScene(a);
    stage_.mainQueue().post([&] { log_.push_back("queue"); });
    a->scheduleOnce([&](float) {
        log_.push_back("timer");
        stage_.replaceScene(scene("b"));
    }, "switch", 0);
    // Drops the "enter a" that runWithScene logged at once, leaving only what the frame itself
    // does.
    log_.clear();
    frames(1);
    // A scene change asked for by a timer takes effect in the same frame, before drawing, so b is
    // drawn and a is not.
    EXPECT_EQ(log_, (std::vector<std::string>{"queue", "timer", "exit a", "enter b", "draw b"}));
    EXPECT_EQ(stage_.getTotalFrames(), 1u);
    EXPECT_EQ(renderer.framesBegun(), 1u);
}

TEST_F(StageTest, AStoppedStageRunsNothingUntilStartedAgain)
{
    auto a = scene("a");
    stage_.runWithScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    bool queued = false;
    stage_.mainQueue().post([&] { queued = true; });
    stage_.stopAnimation();
    frames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(queued);
    EXPECT_EQ(stage_.getTotalFrames(), 0u);
    stage_.startAnimation();
    // The posted task was held, not dropped, while the stage stood still. The five stopped calls
    // are not made up for: the timer ticks once and one frame is counted.
    frames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(queued);
    EXPECT_EQ(stage_.getTotalFrames(), 1u);
}

TEST_F(StageTest, TheAnimationIntervalIsKept)
{
    EXPECT_DOUBLE_EQ(stage_.getAnimationInterval(), 1.0 / 60);
    // This value differs from 1.0 / 60 by about 1.3e-9 and has no exact float, so the interval
    // must be stored as a double and returned unrounded.
    stage_.setAnimationInterval(0.016666668);
    EXPECT_DOUBLE_EQ(stage_.getAnimationInterval(), 0.016666668);
}

TEST_F(StageTest, AScreenshotIsAPngOfTheRunningScene)
{
    std::string error;
    EXPECT_FALSE(stage_.screenshot("/tmp/never.png", &error));
    EXPECT_FALSE(error.empty());

    SoftwareRenderer renderer(200, 120);
    ASSERT_TRUE(renderer.isValid());
    stage_.setVisibleSize({400, 240});
    stage_.setRenderer(&renderer);
    auto a = Scene::create();
    // 400 x 240 points are shown on 200 x 120 pixels, a scale of one half, so this layer of 200
    // points fills pixel columns 0 to 99.
    auto green = LayerColor::create({0, 255, 0, 255}, 200, 240);  // the left half
    a->addChild(green);
    stage_.runWithScene(a);
    const auto path = (std::filesystem::temp_directory_path() / "stage_screenshot.png").string();
    // No frame has been run, so screenshot has to draw the scene itself.
    ASSERT_TRUE(stage_.screenshot(path, &error)) << error;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 200);
    EXPECT_EQ(shot->h, 120);
    // Pixel 50 lies at point 100, inside the green layer; pixel 150 lies at point 300, to the
    // right of it.
    const Color4B left = renderer.pixelAt(50, 60), right = renderer.pixelAt(150, 60);
    EXPECT_EQ(left.g, 255);
    EXPECT_EQ(right.g, 0);
    std::filesystem::remove(path);
}

} // namespace
} // namespace stage
