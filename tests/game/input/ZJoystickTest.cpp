// The thumbstick alone on a bare scene, driven through the engine's touch dispatcher: which
// touches it takes, the velocity a finger gives, the thumb's place and look, and letting go.
#include "input/ZJoystick.h"

#include "stage/base/Log.h"
#include "stage/files/AssetFailures.h"
#include "stage/files/FileUtils.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/input/TouchListener.h"
#include "stage/render/NullRenderer.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using delvix::ZJoystick;
using stage::Vec2;

namespace {

// The paths resolve against the asset root that SetUp installs. The factory takes them in this
// order: active ring, idle ring, thumb.
constexpr const char* kActive = "images/joystick/JoystickContainer_norm.png";
constexpr const char* kIdle = "images/joystick/JoystickContainer_trans.png";
constexpr const char* kThumb = "images/joystick/Joystick_norm.png";
// The game's values at the design size.
constexpr float kThumbRadius = 84;
// Larger than the thumb radius, so a finger may land between 84 and 240 points out and still be
// taken. The velocity is then held at length 1.
constexpr float kGrabRadius = 240;
constexpr float kScale = 0.5F;
// Some touches in these tests fall outside the 800 by 480 view, such as y = 120 - 239 = -119. They
// still work because they go straight to the dispatcher.
constexpr Vec2 kRingAt{600, 120};

class ZJoystickTest : public testing::Test {
protected:
    // The order matters: the stage is reset before it gets its size and renderer, and the joystick
    // is fully configured before the scene runs. If an ASSERT here fails, the test body is skipped
    // but TearDown still runs.
    void SetUp() override
    {
        const char* assets = std::getenv("DELVIX_ASSETS");
        ASSERT_NE(assets, nullptr) << "DELVIX_ASSETS names the built assets";
        stage::FileUtils::instance().setAssetRoots({assets});
        // Discards the engine's log lines for the length of the test. TearDown puts an empty sink
        // back.
        stage::setLogSink([](const std::string&) {});
        auto& st = stage::Stage::instance();
        st.reset();
        st.setVisibleSize({800, 480});
        st.setRenderer(&renderer_);

        auto scene = stage::Scene::create();
        // Behind the joystick: whatever the joystick passes on lands here.
        behind_ = stage::Layer::create();
        auto listener = stage::TouchListener::create();
        // This listener claims every touch that reaches it, so an entry in behindBegan_ means that
        // the joystick let that touch through.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](const stage::Touch& t) {
            behindBegan_.push_back(t.getLocation());
            return true;
        };
        // The listener is tied to behind_, whose z-order 0 lies under the joystick's 90, so the
        // joystick is offered a touch first.
        st.touchDispatcher().addListener(listener, behind_.get());
        scene->addChild(behind_, 0);

        joystick_ = ZJoystick::joystickNormalSpriteFile(kActive, kIdle, kThumb);
        ASSERT_NE(joystick_, nullptr);
        joystick_->setScale(kScale);
        joystick_->setThumbRadius(kThumbRadius);
        joystick_->setGrabRadius(kGrabRadius);
        joystick_->setPosition(kRingAt);
        scene->addChild(joystick_, 90);
        st.runWithScene(scene);
        // One frame lets the scene start and the joystick enter it. Until then thumb() is null,
        // and the tests use it without checking.
        step(1);
        ASSERT_NE(joystick_->thumb(), nullptr) << "the thumb is made on entering the screen";
    }

    // Runs before the fixture's members are destroyed. The stage holds a plain pointer to
    // renderer_ and a listener that captured this, so both must be let go here.
    void TearDown() override
    {
        auto& st = stage::Stage::instance();
        st.reset();
        st.setRenderer(nullptr);
        stage::setLogSink({});
    }

    static void step(int frames)
    {
        // Each pass is a fixed 1/60 s whatever the real clock says, so fades and updates advance
        // by the same amount on every run.
        for (int i = 0; i < frames; ++i)
            stage::Stage::instance().mainLoop(1.0F / 60);
    }
    static stage::TouchDispatcher& touches() { return stage::Stage::instance().touchDispatcher(); }

