// Input events reach the engine: fractions as points, key names as key codes, screenshots.
#include "desktop/StageInputSink.h"

#include "stage/input/KeyDispatcher.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop {
namespace {

// Runs a StageInputSink against the real engine stage and looks at what listeners in a running
// scene receive. SetUp resets the stage, sizes it, runs a scene and then registers one touch and
// one key listener for that scene; the lambdas write into the fixture's lists. A test then calls
// the sink as the window code would and compares those lists. As the stage is a single shared
// instance, it is reset both before and after each test.
class StageInputSinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        st.reset();
        // The size turns fractions into whole points that are easy to check, and its unequal sides
        // would expose swapped axes.
        st.setVisibleSize({1000, 500});
        scene = stage::Scene::create();
        st.runWithScene(scene);
        auto touch = stage::TouchListener::create();
        // The began callback returns a bool, which is why note returns true; the moved and ended
        // callbacks drop the result.
        touch->onTouchBegan = [this](const stage::Touch& t) { return note("began", t.getLocation()); };
        touch->onTouchMoved = [this](const stage::Touch& t) { note("moved", t.getLocation()); };
        touch->onTouchEnded = [this](const stage::Touch& t) { note("ended", t.getLocation()); };
        st.touchDispatcher().addListener(touch, scene.get());
        auto keys = stage::KeyListener::create();
        keys->onKeyPressed = [this](stage::KeyCode c) { pressed.push_back(c); };
        keys->onKeyReleased = [this](stage::KeyCode c) { released.push_back(c); };
        st.keyDispatcher().addListener(keys, scene.get());
    }
    void TearDown() override { st.reset(); }

    bool note(const char* what, stage::Vec2 p)
    {
        // The cast cuts off decimals, so the text shows whole points.
        touches.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                          std::to_string(static_cast<int>(p.y)));
        return true;
    }

    stage::Stage& st = stage::Stage::instance();
    stage::RefPtr<stage::Scene> scene;
    std::vector<std::string> touches;
    std::vector<stage::KeyCode> pressed;
    std::vector<stage::KeyCode> released;
};

TEST_F(StageInputSinkTest, FractionsBecomePointsFromTheBottomLeftAndTheLiftIsWhereTheFingerWas)
{
    StageInputSink sink(st);
    // 0.25 of 1000 and 0.5 of 500 both give 250; the move below gives 1000 and 0.1 x 500 = 50.
    sink.touchBegan(0.25, 0.5);
    sink.touchMoved(1.0, 0.1);
    // The lift has no coordinates, so the sink has to repeat the last ones it was given.
    sink.touchEnded();
    EXPECT_EQ(touches, (std::vector<std::string>{"began 250,250", "moved 1000,50", "ended 1000,50"}));
}

TEST_F(StageInputSinkTest, EveryKeyNameReachesListenersAsItsEngineCode)
{
    StageInputSink sink(st);
    const std::pair<KeyName, stage::KeyCode> table[] = {
        {KeyName::Left, stage::KeyCode::left},           {KeyName::Right, stage::KeyCode::right},
        {KeyName::Up, stage::KeyCode::up},               {KeyName::Down, stage::KeyCode::down},
        {KeyName::Enter, stage::KeyCode::enter},         {KeyName::Back, stage::KeyCode::back},
        {KeyName::DpadLeft, stage::KeyCode::dpadLeft},   {KeyName::DpadRight, stage::KeyCode::dpadRight},
        {KeyName::DpadUp, stage::KeyCode::dpadUp},       {KeyName::DpadDown, stage::KeyCode::dpadDown},
        {KeyName::DpadCenter, stage::KeyCode::dpadCenter}};
    std::vector<stage::KeyCode> expected;
    // Presses and releases go into separate lists, each in table order, so one expected list
    // serves for both.
    for (const auto& [name, code] : table) {
        sink.keyDown(name);
        sink.keyUp(name);
        expected.push_back(code);
    }
    EXPECT_EQ(pressed, expected);
    EXPECT_EQ(released, expected);
}

TEST_F(StageInputSinkTest, AScreenshotWithoutARendererIsRememberedAsAnErrorNamingTheFile)
{
    StageInputSink sink(st);
    EXPECT_TRUE(sink.firstError().empty());
    // The fixture sets up no renderer, so the request fails and no file is needed; the error is
    // kept for a later query and not thrown.
    sink.screenshot("/tmp/never-written.png");
    EXPECT_NE(sink.firstError().find("never-written.png"), std::string::npos) << sink.firstError();
    EXPECT_FALSE(sink.quitRequested());
    // Quitting just raises a flag that the caller polls, and the failed screenshot above has not
    // raised it.
    sink.quit();
    EXPECT_TRUE(sink.quitRequested());
}

} // namespace
} // namespace desktop
