// Sequences, spawns and repeats: exact timing across their steps, and their instant parts.
#include "ActionSupport.h"

#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/EaseInOut.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Repeat.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Spawn.h"

#include <vector>

namespace stage::test {
namespace {

using CompositeActionTest = ActionTest;

// Checks how actions made of other actions divide up time: sequences, spawns, repeats and
// self-removal. Each test builds one nested action, runs it on a node under the root and steps the
// shared manager in frames whose ends often fall inside a part, so that time left over has to pass
// on to the next one. The first tick starts an action with no time elapsed, but instant parts at
// its front already act then. Positions, scales and call counts show how far each part got.
TEST_F(CompositeActionTest, ASequenceCarriesTheTimeLeftByOneStepIntoTheNext)
{
    RefPtr<Node> n = child();
    int called = 0;
    n->runAction(Sequence::create({MoveBy::create(0.25f, {1, 0}), CallFunc::create([&] { ++called; }),
                                   MoveBy::create(0.25f, {0, 1})}));
    tick(0.1f);  // start
    tick(0.1f, 2);
    EXPECT_EQ(called, 0);
    tick(0.1f);  // 0.3 s: the first move ended at 0.25, the second has had 0.05
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(n->getPosition().x, 1);
    // 0.05 s of the 0.25 s move is a fifth of the way.
    EXPECT_NEAR(n->getPosition().y, 0.2f, 1e-5);
    tick(0.1f, 2);
    EXPECT_EQ(n->getPosition(), Vec2(1, 1));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ALongFrameRunsEveryStepItCoversInOrder)
{
    RefPtr<Node> n = child();
    std::vector<int> order;
    n->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { order.push_back(3); }), MoveBy::create(1, {10, 0})}));
    tick(0.5f);
    EXPECT_EQ(order, std::vector<int>{1}) << "the starting step takes no time";
    // One frame of 0.5 s covers both delays of 0.1 s and leaves 0.3 s for the move, so x is 3 of
    // 10.
    tick(0.5f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(n->getPosition().x, 3, 1e-4);
}

TEST_F(CompositeActionTest, ASpawnRunsItsPartsTogetherAndLastsAsLongAsTheLongest)
{
    RefPtr<Node> n = child();
    n->runAction(Sequence::create({Spawn::create({MoveBy::create(0.2f, {10, 0}), ScaleTo::create(0.4f, 3)}),
                                   MoveBy::create(0.4f, {0, 4})}));
    tick(0.1f);
    // At 0.2 s the shorter move is complete while the scale is halfway from 1 to 3.
    tick(0.1f, 2);
    EXPECT_FLOAT_EQ(n->getPosition().x, 10);
    EXPECT_NEAR(n->getScale(), 2, 1e-5);
    tick(0.1f, 3);  // 0.5 s: the spawn ended at 0.4 and the move after it has had 0.1
    EXPECT_FLOAT_EQ(n->getScale(), 3);
    // The following move waits for the longer part; 0.1 s of its 0.4 s gives a quarter of 4.
    EXPECT_NEAR(n->getPosition().y, 1, 1e-4);
}

TEST_F(CompositeActionTest, ARepeatRunsItsActionTheGivenNumberOfTimesBackToBack)
{
    RefPtr<Node> n = child();
    n->runAction(Repeat::create(MoveBy::create(0.1f, {1, 0}), 3));
    tick(0.25f);
    tick(0.25f);  // two rounds and half of the third
    EXPECT_NEAR(n->getPosition().x, 2.5f, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The total is now 0.5 s against three rounds of 0.1 s; the surplus must not begin a fourth
    // round.
    tick(0.25f);
    EXPECT_NEAR(n->getPosition().x, 3, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ARepeatOfAnInstantActionActsAllItsTimesAtOnce)
{
    RefPtr<Node> n = child();
    int calls = 0;
    // With no duration to wait for, all four rounds fall into the starting step and the repeat
    // ends there.
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    tick(0.1f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatForeverKeepsAPulseGoingWithoutDrift)
{
    RefPtr<Node> n = child();
    n->setScale(1);
    // The first pulse grows from 1, the later ones from the 0.95 where the pulse before ended.
    n->runAction(RepeatForever::create(Sequence::create(
        {EaseInOut::create(ScaleTo::create(0.5f, 1.05f), 1.5f), EaseInOut::create(ScaleTo::create(0.5f, 0.95f), 1.9f)})));
    tick(0.125f);
    // Frames of 0.125 s add up exactly in binary, so after 80 of them a difference would come from
    // the repeat losing time between rounds.
    tick(0.125f, 8 * 10);  // ten whole pulses
    EXPECT_NEAR(n->getScale(), 0.95f, 1e-4);
    tick(0.125f, 4);
    EXPECT_NEAR(n->getScale(), 1.05f, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, RepeatForeverOfAnInstantActionActsOncePerFrame)
{
    RefPtr<Node> n = child();
    int calls = 0;
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    // An endless repeat of something that takes no time could loop forever within one frame; it is
    // held to one round per frame, the starting one included.
    tick(0.1f, 5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeActionTest, RemoveSelfTakesTheNodeOutOfItsParentAtItsTurn)
{
    RefPtr<Node> n = child();
    int after = 0;
    n->runAction(Sequence::create({DelayTime::create(0.3f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    tick(0.1f);
    // Together with the start this reaches 0.2 s, one frame before the delay of 0.3 s is over.
    tick(0.1f, 2);
    EXPECT_EQ(n->getParent(), root_.get());
    tick(0.1f);
    // The test's own reference keeps the node alive, so it can still be asked about its parent and
    // actions.
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(after, 0) << "with cleanup the node's actions end with it";
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RemoveSelfMayFreeTheNodeWhileOthersActionsRunOn)
{
    int othersSteps = 0;
    {
        // After this block the test holds no reference, so removal from the parent may destroy the
        // node while its own action is being stepped.
        RefPtr<Node> doomed = child();
        doomed->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    }
    RefPtr<Node> other = child();
    other->runAction(RepeatForever::create(CallFunc::create([&] { ++othersSteps; })));
    EXPECT_EQ(root_->getChildren().size(), 2u);
    tick(0.1f, 3);
    EXPECT_EQ(root_->getChildren().size(), 1u);
    // The call in the frame that removes the other node counts too: three ticks, three calls.
    EXPECT_EQ(othersSteps, 3);
}

} // namespace
} // namespace stage::test