    /// Where the thumb should stand inside the ring for a clamped offset.
    Vec2 thumbSpotFor(Vec2 offset) const
    {
        // The thumb is placed in the ring's own unscaled points, while the offset is in the
        // parent's. At scale 0.5 an offset of 84 becomes 84 / 0.5 = 168 points from the middle of
        // the ring.
        const stage::Size ring = joystick_->getContentSize();
        return {ring.width / 2 + offset.x / kScale, ring.height / 2 + offset.y / kScale};
    }

    // The stage gets only the address of this member, so it must outlive the stage's use of it.
    stage::NullRenderer renderer_;
    stage::RefPtr<stage::Layer> behind_;
    // Shared ownership keeps the joystick alive even while a test has it detached from any parent.
    stage::RefPtr<ZJoystick> joystick_;
    // Screen positions of the touches the joystick passed on, in order of arrival.
    std::vector<Vec2> behindBegan_;
};

// The tolerance absorbs float rounding from the divisions by the radius and the scale.
void expectNear(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

} // namespace

TEST_F(ZJoystickTest, AFingerGivesItsOffsetOverTheThumbRadiusKeptWithinTheCircle)
{
    struct Case {
        Vec2 finger;  ///< from the ring's centre
        Vec2 velocity;
    };
    // Only the direction survives beyond 84 points. (120, 160) is 200 long, so it is cut to (50.4,
    // 67.2), which over 84 gives (0.6, 0.8). (-30, 40) is 50 long and is divided as it stands.
    // Every finger stays within the grab radius of 240; the longest is 239.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{42, 0}, {0.5F, 0}},
        {{-30, 40}, {-30 / kThumbRadius, 40 / kThumbRadius}},
        {{0, -84}, {0, -1}},                      // exactly at the thumb radius
        {{2 * kThumbRadius, 0}, {1, 0}},          // twice the thumb radius to the right
        {{0, 2 * kThumbRadius}, {0, 1}},          // straight up
        {{0, -239}, {0, -1}},                     // straight down, far beyond the thumb radius
        {{120, 160}, {0.6F, 0.8F}},               // clamped along its direction
        {{-150, -150}, {-0.70710677F, -0.70710677F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at (" << c.finger.x << ", " << c.finger.y << ")");
        // The grab itself, then the same point mirrored reached by moving the finger.
        touches().handleTouchBegan(kRingAt + c.finger);
        ASSERT_TRUE(joystick_->isTouchActive());
        // The velocity is read after a frame because the joystick refreshes it in its update, not
        // only in the touch handler.
        step(1);
        expectNear(joystick_->velocity(), c.velocity, "velocity after the grab");
        expectNear(joystick_->getOffset(), c.velocity * kThumbRadius, "offset after the grab");
        expectNear(joystick_->thumb()->getPosition(), thumbSpotFor(c.velocity * kThumbRadius), "thumb");

        // Mirroring checks that a move replaces the offset instead of adding to it: (42, 0) goes
        // to (-42, 0), and the velocity from 0.5 to -0.5.
        touches().handleTouchMoved(kRingAt - c.finger);
        step(1);
        expectNear(joystick_->velocity(), -c.velocity, "velocity after the move");
        expectNear(joystick_->thumb()->getPosition(), thumbSpotFor(-c.velocity * kThumbRadius), "thumb");

        // The finger must be lifted before the next case, since a joystick that is held refuses a
        // new touch.
        touches().handleTouchEnded(kRingAt - c.finger);
        step(1);
    }
    EXPECT_TRUE(behindBegan_.empty()) << "every grab was swallowed";
}

TEST_F(ZJoystickTest, ATouchAtTheGrabRadiusIsTakenAndOneJustBeyondReachesTheLayerBehind)
{
    // Exactly 240 points out, which shows that the limit itself is included.
    touches().handleTouchBegan(kRingAt + Vec2{kGrabRadius, 0});
    EXPECT_TRUE(joystick_->isTouchActive());
    EXPECT_TRUE(behindBegan_.empty());
    touches().handleTouchEnded(kRingAt + Vec2{kGrabRadius, 0});

    // Whatever offset the first touch left behind. The refused touch below must not change it.
    const Vec2 kept = joystick_->getOffset();
    const Vec2 beyond = kRingAt + Vec2{0, -(kGrabRadius + 0.5F)};
    touches().handleTouchBegan(beyond);
    EXPECT_FALSE(joystick_->isTouchActive());
    ASSERT_EQ(behindBegan_.size(), 1U);
    EXPECT_EQ(behindBegan_[0], beyond);
    // A finger it did not take moves nothing when it slides onto the ring.
    touches().handleTouchMoved(kRingAt);
    // Runs an update, so that a wrongly followed finger would show in the velocity.
    step(1);
    EXPECT_EQ(joystick_->velocity(), Vec2{});
    EXPECT_EQ(joystick_->getOffset(), kept);
}

TEST_F(ZJoystickTest, LiftingTheFingerZeroesTheVelocityAtOnceKeepsTheOffsetAndFadesTheThumb)
{
    EXPECT_EQ(joystick_->getTexture(), joystick_->idleTexture());
    EXPECT_EQ(joystick_->thumb()->getOpacity(), 0);

    touches().handleTouchBegan(kRingAt + Vec2{2 * kThumbRadius, 0});
    // 15 frames of 1/60 s are 0.25 s, enough for the opacity to reach its end value exactly.
    step(15);  // the 0.2 s fade and then some
    EXPECT_EQ(joystick_->getTexture(), joystick_->activeTexture());
    EXPECT_NE(joystick_->activeTexture(), joystick_->idleTexture());
    EXPECT_EQ(joystick_->thumb()->getOpacity(), 255);
    EXPECT_TRUE(joystick_->isUpdating());
    expectNear(joystick_->velocity(), {1, 0}, "held");

    touches().handleTouchEnded(kRingAt + Vec2{2 * kThumbRadius, 0});
    // No step comes between the lift and this check, so the zero has to come from the touch
    // handler itself and not from a later update.
    EXPECT_EQ(joystick_->velocity(), Vec2{}) << "in the same frame";
    EXPECT_FALSE(joystick_->isTouchActive());
    EXPECT_FALSE(joystick_->isUpdating());
    EXPECT_EQ(joystick_->getTexture(), joystick_->idleTexture());
    // The finger was 168 points out, so the offset that stays is the clamped 84.
    expectNear(joystick_->getOffset(), {kThumbRadius, 0}, "the offset stays");
    step(15);
    EXPECT_EQ(joystick_->velocity(), Vec2{}) << "no update revives the kept offset";
    EXPECT_EQ(joystick_->thumb()->getOpacity(), 0);
}

TEST_F(ZJoystickTest, ACancelledTouchLetsGoLikeALiftedOne)
{
    // 50 points up lies inside the thumb radius, so the velocity is about 0.6, not yet clamped.
    touches().handleTouchBegan(kRingAt + Vec2{0, 50});
    step(1);
    ASSERT_GT(joystick_->velocity().y, 0);
    touches().handleTouchCancelled();
    EXPECT_EQ(joystick_->velocity(), Vec2{});
    EXPECT_FALSE(joystick_->isTouchActive());
    EXPECT_EQ(joystick_->getTexture(), joystick_->idleTexture());
    // Further frames would bring the velocity back if the joystick were still updating.
    step(2);
    EXPECT_EQ(joystick_->velocity(), Vec2{});
}

TEST_F(ZJoystickTest, AHeldOrDisabledJoystickRefusesANewTouch)
{
    touches().handleTouchBegan(kRingAt);
    ASSERT_TRUE(joystick_->isTouchActive());
    // Calls the handler directly, because its return value is the refusal being tested and the
    // dispatcher would hide it.
    EXPECT_FALSE(joystick_->onTouchBegan(stage::Touch(kRingAt + Vec2{10, 0})));
    touches().handleTouchEnded(kRingAt);

    joystick_->setDisabled(true);
    touches().handleTouchBegan(kRingAt);
    EXPECT_FALSE(joystick_->isTouchActive());
    // Only the touch on the disabled joystick is counted. The first one was swallowed, and the
    // direct call never passed through the dispatcher.
    EXPECT_EQ(behindBegan_.size(), 1U) << "the refused touch is passed on";
}

TEST_F(ZJoystickTest, TouchesAreMeasuredInTheSpaceOfTheJoysticksParent)
{
    // A moved and scaled parent: the grab radius and the offset are the parent's points.
    joystick_->removeFromParent();
    auto parent = stage::Layer::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->addChild(joystick_, 90);
    stage::Stage::instance().getRunningScene()->addChild(parent, 1);
    step(1);

    // Scale and position of the parent are both included here, so the offsets added below are
    // screen points from the ring's centre.
    const Vec2 ringOnScreen = parent->convertToWorldSpace(kRingAt);
    touches().handleTouchBegan(ringOnScreen + Vec2{2 * 42, 0});  // 42 of the parent's points
    ASSERT_TRUE(joystick_->isTouchActive());
    // 84 screen points are 42 in the parent, and 42 / 84 = 0.5. Measured on the screen, the same
    // finger would give a full 1.
    step(1);
    expectNear(joystick_->velocity(), {0.5F, 0}, "velocity");
    touches().handleTouchEnded(ringOnScreen);

    // 200 screen points away is 100 of the parent's: inside the grab radius of 240.
    touches().handleTouchBegan(ringOnScreen + Vec2{0, 200});
    EXPECT_TRUE(joystick_->isTouchActive());
    touches().handleTouchEnded(ringOnScreen);
    // 2 * 241 = 482 screen points are 241 in the parent, one more than the grab radius.
    touches().handleTouchBegan(ringOnScreen + Vec2{0, 2 * (kGrabRadius + 1)});
    EXPECT_FALSE(joystick_->isTouchActive());
}

TEST_F(ZJoystickTest, AHiddenJoystickTakesNoTouchAndPublishesNothing)
{
    touches().handleTouchBegan(kRingAt + Vec2{40, 0});
    step(1);
    ASSERT_GT(joystick_->velocity().x, 0);
    joystick_->setVisible(false);
    // If the move were published, the velocity would rise from 40 / 84 to 80 / 84.
    touches().handleTouchMoved(kRingAt + Vec2{80, 0});
    step(1);
    expectNear(joystick_->velocity(), {40 / kThumbRadius, 0}, "not refreshed while hidden");
    // Ends the first touch, so that the refusal below is due to the hidden state and not to a
    // finger still held.
    touches().handleTouchEnded(kRingAt);

    touches().handleTouchBegan(kRingAt);
    EXPECT_FALSE(joystick_->isTouchActive());
    EXPECT_EQ(behindBegan_.size(), 1U);
}

// Uses no fixture and never runs a scene, so the joystick is seen just as the factory leaves it.
TEST(ZJoystickCreation, AMissingIdlePictureGivesNoJoystickAndTheDefaultsAreFifty)
{
    const char* assets = std::getenv("DELVIX_ASSETS");
    ASSERT_NE(assets, nullptr);
    stage::FileUtils::instance().setAssetRoots({assets});
    stage::setLogSink([](const std::string&) {});
    EXPECT_EQ(ZJoystick::joystickNormalSpriteFile(kActive, "images/joystick/missing.png", kThumb), nullptr);
    // The failed load is also recorded by the engine, with the file's name in the message.
    EXPECT_NE(stage::firstAssetFailure().find("missing.png"), std::string::npos);
    // Clears that record so the expected failure does not remain after this test.
    stage::clearAssetFailures();
    const auto joystick = ZJoystick::joystickNormalSpriteFile(kActive, kIdle, kThumb);
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(joystick->getGrabRadius(), 50);
    EXPECT_EQ(joystick->getThumbRadius(), 50);
    EXPECT_EQ(joystick->getTexture(), joystick->idleTexture());
    EXPECT_EQ(joystick->getContentSize(), joystick->idleTexture()->getContentSize());
    EXPECT_EQ(joystick->velocity(), Vec2{});
    EXPECT_FALSE(joystick->isTouchActive());
    EXPECT_EQ(joystick->thumb(), nullptr) << "the thumb waits for the screen";
    stage::setLogSink({});
}
