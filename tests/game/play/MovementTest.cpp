// The miner walked, climbed and dropped through a real game scene by keys and touches sent
// through the engine's dispatchers: stops before walls, digs asked for, ladders, falls, the
// surface's doors and the sale, the camera and the confirm keys.
#include "HudRecorder.h"
#include "PlayFixture.h"

#include "input/ZJoystick.h"
#include "world/GameHudView.h"
#include "world/rules/MinerMotion.h"
#include "world/rules/TileIds.h"

#include "stage/input/KeyDispatcher.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrameCache.h"

#include <initializer_list>
#include <string>
#include <vector>

using namespace delvix;
using playtest::HudRecorder;
using playtest::PlayTest;
using stage::KeyCode;

namespace {

// Drives the miner with real key and touch events and reads the outcome from the game's tile, the
// container's position and the calls logged by the HUD recorder. Tests write their own tiles
// first, then place the miner, send input and step frames. Input helpers run no frames themselves,
// so a press shows its effect after a step.
class MovementTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one still
        // runs and may find no game.
        if (!game_)
            return;
        game_->setHud(&hud_);
        // Touch regions steer, as in the touch modes, where the joystick is out of sight.
        game_->setJoystickActive(false);
        if (ZJoystick* joystick = ZJoystick::findIn(*game_))
            joystick->setVisible(false);
    }
    void TearDown() override
    {
        // The game must let go of the recorder while the scene still exists; the base TearDown
        // resets the stage, after which game_ no longer points to a live scene.
        if (game_)
            game_->setHud(nullptr);
        PlayTest::TearDown();
    }

    void press(KeyCode k) { stage::Stage::instance().keyDispatcher().handleKeyPressed(k); }
    void release(KeyCode k) { stage::Stage::instance().keyDispatcher().handleKeyReleased(k); }
    // Presses every key before a frame runs, so the game's first look at the keyboard finds the
    // whole combination held.
    void pressAll(std::initializer_list<KeyCode> keys)
    {
        for (KeyCode k : keys)
            press(k);
    }
    void releaseAll(std::initializer_list<KeyCode> keys)
    {
        for (KeyCode k : keys)
            release(k);
    }

    /// One tile of "game" (underground, no crack).
    void put(int x, int y, int gid) { setColumn(x, y, {gid}); }

    /// Puts the miner on (x, y) the way a loaded game does and lets him settle.
    void placeMiner(int x, int y)
    {
        // Hides the fixture's method of the same name. The half second of frames lets a fall or
        // camera move finish, and clearing the log last means that HUD counts in a test start
        // after the placement. A failed assertion here leaves this method but not the calling
        // test.
        game_->setPlayerPos(x, y);
        step(30);
        ASSERT_EQ(tile(), (TileCoord{x, y}));
        ASSERT_FLOAT_EQ(game_->fallSpeed(), 0);
        hud_.calls.clear();
    }

    // Returns the live record by reference, so a test can write to it. The fixture drops the
    // instance around each test, which keeps such changes from leaking.
    static ProfileRecord& profile() { return ScoreUtil::instance().record(); }

    TileCoord tile() const { return {game_->playerTileX(), game_->playerTileY()}; }

    /// Where the miner stands, from the container's position.
    MinerSpot spot() const
    {
        // The miner stays at the screen centre while the map slides beneath him, so his place
        // within a tile has to be worked back from the container's position and scale. A fraction
        // of 0.5 is the middle of the tile.
        const auto* c = game_->mapContainer();
        return minerSpotFor(c->getPosition(), game_->screenCenter(), {game_->getTileWidth(), game_->getTileHeight()},
                            {c->getScaleX(), c->getScaleY()});
    }

    /// Steps until the player tile is `target` (at most `maxFrames`); true when reached.
    bool stepUntilTile(TileCoord target, int maxFrames)
    {
        // The tile is checked before each step, so a miner already on the target costs no frames,
        // and stepping ends on the first frame he is there.
        for (int i = 0; i < maxFrames && tile() != target; ++i)
            step(1);
        return tile() == target;
    }

    /// A pocket of closed tunnel on row 30, columns 19..21, walled with earth all round.
    void carvePocket()
    {
        // All 21 tiles are rewritten, which puts back earth dug by an earlier case and clears its
        // cracks. The walls are two tiles thick at each side, so digging one out does not open the
        // pocket.
        for (int x = 17; x <= 23; ++x) {
            put(x, 29, tile::kEarthFirst);
            put(x, 30, x >= 19 && x <= 21 ? tile::kTunnelClosed : tile::kEarthFirst);
            put(x, 31, tile::kEarthFirst);
        }
    }

    HudRecorder hud_;
};

} // namespace

