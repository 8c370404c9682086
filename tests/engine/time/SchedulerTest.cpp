// The scheduler's timing rules and its behaviour when callbacks change the timer set.
#include "stage/scene/Node.h"
#include "stage/stage/Stage.h"
#include "stage/time/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::Node;
using stage::RefPtr;

// Drives the stage's scheduler directly, one update per frame, and checks when timers fire and
// what happens when callbacks add, replace or remove timers or free their own node. The root node
// is entered by hand in place of a running scene, so timers on it and on its children count time.
// The scheduler is shared through the stage instance, so a leftover timer would reach the next
// test; TearDown therefore takes the root down and demands a count of zero.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = Node::create();
        root_->onEnter();
    }
    void TearDown() override
    {
        // Leaving the tree only suspends timers, so the root is also cleaned up and released
        // before the count is checked.
        root_->onExit();
        root_->cleanup();
        root_.reset();
        EXPECT_EQ(scheduler().timerCount(), 0u) << "a timer outlived its node";
    }

    static stage::Scheduler& scheduler() { return stage::Stage::instance().scheduler(); }
    // Each pass is a separate frame of dt seconds. tick(0.1f, 5) is not the same as tick(0.5f),
    // because a timer fires at most once in a frame.
    static void tick(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) scheduler().update(dt);
    }
    // A running child of the root.
    RefPtr<Node> child()
    {
        RefPtr<Node> n = Node::create();
        root_->addChild(n);
        return n;
    }

    RefPtr<Node> root_;
};

TEST_F(SchedulerTest, ATimerFiresWithTheSummedFrameTimesWhenTheyReachItsInterval)
{
    std::vector<float> got;
    root_->schedule([&](float e) { got.push_back(e); }, "t", 0.1f);
    // The sum is 0.09 here, still short of 0.1. The fourth frame makes it 0.12, and the callback
    // gets that whole sum, not the last 0.03.
    tick(0.03f, 3);
    EXPECT_TRUE(got.empty());
    tick(0.03f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0], 0.12f);
    // The sum starts again from zero after firing.
    tick(0.03f, 3);
    EXPECT_EQ(got.size(), 1u);
    tick(0.03f);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(SchedulerTest, AnIntervalOfZeroFiresEveryFrameWithThatFramesTime)
{
    std::vector<float> got;
    root_->schedule([&](float e) { got.push_back(e); }, "t", 0);
    tick(0.01f);
    tick(0.02f);
    tick(0.5f);
    // Exact comparison works because each frame time is passed on unchanged, with no summing.
    EXPECT_EQ(got, (std::vector<float>{0.01f, 0.02f, 0.5f}));
}

TEST_F(SchedulerTest, AFrameLongerThanTheIntervalFiresOnceWithTheWholeSum)
{
    std::vector<float> got;
    root_->schedule([&](float e) { got.push_back(e); }, "t", 0.1f);
    tick(1.0f);
    // Ten intervals fit into this frame, yet there is one call: missed firings are not made up
    // for.
    EXPECT_EQ(got, (std::vector<float>{1.0f}));
}

