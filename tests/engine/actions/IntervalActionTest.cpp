// The gradual actions: where their target stands halfway and at the end.
#include "ActionSupport.h"

#include "stage/actions/DelayTime.h"
#include "stage/actions/EaseInOut.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RotateBy.h"
#include "stage/actions/RotateTo.h"
#include "stage/actions/ScaleBy.h"
#include "stage/actions/ScaleTo.h"

#include <cmath>
#include <functional>

namespace stage::test {
namespace {

using IntervalActionTest = ActionTest;

// Measures what the gradual actions do to a node at chosen moments, mostly halfway and at the end.
// A table supplies for each tween a starting state, a way to make the action and a value to read
// back, and one loop runs them all in the same way. The easing curve is first tested as a plain
// function and then used to work out the scale an eased action should show. As tick() starts an
// action with a step of 0, the moment being tested comes one frame later than the frame times add
// up to.
TEST_F(IntervalActionTest, EachTweenIsHalfwayAtHalfTimeAndExactAtTheEnd)
{
    struct Case {
        const char* name;
        std::function<void(Node&)> prepare;
        // A function and not a finished action, so that an action is made just when its case runs.
        std::function<RefPtr<Action>()> make;  // each lasts 1 s
        std::function<float(const Node&)> read;
        float half;
        float end;
    };
    const auto x = [](const Node& n) { return n.getPosition().x; };
    const auto y = [](const Node& n) { return n.getPosition().y; };
    const auto sx = [](const Node& n) { return n.getScaleX(); };
    const auto sy = [](const Node& n) { return n.getScaleY(); };
    const auto rot = [](const Node& n) { return n.getRotationDegrees(); };
    const auto alpha = [](const Node& n) { return static_cast<float>(n.getOpacity()); };
    // The ends follow from the prepared state. ScaleBy multiplies, so 2 x 3 = 6 with 4 halfway.
    // RotateTo goes from 350 up by 20 and not down by 340, so it passes 360 and must then read 10,
    // not 370. FadeIn is at 127.5 halfway, and the whole-number opacity shows 128.
    const Case cases[] = {
        {"MoveTo x", [](Node& n) { n.setPosition(10, 20); }, [] { return RefPtr<Action>(MoveTo::create(1, {30, 0})); }, x, 20, 30},
        {"MoveTo y", [](Node& n) { n.setPosition(10, 20); }, [] { return RefPtr<Action>(MoveTo::create(1, {30, 0})); }, y, 10, 0},
        {"MoveBy", [](Node& n) { n.setPosition(10, 20); }, [] { return RefPtr<Action>(MoveBy::create(1, {-4, 8})); }, y, 24, 28},
        {"ScaleTo x", [](Node& n) { n.setScale(2); }, [] { return RefPtr<Action>(ScaleTo::create(1, 1, 3)); }, sx, 1.5f, 1},
        {"ScaleTo y", [](Node& n) { n.setScale(2); }, [] { return RefPtr<Action>(ScaleTo::create(1, 1, 3)); }, sy, 2.5f, 3},
        {"ScaleBy", [](Node& n) { n.setScale(2); }, [] { return RefPtr<Action>(ScaleBy::create(1, 3)); }, sx, 4, 6},
        {"RotateBy", [](Node& n) { n.setRotationDegrees(10); }, [] { return RefPtr<Action>(RotateBy::create(1, 90)); }, rot, 55, 100},
        {"RotateTo the short way", [](Node& n) { n.setRotationDegrees(350); }, [] { return RefPtr<Action>(RotateTo::create(1, 10)); }, rot, 360, 10},
        {"FadeTo", [](Node& n) { n.setOpacity(255); }, [] { return RefPtr<Action>(FadeTo::create(1, 55)); }, alpha, 155, 55},
        {"FadeOut", [](Node& n) { n.setOpacity(200); }, [] { return RefPtr<Action>(FadeOut::create(1)); }, alpha, 100, 0},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return RefPtr<Action>(FadeIn::create(1)); }, alpha, 128, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = child();
        c.prepare(*n);
        n->runAction(c.make());
        tick(0.25f);  // the starting step
        // Two quarters after the start make 0.5 s; two more further down make exactly 1 s, as
        // quarters have no rounding error.
        tick(0.25f, 2);
        EXPECT_NEAR(c.read(*n), c.half, 1e-3);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        tick(0.25f, 2);
        EXPECT_FLOAT_EQ(c.read(*n), c.end);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "a finished action is dropped";
        // One frame past the end shows that the value stays put once the action has been dropped.
        tick(0.25f);
        EXPECT_FLOAT_EQ(c.read(*n), c.end);
    }
}

TEST_F(IntervalActionTest, AnActionShowsItsStartInTheFrameItRunsAndLastsItsFullLength)
{
    RefPtr<Node> n = child();
    n->runAction(MoveTo::create(0.2f, {12, 0}));
    tick(1.0f / 60);
    EXPECT_EQ(n->getPosition().x, 0);
    // Eleven frames after the start are about 0.183 s, just short of 0.2 s; the twelfth completes
    // the move, so thirteen frames are drawn in all.
    tick(1.0f / 60, 11);
    EXPECT_LT(n->getPosition().x, 12);
    tick(1.0f / 60);
    EXPECT_FLOAT_EQ(n->getPosition().x, 12);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(EaseInOutCurve, FollowsThePowerCurveOnEachHalf)
{
    struct Case {
        float t, rate, expected;
    };
    // Up to the middle the curve is half of (2t) to the power of the rate, and after it the same
    // shape mirrored. With rate 2, t = 0.1 gives 0.5 x 0.04 = 0.02 and t = 0.9 gives 1 - 0.02 =
    // 0.98.
    const Case cases[] = {
        {0, 1.5f, 0},
        {0.25f, 1.5f, 0.5f * std::pow(0.5f, 1.5f)},
        {0.5f, 1.5f, 0.5f},
        {0.75f, 1.5f, 1 - 0.5f * std::pow(0.5f, 1.5f)},
        {1, 1.5f, 1},
        {0.25f, 1.9f, 0.5f * std::pow(0.5f, 1.9f)},
        {0.3f, 1, 0.3f},  // rate 1 is linear
        {0.1f, 2, 0.02f},
        {0.9f, 2, 0.98f},
    };
    for (const Case& c : cases) EXPECT_NEAR(easeInOut(c.t, c.rate), c.expected, 1e-6) << "t " << c.t << " rate " << c.rate;
}

TEST_F(IntervalActionTest, EaseInOutDrivesItsInnerActionWithTheEasedProgress)
{
    RefPtr<Node> n = child();
    n->setScale(1);
    n->runAction(EaseInOut::create(ScaleTo::create(0.5f, 2), 1.9f));
    tick(0.125f);
    tick(0.125f);
    // 0.125 s of 0.5 s is a progress of 0.25, and as the scale goes from 1 to 2, the eased
    // progress is exactly what is added to 1.
    EXPECT_NEAR(n->getScale(), 1 + easeInOut(0.25f, 1.9f), 1e-5);
    tick(0.125f, 3);
    EXPECT_FLOAT_EQ(n->getScale(), 2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, DelayTimeChangesNothingAndEndsOnTime)
{
    RefPtr<Node> n = child();
    n->setPosition(3, 4);
    n->runAction(DelayTime::create(0.3f));
    // The start and two frames reach 0.2 s, so the delay is still counted as running; the next
    // frame ends it.
    tick(0.1f, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    tick(0.1f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getPosition(), Vec2(3, 4));
}

} // namespace
} // namespace stage::test
