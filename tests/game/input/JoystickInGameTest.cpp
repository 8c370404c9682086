// The joystick in a real game scene, headless: how the set-up makes it in each input mode and
// at each screen size, the touches it leaves to the game layer, and the miner walking by it.
#include "game/play/PlayFixture.h"
#include "game/scene/GameSceneFixture.h"

#include "input/ZJoystick.h"
#include "world/JoystickView.h"
#include "world/rules/TileIds.h"

#include "stage/input/TouchDispatcher.h"

#include <gtest/gtest.h>

using delvix::TileCoord;
using delvix::ZJoystick;
using stage::Vec2;

namespace {

using JoystickSetUpTest = scenetest::GameSceneTest;

TEST_F(JoystickSetUpTest, TheSetUpMakesTheJoystickAtDepthNinetyScaledByTheScreenAndHidesItInTouchModes)
{
    // One set-up to try: the input mode, the screen size, and whether the joystick is expected to
    // be in use.
    struct Case {
        int inputMode;
        stage::Size screen;
        bool active;
    };
    // Modes 0 and 1 show the joystick on the right and the left, while 2 and 3 steer by touch. The
    // last row stretches only the width (sx 1.28, sy 1), which tells the two scale factors apart.
    const Case cases[] = {
        {0, {800, 480}, true},
        {1, {1280, 768}, true},
        {2, {800, 480}, false},
        {3, {1000, 600}, false},
        {0, {1024, 480}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input mode " << c.inputMode << " at " << c.screen.width << "x"
                                        << c.screen.height);
        // The size and the mode are set before startGame(), because the set-up builds the joystick
        // from them.
        stage::Stage::instance().setVisibleSize(c.screen);
        profile().record().inputMode = static_cast<std::uint8_t>(c.inputMode);
        delvix::DelvixGame* game = startGame();
        ASSERT_NE(game, nullptr);
        step(1);
        // The layout is based on an 800 x 480 screen, so 1280 x 768 gives 1.6 for both factors.
        const float sx = c.screen.width / 800;
        const float sy = c.screen.height / 480;

        ZJoystick* joystick = ZJoystick::findIn(*game);
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(joystick->getParent(), game);
        EXPECT_EQ(joystick->getZOrder(), 90);
        EXPECT_FLOAT_EQ(joystick->getScaleX(), 0.5F * sx);
        EXPECT_FLOAT_EQ(joystick->getScaleY(), 0.5F * sy);
        // Both radii follow the horizontal factor alone: at 1024 x 480 the thumb radius is 84 x
        // 1.28 = 107.52, although the vertical scale stays at 0.5.
        EXPECT_FLOAT_EQ(joystick->getThumbRadius(), 84 * sx);
        EXPECT_FLOAT_EQ(joystick->getGrabRadius(), 240 * sx);
        EXPECT_EQ(joystick->getTexture()->getName(), "images/joystick/JoystickContainer_trans.png");
        EXPECT_EQ(joystick->activeTexture()->getName(), "images/joystick/JoystickContainer_norm.png");
        ASSERT_NE(joystick->thumb(), nullptr);
        EXPECT_EQ(joystick->thumb()->getTexture()->getName(), "images/joystick/Joystick_norm.png");
        EXPECT_EQ(joystick->thumb()->getZOrder(), 91);
        EXPECT_EQ(joystick->thumb()->getOpacity(), 0);
        EXPECT_EQ(game->isJoystickActive(), c.active);
        EXPECT_EQ(joystick->isVisible(), c.active);
        // In the touch modes the joystick still exists and findIn() still returns it, but it is
        // invisible and parked away from the screen.
        if (!c.active) {
            EXPECT_EQ(joystick->getPosition(), (Vec2{-1000, 1000}));
        } else {
            // The bottom corner on the joystick's side, a quarter of its scaled size in.
            const stage::Size js = joystick->getContentSize();
            // The content size is unscaled and the picture is drawn at 0.5 * sx, so width * sx / 4
            // is half the drawn width. At 800 wide in mode 0 this gives 720 - width / 4.
            const float x = c.inputMode == 1 ? 0.1F * c.screen.width + js.width * sx / 4
                                             : 0.9F * c.screen.width - js.width * sx / 4;
            EXPECT_FLOAT_EQ(joystick->getPosition().x, x);
            EXPECT_FLOAT_EQ(joystick->getPosition().y, 0.1F * c.screen.height + js.height * sy / 4);
        }
    }
}

TEST_F(JoystickSetUpTest, InTouchModesATouchOnTheHiddenJoysticksSpotSteersTheGame)
{
    // The joystick is put back on the screen by hand, so it is being hidden, and not its distance
    // from the finger, that makes it ignore the touch. The game then reads the touch at x 700 as a
    // push to the right.
    profile().record().inputMode = 2;
    delvix::DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    step(1);
    ZJoystick* joystick = ZJoystick::findIn(*game);
    ASSERT_NE(joystick, nullptr);
    // Where the HUD would show it in mode 0: hidden, it still takes nothing.
    joystick->setPosition(700, 70);
    auto& touches = stage::Stage::instance().touchDispatcher();
    touches.handleTouchBegan({700, 70});
    EXPECT_FALSE(joystick->isTouchActive());
    EXPECT_EQ(game->touchVector(), (delvix::Steer{1, 0}));
    touches.handleTouchEnded({700, 70});
}

/// A game in the default input mode (joystick, right) with the joystick where the HUD shows it.
class JoystickPlayTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before game_ is used.
        if (HasFatalFailure())
            return;
        joystick_ = ZJoystick::findIn(*game_);
        ASSERT_NE(joystick_, nullptr);
        ASSERT_TRUE(game_->isJoystickActive());
        const stage::Size ring = joystick_->getContentSize();
        // The same corner formula as in the set-up test, with both screen factors at 1. The tests
        // below measure their touches from this point.
        joystick_->setPosition(0.9F * 800 - ring.width / 4, 0.1F * 480 + ring.height / 4);
        ring_ = joystick_->getPosition();
    }

    static stage::TouchDispatcher& touches() { return stage::Stage::instance().touchDispatcher(); }
    TileCoord tile() const { return {game_->playerTileX(), game_->playerTileY()}; }

    /// A closed tunnel on row 30 from column 16 to 24, earth all round.
    void carveTunnel()
    {
        // Columns 14, 15, 25 and 26 get earth on row 30 too, which closes the tunnel at both ends.
        for (int x = 14; x <= 26; ++x) {
            setColumn(x, 29, {delvix::tile::kEarthFirst});
            setColumn(x, 30, {x >= 16 && x <= 24 ? delvix::tile::kTunnelClosed : delvix::tile::kEarthFirst});
            setColumn(x, 31, {delvix::tile::kEarthFirst});
        }
    }

    ZJoystick* joystick_ = nullptr;
    Vec2 ring_;
};