TEST_F(MovementTest, WalkingStopsShortOfAWallAndDigsSidewaysOnlyWithoutVerticalInput)
{
    struct Case {
        // Digging is expected for a sideways key alone; adding up or down must still let him walk
        // to the wall but start no stroke.
        std::initializer_list<KeyCode> keys;
        TileCoord stopTile;
        // Bounds for the resting place inside the stop tile: about a third across at the left
        // wall, two thirds at the right, so he halts before his centre reaches the tile's edge.
        double fracLow, fracHigh;
        bool digs;
        TileCoord digTarget;
        bool facesLeft;
    };
    const Case cases[] = {
        {{KeyCode::left}, {19, 30}, 0.3, 0.36, true, {18, 30}, true},
        {{KeyCode::dpadRight}, {21, 30}, 0.64, 0.7, true, {22, 30}, false},
        {{KeyCode::left, KeyCode::down}, {19, 30}, 0.3, 0.36, false, {}, true},
        {{KeyCode::right, KeyCode::up}, {21, 30}, 0.64, 0.7, false, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "stop at column " << k.stopTile.x << ", digs " << k.digs);
        carvePocket();
        placeMiner(20, 30);
        pressAll(k.keys);
        bool dug = false;
        bool picked = false;
        // Both flags are latched over 1.2 seconds, because a stroke may be between swings on the
        // frame when the loop ends.
        for (int f = 0; f < 72; ++f) {
            step(1);
            dug = dug || game_->isDigging();
            picked = picked || game_->animationKind() == 2;
        }
        EXPECT_EQ(tile(), k.stopTile);
        EXPECT_GE(spot().fracX, k.fracLow);
        EXPECT_LE(spot().fracX, k.fracHigh);
        // Holding up or down in the mixed cases must not shift him vertically.
        EXPECT_NEAR(spot().fracY, 0.5, 0.01);
        EXPECT_EQ(dug, k.digs);
        EXPECT_EQ(picked, k.digs);
        // The target is left at its default in the cases that do not dig, so it is compared just
        // where a dig is expected.
        if (k.digs) {
            EXPECT_EQ(game_->digTile(), k.digTarget);
        }
        EXPECT_EQ(game_->playerSprite()->getScaleX() > 0, k.facesLeft) << "the pictures face left";
        EXPECT_EQ(game_->isFacingLeft(), k.facesLeft);
        releaseAll(k.keys);
        step(40);  // let a running stroke end before the next case
    }
}

TEST_F(MovementTest, PushingIntoEarthDigsItOutInFourPickStrokesAndWalksOn)
{
    carvePocket();
    placeMiner(19, 30);
    audio_->clear();
    press(KeyCode::left);
    // The key stays down throughout and the wait is at most 480 frames, or 8 seconds. Stopping on
    // the first frame in column 18 matters for the sound count below: strokes on the next wall
    // tile, column 17, would add to it.
    ASSERT_TRUE(stepUntilTile({18, 30}, 60 * 8));
    EXPECT_TRUE(isGidWalkable(game_->getGID(18, 30, "game")));
    EXPECT_EQ(game_->getGID(18, 30, "front"), tile::kNoCrack);
    // Each pick cycle the animation shows ends a stroke; the push starts the next at once.
    EXPECT_EQ(effectsPlayed("sound/dirt.wav"), 4);
    release(KeyCode::left);
}