TEST_F(SchedulerTest, RepeatDelayAndOnceSetWhenAndHowOftenATimerFires)
{
    struct Case {
        const char* name;
        float interval;
        // The number of firings after the first, so 2 means three in all.
        unsigned repeat;
        float delay;
        std::vector<int> firingFrames;  // frames of 0.1 s, counted from 1
    };
    const std::vector<Case> cases = {
        {"every 0.2 s twice more", 0.2f, 2, 0, {2, 4, 6}},
        {"once after 0.3 s", 0, 0, 0.3f, {3}},
        {"delay 0.3 s then every 0.2 s", 0.2f, 2, 0.3f, {3, 5, 7}},
        {"once on the next frame", 0, 0, 0, {1}},
        {"every frame twice more", 0, 2, 0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> fired;
        int frame = 0;
        // The callback reads frame by reference, so the loop below must count with this same
        // variable. Each timer has to end within the ten frames, as the callback also refers to
        // fired, which is gone after this pass.
        root_->schedule([&](float) { fired.push_back(frame); }, "t", c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 10; ++frame) tick(0.1f);
        EXPECT_EQ(fired, c.firingFrames);
        EXPECT_FALSE(root_->isScheduled("t"));
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay)
{
    int fired = 0;
    root_->scheduleOnce([&](float) { ++fired; }, "once", 0.5f);
    tick(0.1f, 4);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(root_->isScheduled("once"));
    // The first of these five frames reaches 0.5 s and fires; the other four would show a second
    // firing.
    tick(0.1f, 5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(root_->isScheduled("once"));
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItselfWhileFiring)
{
    int fired = 0;
    root_->schedule(
        [&](float) {
            ++fired;
            // The callback is still running when its timer is removed, so the scheduler must keep
            // it alive until it returns.
            root_->unschedule("self");
        },
        "self", 0.1f);
    tick(0.1f, 5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(root_->isScheduled("self"));
}

TEST_F(SchedulerTest, UnschedulingOthersWhileFiringSkipsNoTimerAndFiresNoneTwice)
{
    std::vector<std::string> fired;
    root_->schedule([&](float) { fired.push_back("a"); }, "a", 0);
    root_->schedule(
        [&](float) {
            fired.push_back("b");
            // Timers fire in the order they were scheduled. Removing an earlier entry from the
            // list at once would move the rest up by one, and c would be skipped.
            root_->unschedule("a");  // fired already this frame
            root_->unschedule("d");  // not yet: must not fire
        },
        "b", 0);
    root_->schedule([&](float) { fired.push_back("c"); }, "c", 0);
    root_->schedule([&](float) { fired.push_back("d"); }, "d", 0);
    root_->schedule([&](float) { fired.push_back("e"); }, "e", 0);
    tick(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c", "e"}));
    fired.clear();
    tick(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "c", "e"}));
}

TEST_F(SchedulerTest, ATimerScheduledWhileFiringStartsCountingOnTheNextFrame)
{
    std::vector<float> late;
    root_->scheduleOnce(
        [&](float) { root_->schedule([&](float e) { late.push_back(e); }, "late", 0); }, "starter", 0);
    tick(0.1f);
    EXPECT_TRUE(late.empty());
    EXPECT_TRUE(root_->isScheduled("late"));
    tick(0.2f);
    // The value is 0.2, not 0.3: the frame in which the timer was made does not count towards it.
    EXPECT_EQ(late, (std::vector<float>{0.2f}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesTheOldTimer)
{
    int oldFired = 0, newFired = 0;
    root_->schedule([&](float) { ++oldFired; }, "k", 0.1f);
    tick(0.05f);
    root_->schedule([&](float) { ++newFired; }, "k", 0.1f);
    // The old timer's sum would now be 0.1. The new one started from zero and is at 0.05, so it
    // fires on the next tick.
    tick(0.05f);  // the old one would fire here
    EXPECT_EQ(oldFired, 0);
    EXPECT_EQ(newFired, 0);
    tick(0.05f);
    EXPECT_EQ(newFired, 1);
    EXPECT_EQ(scheduler().timerCount(), 1u);
}

TEST_F(SchedulerTest, ATimerMayRescheduleItsOwnKeyWhileFiring)
{
    std::vector<std::string> fired;
    root_->schedule(
        [&](float) {
            fired.push_back("first");
            // Replaces the timer whose callback is running. The new one waits for the next frame,
            // so three frames give one "first" and two "second".
            root_->schedule([&](float) { fired.push_back("second"); }, "k", 0);
        },
        "k", 0);
    tick(0.1f, 3);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(SchedulerTest, TheSameKeyOnTwoNodesNamesTwoTimers)
{
    RefPtr<Node> other = child();
    int mine = 0, theirs = 0;
    root_->schedule([&](float) { ++mine; }, "k", 0);
    other->schedule([&](float) { ++theirs; }, "k", 0);
    other->unschedule("k");
    tick(0.1f);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 0);
}

TEST_F(SchedulerTest, APausedNodesTimersKeepTheirSumUntilResumed)
{
    int fired = 0;
    root_->schedule([&](float) { ++fired; }, "t", 0.3f);
    tick(0.2f);
    root_->pause();
    tick(1.0f, 3);
    EXPECT_EQ(fired, 0);
    root_->resume();
    // 0.2 from before the pause plus 0.1 reaches 0.3. A sum lost on pausing would leave this at
    // 0.1, and a paused second counted in would have fired earlier.
    tick(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, TimersOfANodeNotInTheRunningTreeWaitUntilItEnters)
{
    RefPtr<Node> loose = Node::create();
    int fired = 0;
    // The timer is registered straight away but held back, because the node has not entered yet.
    loose->schedule([&](float) { ++fired; }, "t", 0);
    tick(0.1f, 3);
    EXPECT_EQ(fired, 0);
    root_->addChild(loose);
    tick(0.1f);
    EXPECT_EQ(fired, 1);
    loose->removeFromParent(false);  // exits, keeps its timers
    tick(0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(loose->isScheduled("t"));
}

TEST_F(SchedulerTest, TimersDieWithTheirNode)
{
    int fired = 0;
    {
        RefPtr<Node> n = child();
        n->schedule([&](float) { ++fired; }, "t", 0);
        n->scheduleOnce([&](float) { ++fired; }, "o", 1);
        // Without the false argument, removal also ends the node's timers; compare
        // removeFromParent(false), which keeps them.
        n->removeFromParent();
    }
    EXPECT_EQ(scheduler().timerCount(), 0u);
    tick(2.0f);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, ATimerMayRemoveItsOwnNodeFromTheTree)
{
    int fired = 0, later = 0;
    {
        RefPtr<Node> n = child();
        n->schedule(
            [&, raw = n.get()](float) {
                ++fired;
                raw->removeFromParent();  // the last owner goes: the node dies mid-callback
            },
            "t", 0);
        root_->schedule([&](float) { ++later; }, "later", 0);
    }
    tick(0.1f, 2);
    EXPECT_EQ(fired, 1);
    // The other timer fires in both frames, so losing a node in the middle of a frame does not
    // stop the timers after it.
    EXPECT_EQ(later, 2);
    EXPECT_EQ(scheduler().timerCount(), 1u);
}

TEST_F(SchedulerTest, FreeingACallbackThatOwnsAnotherNodeWithTimersIsSafe)
{
    RefPtr<Node> owned = Node::create();
    int ownedFired = 0;
    owned->schedule([&](float) { ++ownedFired; }, "t", 0);
    // The only reference to `owned` lives in this callback; unscheduling frees it, which
    // unschedules its timer from inside the scheduler's clean-up.
    root_->schedule([keep = std::move(owned)](float) {}, "holder", 0);
    // Both count, although the owned node was never entered and its timer is only waiting.
    EXPECT_EQ(scheduler().timerCount(), 2u);
    root_->unschedule("holder");
    EXPECT_EQ(scheduler().timerCount(), 0u);
    tick(0.1f);
    EXPECT_EQ(ownedFired, 0);
}

TEST_F(SchedulerTest, UnscheduleAllTimersEndsEveryTimerOfTheNodeOnly)
{
    RefPtr<Node> other = child();
    root_->schedule([](float) {}, "a", 0);
    root_->schedule([](float) {}, "b", 1);
    // Same key as one of the root's timers, which shows that they are picked by node and not by
    // key.
    other->schedule([](float) {}, "a", 0);
    root_->unscheduleAllTimers();
    EXPECT_FALSE(root_->isScheduled("a"));
    EXPECT_FALSE(root_->isScheduled("b"));
    EXPECT_TRUE(other->isScheduled("a"));
}

} // namespace
