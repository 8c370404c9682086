// Running, tagging, stopping and pausing actions, also from inside their own callbacks.
#include "ActionSupport.h"

#include "stage/actions/Animate.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/Sequence.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrame.h"

#include <vector>

namespace stage::test {
namespace {

using ActionManagerTest = ActionTest;

// Drives actions through the stage's shared ActionManager and checks which of them still run, and
// where their nodes end up, after stops, pauses and removals. Nodes come from child(), which hangs
// them under the running root, and tick() moves time on. The first tick after an action is run
// just starts it with a step of 0, so a test needs one frame more than the duration suggests. This
// helper sets a tag and returns the same action, so that tagging fits inside a runAction call.
RefPtr<Action> tagged(RefPtr<Action> a, int tag)
{
    a->setTag(tag);
    return a;
}

TEST_F(ActionManagerTest, StopByTagEndsOnlyTheActionWithThatTag)
{
    RefPtr<Node> n = child();
    n->runAction(tagged(MoveBy::create(1, {10, 0}), 33));
    n->runAction(tagged(MoveBy::create(1, {0, 10}), 7));
    EXPECT_NE(n->getActionByTag(33), nullptr);
    EXPECT_EQ(n->getActionByTag(5), nullptr);
    n->stopActionByTag(33);
    EXPECT_EQ(n->getActionByTag(33), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // Three ticks are the start, 0.5 s and 1 s, enough for both moves; x staying at 0 shows that
    // the stopped one never stepped.
    tick(0.5f, 3);
    EXPECT_EQ(n->getPosition(), Vec2(0, 10));
}

TEST_F(ActionManagerTest, ACameraMoveRestartedEveryFrameKeepsOneActionAndFollows)
{
    RefPtr<Node> n = child();
    for (int frame = 0; frame < 30; ++frame) {
        // In the first round there is nothing with this tag, and stopping must then do nothing.
        n->stopActionByTag(33);
        n->runAction(tagged(MoveTo::create(0.2f, {100, 0}), 33));
        // Each new move gets just its starting step of 0 before the next round replaces it.
        tick(1.0f / 60);
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // Twelve frames of 1/60 s are the 0.2 s of the last move, which was started inside the loop.
    tick(1.0f / 60, 12);
    EXPECT_FLOAT_EQ(n->getPosition().x, 100);
}

TEST_F(ActionManagerTest, ACallbackMayStopTheActionThatIsRunningIt)
{
    RefPtr<Node> n = child();
    bool after = false;
    // The callback stops the very sequence that is calling it. The later parts must not run,
    // though the second call is instant and would otherwise follow in the same step.
    n->runAction(Sequence::create({CallFunc::create([&] { n->stopAllActions(); }),
                                   CallFunc::create([&] { after = true; }), MoveBy::create(1, {5, 0})}));
    tick(0.1f, 3);
    EXPECT_FALSE(after);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackMayStopAndStartActionsOfOtherNodes)
{
    RefPtr<Node> a = child();
    RefPtr<Node> b = child();
    b->runAction(tagged(MoveBy::create(1, {0, 9}), 1));
    // The callback changes the action lists of two nodes while the manager is walking through
    // them: it stops an action of b, starts one on b and starts one on a, whose own sequence is
    // just ending.
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       b->stopActionByTag(1);
                                       b->runAction(MoveBy::create(0.2f, {4, 0}));
                                       a->runAction(MoveBy::create(0.2f, {0, 2}));
                                   })}));
    tick(0.1f);
    tick(0.1f);  // b's first move steps to 0.9, then a's callback stops it
    EXPECT_NEAR(b->getPosition().y, 0.9f, 1e-5);
    // Three ticks cover the starting step and the 0.2 s of both new moves.
    tick(0.1f, 3);
    EXPECT_NEAR(b->getPosition().x, 4, 1e-5);
    EXPECT_NEAR(b->getPosition().y, 0.9f, 1e-5) << "the stopped move did not step after it was stopped";
    EXPECT_NEAR(a->getPosition().y, 2, 1e-5);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, APausedNodesActionsWaitAndGoOnWhenResumed)
{
    RefPtr<Node> n = child();
    n->runAction(MoveBy::create(1, {10, 0}));
    tick(0.25f, 2);
    n->pause();
    // Four frames make up a whole second, which would finish the move if paused time counted.
    tick(0.25f, 4);
    EXPECT_NEAR(n->getPosition().x, 2.5f, 1e-5);
    n->resume();
    // Resuming adds no second starting step: this frame goes straight from 0.25 s to 0.5 s, so x
    // goes from 2.5 to 5.
    tick(0.25f);
    EXPECT_NEAR(n->getPosition().x, 5, 1e-5);
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheRunningTreeWaitUntilItEnters)
{
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1, {10, 0}));
    tick(0.25f, 4);
    EXPECT_EQ(loose->getPosition().x, 0);
    root_->addChild(loose);
    // Waiting used up nothing, not even the starting step: the first of these ticks starts the
    // move and the second brings it to 0.25 s, which is x = 2.5.
    tick(0.25f, 2);
    EXPECT_NEAR(loose->getPosition().x, 2.5f, 1e-5);
}