TEST_F(MovementTest, ClimbingALadderStepsOffAtTheCentreOfTheTileAboveIt)
{
    put(20, 25, tile::kEarthFirst);
    put(20, 26, tile::kEmpty);
    put(20, 27, tile::kEmpty);
    for (int y = 28; y <= 30; ++y)
        put(20, y, tile::kLadder);
    // The finished shaft has earth at row 25, open tiles at 26 and 27, ladder from 28 to 30 and
    // earth at 31.
    put(20, 31, tile::kEarthFirst);
    placeMiner(20, 30);

    press(KeyCode::up);
    step(30);
    EXPECT_EQ(tile(), (TileCoord{20, 28})) << "150 design units up after half a second";
    // Up is still held and row 26 is open too, so it is the end of the ladder that stops him in
    // row 27, not a ceiling.
    step(60);
    EXPECT_EQ(tile(), (TileCoord{20, 27}));
    EXPECT_GE(spot().fracY, 0.5);
    EXPECT_LT(spot().fracY, 0.56);
    EXPECT_NEAR(spot().fracX, 0.5, 0.01);
    EXPECT_FALSE(game_->isDigging());
    release(KeyCode::up);
    // Row 27 is an empty tile, so without the ladder beneath it he would start to fall once the
    // key is released.
    step(30);
    EXPECT_EQ(tile(), (TileCoord{20, 27})) << "the ladder's top holds him";
    EXPECT_FLOAT_EQ(game_->fallSpeed(), 0);
}

TEST_F(MovementTest, WithoutALadderUpDoesNotClimb)
{
    carvePocket();
    placeMiner(20, 30);
    // Taken after he has settled, so any later change would come from the held key.
    const float y = game_->mapContainer()->getPosition().y;
    press(KeyCode::dpadUp);
    step(30);
    EXPECT_FLOAT_EQ(game_->mapContainer()->getPosition().y, y);
    EXPECT_EQ(tile(), (TileCoord{20, 30}));
    EXPECT_TRUE(game_->isDigging()) << "pushing up against earth digs upwards";
    EXPECT_EQ(game_->digTile(), (TileCoord{20, 29}));
    release(KeyCode::dpadUp);
}

TEST_F(MovementTest, HoldingDownStopsOnSolidGroundAndDigsOnlyOffALadder)
{
    struct Case {
        int floorTile;  // the tile over the earth at row 31
        bool digs;
    };
    for (const Case& k : {Case{tile::kLadder, false}, Case{tile::kTunnelClosed, true}}) {
        SCOPED_TRACE(k.floorTile);
        // The column is rebuilt for each case, since the tunnel case may have left cracks in the
        // earth at row 31.
        put(20, 28, tile::kEarthFirst);
        put(20, 29, tile::kLadder);
        put(20, 30, k.floorTile);
        put(20, 31, tile::kEarthFirst);
        placeMiner(20, 29);
        press(KeyCode::down);
        bool everDug = false;
        // The 90 frames must be enough to come down from row 29 and, in the tunnel case, begin a
        // stroke, yet too few to break through row 31, as the tile check after the loop expects
        // row 30.
        for (int f = 0; f < 90; ++f) {
            step(1);
            everDug = everDug || game_->isDigging();
        }
        EXPECT_EQ(tile(), (TileCoord{20, 30}));
        EXPECT_EQ(everDug, k.digs);
        if (k.digs) {
            EXPECT_EQ(game_->digTile(), (TileCoord{20, 31}));
            EXPECT_EQ(game_->digDirection(), 4);
        } else {
            EXPECT_GE(spot().fracY, 0.44);
            EXPECT_LE(spot().fracY, 0.5) << "stops at the ladder's centre";
        }
        release(KeyCode::down);
        step(60);
    }
}

