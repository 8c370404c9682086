// Scene transitions: every kind hands over after exactly its duration, and draws both scenes.
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"
#include "stage/stage/TransitionScene.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

// Steps the stage through scene transitions in fixed frames and checks which scene runs, how often
// each was entered and left, and what colour reaches the screen. The fixture starts a red scene,
// and most tests then replace or push it with a transition that wraps a blue one. A requested
// change takes effect during the next frame, after the timers, so a transition's own time starts
// one frame later. One second therefore takes 1 + 60 frames, which is where the odd frame counts
// below come from.
constexpr float kFrame = 1.0f / 60;

/// Counts its enters and exits.
class CountingScene : public Scene {
public:
    void onEnter() override
    {
        Scene::onEnter();
        ++enters;
    }
    void onExit() override
    {
        Scene::onExit();
        ++exits;
    }
    int enters = 0;
    int exits = 0;
};

// Call this after the visible size is set, because a scene takes its size when it is made.
RefPtr<CountingScene> colouredScene(Color4B c)
{
    auto s = makeRef<CountingScene>();
    s->addChild(LayerColor::create(c));
    return s;
}

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage_.reset();
        stage_.setVisibleSize({80, 48});
        stage_.setRenderer(&renderer_);
        old_ = colouredScene({255, 0, 0, 255});
        new_ = colouredScene({0, 0, 255, 255});
        stage_.runWithScene(old_);
    }
    void TearDown() override { stage_.reset(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) stage_.mainLoop(kFrame);
    }
    Color4B centre() { return renderer_.pixelAt(40, 24); }

    Stage& stage_ = Stage::instance();
    // Being a member, the renderer is still alive when TearDown resets the stage that points at
    // it.
    SoftwareRenderer renderer_{80, 48};
    RefPtr<CountingScene> old_;
    RefPtr<CountingScene> new_;
};

// The parameter is the transition kind as a plain int, so a failing case is reported by its
// number.
class EveryKind : public TransitionTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKind, TheNewSceneRunsAfterTheDurationAndNotBefore)
{
    const auto kind = static_cast<TransitionKind>(GetParam());
    auto transition = TransitionScene::create(kind, 1.0f, new_);
    ASSERT_TRUE(transition);
    stage_.replaceScene(transition);
    frames(1);
    EXPECT_EQ(stage_.getRunningScene(), transition.get());
    // Both scenes change over as the transition starts: the old one has already exited although it
    // may still be drawn, and the new one is entered by the transition.
    EXPECT_EQ(old_->exits, 1);
    EXPECT_EQ(new_->enters, 1);
    EXPECT_TRUE(new_->isRunning());

    frames(59);  // 1/60 s short of the second
    EXPECT_EQ(stage_.getRunningScene(), transition.get());
    frames(1);
    EXPECT_EQ(stage_.getRunningScene(), new_.get());
    EXPECT_EQ(stage_.sceneStackSize(), 1u);
    // Still 1 enter and 0 exits: the handover passes the new scene on while it runs. Ending the
    // transition must not exit it, which is why incoming() is null by then.
    EXPECT_EQ(new_->enters, 1);
    EXPECT_EQ(new_->exits, 0);
    EXPECT_FALSE(transition->isRunning());
    EXPECT_EQ(transition->incoming(), nullptr);
    const Color4B c = centre();
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.r, 0);
}

// Range leaves out its end, so the kinds must be numbered from 0 without gaps up to
// kTransitionKindCount - 1.
INSTANTIATE_TEST_SUITE_P(TransitionScene, EveryKind, ::testing::Range(0, kTransitionKindCount));

TEST_F(TransitionTest, AFadePassesThroughBlackHalfWay)
{
    stage_.replaceScene(TransitionScene::create(TransitionKind::Fade, 1.0f, new_));
    // The first frame switches and the second moves the fade to 1/60 s, where the old scene is
    // still almost fully red.
    frames(2);
    EXPECT_GT(centre().r, 200);
    frames(29);  // 30 frames into the transition
    EXPECT_LT(centre().r, 10);
    EXPECT_LT(centre().b, 10);
    // Now 55 frames in, 25 of the 30 frames that bring the new scene up from black.
    frames(25);
    EXPECT_GT(centre().b, 150);
    EXPECT_EQ(centre().r, 0);
}

TEST_F(TransitionTest, AMoveInFromTheLeftCoversTheOldSceneFromItsLeftEdge)
{
    stage_.replaceScene(TransitionScene::create(TransitionKind::MoveInLeft, 1.0f, new_));
    // One frame to switch and 30 of 60 to move. The samples lie 5 pixels from either side, well
    // clear of the moving edge.
    frames(31);
    EXPECT_EQ(renderer_.pixelAt(5, 24).b, 255);
    EXPECT_EQ(renderer_.pixelAt(75, 24).r, 255);
}

TEST_F(TransitionTest, APushedTransitionKeepsTheOldSceneBelow)
{
    stage_.pushScene(TransitionScene::create(TransitionKind::SlideInBottom, 0.5f, new_));
    // 0.5 s is 30 frames, plus the one that switches. The handover replaces only the top of the
    // stack, so the old scene stays underneath and the size remains 2.
    frames(31);
    EXPECT_EQ(stage_.getRunningScene(), new_.get());
    EXPECT_EQ(stage_.sceneStackSize(), 2u);
    stage_.popScene();
    frames(1);
    EXPECT_EQ(stage_.getRunningScene(), old_.get());
    // The first enter came from SetUp, the second from the pop.
    EXPECT_EQ(old_->enters, 2);
    EXPECT_EQ(new_->exits, 1);
}

TEST_F(TransitionTest, ASceneChangeDuringATransitionEndsItAndTheSceneItWrapped)
{
    auto transition = TransitionScene::create(TransitionKind::ShrinkGrow, 1.0f, new_);
    stage_.replaceScene(transition);
    frames(10);
    auto third = colouredScene({0, 255, 0, 255});
    stage_.replaceScene(third);
    frames(1);
    EXPECT_EQ(stage_.getRunningScene(), third.get());
    EXPECT_FALSE(new_->isRunning());
    EXPECT_EQ(new_->exits, 1);
    // The transition would have ended at frame 61, and this runs to frame 71. The local reference
    // keeps the transition object alive, so its timer has to end with its exit; otherwise it would
    // put new_ in place of the third scene.
    frames(60);
    EXPECT_EQ(stage_.getRunningScene(), third.get());
    EXPECT_EQ(centre().g, 255);
}

TEST_F(TransitionTest, ThereIsNoTransitionToNoScene)
{
    EXPECT_FALSE(TransitionScene::create(TransitionKind::Fade, 1.0f, nullptr));
}

} // namespace
} // namespace stage