TEST_F(ActionManagerTest, ActionsDieWithTheirNode)
{
    bool called = false;
    RefPtr<Node> other = child();
    other->runAction(MoveBy::create(1, {1, 0}));
    {
        // The node has no parent and this is the test's sole reference to it, so it goes at the
        // end of the block with its sequence still pending.
        RefPtr<Node> n = Node::create();
        n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; })}));
    }
    tick(0.1f, 3);
    EXPECT_FALSE(called);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, AnActionAlreadyRunningIsNotStartedOnASecondNode)
{
    RefPtr<Node> a = child();
    RefPtr<Node> b = child();
    RefPtr<MoveBy> move = MoveBy::create(1, {1, 0});
    a->runAction(move);
    // An action holds one target, so the second run has to be ignored; taking it over would pull
    // the action away from a.
    b->runAction(move);
    EXPECT_EQ(move->getTarget(), a.get());
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnimateShowsEachFrameFromItsTimeOnAndTheLastAtTheEnd)
{
    std::vector<RefPtr<SpriteFrame>> frames;
    // Without a texture the frames can still be told apart, as the test compares pointers and not
    // pictures.
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(nullptr, Rect(static_cast<float>(i) * 8, 0, 8, 8)));
    RefPtr<Sprite> sprite = Sprite::create();
    root_->addChild(sprite);
    std::vector<SpriteFrame*> shown;
    sprite->runAction(Sequence::create({Animate::create(Animation::create(frames, 0.1f)),
                                        CallFunc::create([&] { shown.push_back(nullptr); })}));
    tick(0.05f);  // start: the first frame at once
    for (int i = 0; i < 9; ++i) {
        // The frame is noted before each tick, so the samples stand at 0, 0.05, 0.1 s and so on.
        shown.push_back(sprite->getSpriteFrame());
        tick(0.05f);
    }
    const std::vector<SpriteFrame*> expected = {frames[0].get(), frames[0].get(), frames[1].get(), frames[1].get(),
                                                frames[2].get(), frames[2].get(), frames[3].get(), frames[3].get(),
                                                nullptr};
    // The eighth tick in the loop reaches 0.4 s and pushes the null marker. The ninth round then
    // adds one more sample of the last frame, which is the extra entry removed below.
    ASSERT_EQ(shown.size(), expected.size() + 1);
    shown.pop_back();
    EXPECT_EQ(shown, expected) << "frame i shows from i x 0.1 s; the call after the 0.4 s animation ends it";
    EXPECT_EQ(sprite->getSpriteFrame(), frames[3].get());
}

TEST_F(ActionManagerTest, AnimateMayRestoreTheFrameTheSpriteHadAndLoopsRunAgain)
{
    RefPtr<SpriteFrame> idle = SpriteFrame::create(nullptr, Rect(0, 0, 4, 4));
    RefPtr<SpriteFrame> a = SpriteFrame::create(nullptr, Rect(4, 0, 4, 4));
    RefPtr<SpriteFrame> b = SpriteFrame::create(nullptr, Rect(8, 0, 4, 4));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(idle);
    root_->addChild(sprite);
    // Two frames of 0.1 s shown twice last 0.4 s; the final true asks for the earlier frame to
    // come back at the end.
    sprite->runAction(Animate::create(Animation::create({a, b}, 0.1f, 2), true));
    tick(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), a.get());
    tick(0.1f, 2);
    EXPECT_EQ(sprite->getSpriteFrame(), a.get()) << "the second loop starts again at the first frame";
    tick(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), b.get());
    tick(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), idle.get());
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace stage::test