TEST_F(MovementTest, ADropOfFourTilesIsSurvivedAndOneOfFiveKills)
{
    struct Case {
        int depth;
        bool dies;
    };
    for (const Case& k : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(k.depth);
        // He starts on a ledge in column 19 beside an open shaft in column 20. With depth 4 the
        // shaft's last open row is 34 and its floor 35; depth 5 moves these to 35 and 36, and the
        // loop below empties the old floor.
        put(19, 30, tile::kTunnelClosed);
        put(19, 31, tile::kEarthFirst);
        put(20, 29, tile::kEarthFirst);
        put(20, 30, tile::kEmpty);
        for (int y = 31; y <= 30 + k.depth; ++y)
            put(20, y, tile::kEmpty);
        put(20, 31 + k.depth, tile::kEarthFirst);
        // The far wall keeps him from walking across the shaft instead of dropping into it.
        for (int y = 30; y <= 31 + k.depth; ++y)
            put(21, y, tile::kEarthFirst);
        placeMiner(19, 30);

        press(KeyCode::right);
        ASSERT_TRUE(stepUntilTile({20, 30}, 60));
        release(KeyCode::right);
        // Two seconds with no key held, so that he has landed and the outcome of the fall is
        // settled before it is read.
        step(120);
        EXPECT_EQ(tile(), (TileCoord{20, 30 + k.depth}));
        EXPECT_FLOAT_EQ(game_->fallSpeed(), 0);
        EXPECT_EQ(game_->isGameOver(), k.dies);
        // The message must be shown in the fatal case and absent in the other, so one comparison
        // covers both.
        EXPECT_EQ(message() == "You have fallen into a hole!!!", k.dies);
        if (k.dies)
            break;  // play has stopped
    }
}

TEST_F(MovementTest, SellingAtTheSaloonDoorPaysTheOreTablesValues)
{
    struct Case {
        std::vector<std::int32_t> backpack;
        int earned;
    };
    // The totals are for the whole backpack: the first load brings 2 + 8 + 500 = 510, and the
    // empty one must bring nothing.
    const Case cases[] = {
        {{50, 57, 56, 41}, 2 + 8 + 500},
        {{61, 99}, 1000},
        {{}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.earned);
        placeMiner(34, 4);
        step(200);  // let the last case's message slide away
        game_->backpack() = k.backpack;
        // Money carries over from case to case, so each sale is measured against the balances
        // noted just before the walk. The same amount must reach the purse, this game's statistic
        // and the lifetime one.
        const std::int32_t money = game_->block().money;
        const std::int32_t earnedBefore = game_->block().statMoneyEarned;
        const std::int32_t lifetimeBefore = profile().stat(LifetimeStat::MoneyEarned);

        press(KeyCode::right);
        // Column 37 is the saloon door; reaching it on foot is what triggers the sale, with no
        // confirm key.
        ASSERT_TRUE(stepUntilTile({37, 4}, 120));
        release(KeyCode::right);
        step(20);

        EXPECT_TRUE(game_->backpack().empty());
        EXPECT_EQ(game_->block().money, money + k.earned);
        EXPECT_EQ(game_->block().statMoneyEarned, earnedBefore + k.earned);
        EXPECT_EQ(profile().stat(LifetimeStat::MoneyEarned), lifetimeBefore + k.earned);
        EXPECT_EQ(hud_.count("show 11"), 1);
        // An empty backpack still gets the door's icon but no message, and the HUD is not sent the
        // unchanged balance.
        if (k.backpack.empty()) {
            EXPECT_EQ(message(), "");
            EXPECT_EQ(hud_.count("money " + std::to_string(money)), 0);
        } else {
            EXPECT_EQ(message(), "You have earned $" + std::to_string(k.earned));
            EXPECT_EQ(hud_.count("money " + std::to_string(money + k.earned)), 1);
        }
    }
}