TEST_F(JoystickPlayTest, ATouchBeyondTheGrabRadiusIsLeftToTheGameLayer)
{
    // At this screen size the grab radius is 240, so the touch lands 241 points straight above the
    // centre. Keeping the same x leaves it in the region that steers right.
    const Vec2 beyond = ring_ + Vec2{0, joystick_->getGrabRadius() + 1};  // right of 0.7 W
    touches().handleTouchBegan(beyond);
    EXPECT_FALSE(joystick_->isTouchActive());
    // The game's own listener took it: the touch regions read the finger.
    EXPECT_EQ(game_->touchVector(), (delvix::Steer{1, 0}));
    touches().handleTouchEnded(beyond);

    // A touch exactly on the grab radius still belongs to the joystick, so the limit is inclusive.
    touches().handleTouchBegan(ring_ - Vec2{joystick_->getGrabRadius(), 0});
    EXPECT_TRUE(joystick_->isTouchActive());
    EXPECT_EQ(game_->touchVector(), (delvix::Steer{})) << "the joystick swallowed it";
    touches().handleTouchEnded(ring_);
}

TEST_F(JoystickPlayTest, ADragOnTheJoystickWalksTheMinerAndLiftingTheFingerStopsHim)
{
    carveTunnel();
    placeMiner(20, 30);
    // Twice the thumb radius is 168 points: beyond the thumb's own radius, yet inside the grab
    // radius of 240, so a touch may also begin there.
    const float push = 2 * joystick_->getThumbRadius();

    touches().handleTouchBegan(ring_);
    touches().handleTouchMoved(ring_ + Vec2{push, 0.3F * push});  // the larger axis steers alone
    step(2);
    EXPECT_EQ(game_->steering(), (delvix::Steer{joystick_->velocity().x, 0}));
    // A full push in this direction has a horizontal part of 1 / sqrt(1 + 0.3 * 0.3), about 0.96,
    // hence the bound of 0.9.
    EXPECT_GT(game_->steering().dx, 0.9F);
    // The frame limit ends the loop if the miner is stuck, and the tile check below then fails
    // instead of the test hanging.
    for (int f = 0; f < 120 && tile().x < 22; ++f)
        step(1);
    EXPECT_EQ(tile(), (TileCoord{22, 30}));
    EXPECT_FALSE(game_->isFacingLeft());
    EXPECT_EQ(game_->animationKind(), 1);

    touches().handleTouchEnded(ring_ + Vec2{push, 0});
    step(1);
    EXPECT_TRUE(game_->steering().isZero());
    // The map container's position is compared because it also shows movement smaller than a tile.
    const Vec2 stopped = game_->mapContainer()->getPosition();
    step(30);
    EXPECT_EQ(game_->mapContainer()->getPosition(), stopped);
    EXPECT_EQ(game_->animationKind(), 0);

    // This touch begins already pushed to the left, so it steers without any move event. The way
    // back is four tiles instead of two, hence the doubled frame limit.
    touches().handleTouchBegan(ring_ - Vec2{push, 0});
    for (int f = 0; f < 240 && tile().x > 18; ++f)
        step(1);
    EXPECT_EQ(tile(), (TileCoord{18, 30}));
    EXPECT_TRUE(game_->isFacingLeft());
    touches().handleTouchEnded(ring_);
}

TEST_F(JoystickPlayTest, APushInsideTheDeadZoneDoesNotMoveTheMiner)
{
    carveTunnel();
    placeMiner(20, 30);
    const Vec2 before = game_->mapContainer()->getPosition();
    touches().handleTouchBegan(ring_ + Vec2{0.1F * joystick_->getThumbRadius(), 0});
    step(30);
    // The joystick still reports the small push, 8.4 of 84 points, as 0.1. The steering is zero
    // all the same, so the dead zone applies between the joystick's velocity and the game's
    // steering.
    EXPECT_NEAR(joystick_->velocity().x, 0.1F, 1e-4);
    EXPECT_TRUE(game_->steering().isZero());
    EXPECT_EQ(game_->mapContainer()->getPosition(), before);
    touches().handleTouchEnded(ring_);
}

} // namespace