TEST_F(MovementTest, WalkingAlongTheSurfaceOffersEachDoorAndRestsAtTheHouse)
{
    profile().houseLevel = 2;
    placeMiner(37, 4);
    // Set after the placement and well below full, so the 100 expected at the house has to be
    // gained on the walk from column 37 to 33.
    game_->block().health = 40;
    press(KeyCode::left);
    ASSERT_TRUE(stepUntilTile({33, 4}, 120));
    release(KeyCode::left);
    EXPECT_FLOAT_EQ(game_->block().health, 100);
    EXPECT_EQ(hud_.count("health 100"), 2);
    EXPECT_EQ(hud_.iconCalls(), (std::vector<std::string>{"hide", "show 13"}));

    placeMiner(34, 4);
    press(KeyCode::right);
    ASSERT_TRUE(stepUntilTile({44, 4}, 300));
    release(KeyCode::right);
    // 35, 36 hide; 37 saloon; 38, 39 leave it; 40, 41 hide; 42, 43 bank; 44 hide.
    EXPECT_EQ(hud_.iconCalls(), (std::vector<std::string>{"hide", "show 11", "hide", "show 15", "hide"}));
    // Columns 42 and 43 each send the bank's icon, while iconCalls gave it once: that list folds
    // repeats in a row, and the plain count does not.
    EXPECT_EQ(hud_.count("show 15"), 2);
}

TEST_F(MovementTest, TheCameraKeepsTheMinersTileUnderTheScreenCentre)
{
    placeMiner(34, 4);
    auto* container = game_->mapContainer();
    EXPECT_EQ(game_->playerSprite()->getPosition(), game_->screenCenter());

    // With false the camera glides there as an action tagged 33; with true, as at the end of this
    // test, the container is moved within the call.
    game_->setViewPointCenter(40, 4, false);
    step(3);
    EXPECT_NE(container->getActionByTag(33), nullptr);
    game_->setViewPointCenter(30, 4, false);
    EXPECT_EQ(container->getNumberOfRunningActions(), 1U) << "a new move replaces the running one";
    step(20);
    EXPECT_EQ(container->getActionByTag(33), nullptr);
    // The player's tile follows the camera, because it depends on which part of the map lies under
    // the screen centre.
    EXPECT_EQ(tile(), (TileCoord{30, 4}));
    const stage::Vec2 expected = game_->screenCenter() - game_->getPosForXY(30, 4);
    EXPECT_NEAR(container->getPosition().x, expected.x, 0.01);
    EXPECT_NEAR(container->getPosition().y, expected.y, 0.01);

    // Walk a while; the point of the map under the screen centre is in the player tile.
    press(KeyCode::right);
    step(25);
    release(KeyCode::right);
    step(2);
    // Converting to the container's own space undoes its position and scale, leaving a point in
    // map units that divides evenly into tiles.
    const stage::Vec2 under = container->convertToNodeSpace(game_->screenCenter());
    EXPECT_EQ(static_cast<int>(under.x / game_->getTileWidth()), tile().x);
    // Tile rows count down from the top while y grows upwards, so the bottom row is 149. Row 4,
    // for instance, lies 145 tile heights up: 149 - 145 = 4.
    EXPECT_EQ(149 - static_cast<int>(under.y / game_->getTileHeight()), tile().y);
    // Makes sure the walk really moved him; otherwise the two checks above would merely repeat the
    // resting position.
    EXPECT_GT(tile().x, 30);

    game_->setViewPointCenter(45, 4, true);
    EXPECT_EQ(container->getPosition(), game_->screenCenter() - game_->getPosForXY(45, 4));
}

TEST_F(MovementTest, TouchRegionsSteerUntilTheFingerLifts)
{
    placeMiner(34, 4);
    auto& touches = stage::Stage::instance().touchDispatcher();
    const float x0 = game_->mapContainer()->getPosition().x;

    // Touch points are fractions of the fixture's 800 by 480 screen: 0.8 gives x = 640 on the
    // right, 0.5 gives 400 in the middle and 0.1 gives 80 on the left.
    touches.handleTouchBegan({0.8F * 800, 0.5F * 480});
    step(10);
    EXPECT_EQ(game_->steering(), (Steer{1, 0}));
    const float x1 = game_->mapContainer()->getPosition().x;
    EXPECT_LT(x1, x0) << "the map moves left under a miner walking right";

    touches.handleTouchMoved({0.5F * 800, 0.5F * 480});  // the centre band keeps the direction
    step(10);
    EXPECT_EQ(game_->steering(), (Steer{1, 0}));
    EXPECT_LT(game_->mapContainer()->getPosition().x, x1);

    touches.handleTouchMoved({0.1F * 800, 0.5F * 480});
    step(1);
    EXPECT_EQ(game_->steering(), (Steer{-1, 0}));

    touches.handleTouchEnded({0.1F * 800, 0.5F * 480});
    // One frame passes before the reference position is taken, so the lift has been handled and
    // the ten frames after it must show no movement at all.
    step(1);
    const float x2 = game_->mapContainer()->getPosition().x;
    step(10);
    EXPECT_EQ(game_->steering(), (Steer{}));
    EXPECT_FLOAT_EQ(game_->mapContainer()->getPosition().x, x2);
    EXPECT_EQ(game_->animationKind(), 0);

    // In a joystick mode the regions do not steer.
    game_->setJoystickActive(true);
    touches.handleTouchBegan({0.8F * 800, 0.5F * 480});
    step(10);
    EXPECT_EQ(game_->steering(), (Steer{}));
    EXPECT_FLOAT_EQ(game_->mapContainer()->getPosition().x, x2);
    touches.handleTouchEnded({0.8F * 800, 0.5F * 480});
}

TEST_F(MovementTest, ConfirmKeysOpenTheOfferedEntranceOrTheUseMenu)
{
    struct Case {
        int icon;
        KeyCode key;
        std::string opens;
        bool repeats;
    };
    // Icons 11, 13 and 15 lead to their own entrances; 0 and 14 fall through to the use menu.
    // Enter acts once per press, whereas dpadCenter acts again while it is held.
    const Case cases[] = {
        {11, KeyCode::enter, "saloon", false},
        {13, KeyCode::enter, "house", false},
        {15, KeyCode::dpadCenter, "bank", true},
        {0, KeyCode::enter, "use", false},
        {14, KeyCode::dpadCenter, "use", true},
    };
    // He stays at column 35, which has no door, for all the cases, so what opens is decided by the
    // icon the HUD reports and not by his tile.
    placeMiner(35, 4);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.opens);
        hud_.calls.clear();
        hud_.icon = k.icon;
        press(k.key);
        // Holding the key for five frames is what separates a key that repeats from one that does
        // not.
        step(5);
        release(k.key);
        step(1);
        const int opened = hud_.count(k.opens);
        EXPECT_EQ(opened > 1, k.repeats);
        EXPECT_GE(opened, 1);
        // The HUD has to be hidden once for each opening, including the repeated ones.
        EXPECT_EQ(hud_.count("hideHUD"), opened);
    }
}

TEST_F(MovementTest, TheMinerShowsWalkingFramesWhileSteeredAndIdleFramesAtRest)
{
    placeMiner(34, 4);
    auto& frames = stage::SpriteFrameCache::instance();
    // Frames are compared by pointer, which works because the sprite and the cache share the same
    // frame objects.
    const auto shown = [this] { return game_->playerSprite()->getSpriteFrame(); };
    step(6);
    EXPECT_EQ(game_->animationKind(), 0);
    const auto* idle = shown();
    EXPECT_TRUE(idle == frames.getSpriteFrameByName("idle101.png").get() ||
                idle == frames.getSpriteFrameByName("idle102.png").get() ||
                idle == frames.getSpriteFrameByName("idle103.png").get());

    press(KeyCode::left);
    step(13);
    EXPECT_EQ(game_->animationKind(), 1);
    bool walking = false;
    for (const char* name : {"walk100.png", "walk101.png", "walk102.png"})
        walking = walking || shown() == frames.getSpriteFrameByName(name).get();
    EXPECT_TRUE(walking) << "one to three pictures into the walk";
    release(KeyCode::left);
    // A single frame after the release is enough to go from walking, kind 1, back to idle, kind 0.
    step(1);
    EXPECT_EQ(game_->animationKind(), 0);
}
