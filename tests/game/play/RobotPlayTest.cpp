// Robot miners placed in a real game scene: the picture in the map container, the tunnel it
// digs with cracks and sounds, the support under a rock, the explosion that takes it off the
// map, the pause that stops it, and the scene releasing its robots.
#include "PlayFixture.h"

#include "world/catalog/ItemCatalog.h"
#include "world/rules/RobotRules.h"
#include "world/rules/TileIds.h"

#include "stage/scene/Layer.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrameCache.h"

#include <initializer_list>
#include <string>
#include <vector>

using namespace delvix;
using playtest::PlayTest;

namespace {

constexpr int kRow = 30;
constexpr int kStart = 20;
constexpr int kRockColumn = 23;

class RobotPlayTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        if (!game_)
            return;
        game_->setJoystickActive(false);
    }

    /// Earth from column 14 to 30 on rows 29..31, a closed tunnel tile at (20, 30) where the
    /// miner stands, and a rock over (23, 30).
    void digPocket()
    {
        for (int x = 14; x <= 30; ++x)
            setColumn(x, kRow - 1, {x == kRockColumn ? tile::kRock : tile::kEarthFirst,
                                    x == kStart ? tile::kTunnelClosed : tile::kEarthFirst, tile::kEarthFirst});
        game_->setPlayerPos(kStart, kRow);
        step(30);
        ASSERT_EQ(game_->playerTileX(), kStart);
        ASSERT_EQ(game_->playerTileY(), kRow);
        ASSERT_FALSE(game_->isFacingLeft()) << "a new miner faces right";
    }

    /// Uses one robot from the stock at robot level `level`; returns its picture.
    stage::RefPtr<stage::Sprite> placeRobot(int level)
    {
        game_->block().robotLevel = level;
        game_->itemCount()[item::kRobot] += 1;
        game_->useMinerItem(item::kRobot);
        if (game_->robots().empty())
            return nullptr;
        return stage::RefPtr<stage::Sprite>(game_->robots().back()->sprite());
    }

    static bool showsOneOf(const stage::Sprite& sprite, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const auto frame = stage::SpriteFrameCache::instance().getSpriteFrameByName(name);
            if (frame && frame.get() == sprite.getSpriteFrame())
                return true;
        }
        return false;
    }

    int game(int x, int y) const { return game_->getGID(x, y, "game"); }
};

} // namespace

TEST_F(RobotPlayTest, ARobotDigsItsTunnelPropsTheRockAndExplodesOffTheMap)
{
    digPocket();
    const std::int32_t supports = game_->itemCount()[item::kSupport];
    const std::int32_t earthDug = game_->block().statEarthDug;
    audio_->clear();
    const auto sprite = placeRobot(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(effectsPlayed("sound/robot_move.wav"), 1);

    EXPECT_EQ(sprite->getParent(), game_->mapContainer());
    EXPECT_EQ(sprite->getZOrder(), RobotMiner::kDepth);
    EXPECT_TRUE(sprite->isFlippedX()) << "mirrored: it faces right like the miner";
    EXPECT_EQ(sprite->getAnchorPoint(), (stage::Vec2{0, 0}));
    EXPECT_EQ(sprite->getPosition(), game_->getPositionAt(kStart, kRow, "game"));
    EXPECT_TRUE(showsOneOf(*sprite, {"r_idle001.png", "r_idle002.png"}));

    // Play until the robot is gone from the list, watching the cracks of its second tile and
    // its picture while that tile is drilled.
    std::vector<int> cracks;
    bool sawDrillPicture = false;
    int frames = 0;
    while (!game_->robots().empty() && frames < 60 * 30) {
        step(1);
        ++frames;
        const int crack = game_->getGID(kStart + 2, kRow, "front");
        if (crack != 0 && (cracks.empty() || cracks.back() != crack))
            cracks.push_back(crack);
        if (crack != 0)
            sawDrillPicture = sawDrillPicture ||
                              showsOneOf(*sprite, {"r_drill000.png", "r_drill001.png", "r_drill002.png", "r_drill003.png"});
    }
    ASSERT_TRUE(game_->robots().empty()) << "a level-0 robot explodes within 30 s";
    // A wait, five drills and five moves of a second each, then the explosion on the next
    // 0.1 s step.
    EXPECT_NEAR(frames / 60.0F, 11.2F, 0.25F);

    EXPECT_EQ(cracks, (std::vector<int>{tile::kCrackQuarter, tile::kCrackHalf, tile::kCrackThreeQuarters}));
    EXPECT_TRUE(sawDrillPicture);
    EXPECT_EQ(effectsPlayed("sound/robot_drill.wav"), 5);
    EXPECT_EQ(effectsPlayed("sound/robot_explode.wav"), 1);

    for (int x = kStart + 1; x <= kStart + 5; ++x) {
        if (x == kRockColumn)
            continue;
        EXPECT_TRUE(DelvixGame::isGidWalkable(game(x, kRow))) << "column " << x << " is dug";
        EXPECT_EQ(game_->getGID(x, kRow, "front"), tile::kNoCrack) << "column " << x;
    }
    EXPECT_EQ(game(kRockColumn, kRow), tile::kSupport);
    EXPECT_EQ(game(kRockColumn, kRow - 1), tile::kRock);
    EXPECT_EQ(game_->itemCount()[item::kSupport], supports - 1);
    EXPECT_EQ(game(kStart + 6, kRow), tile::kEarthFirst) << "five drills, no more";
    EXPECT_EQ(game_->block().statEarthDug, earthDug + 5) << "its digs count like the miner's";
    EXPECT_EQ(game_->getGID(kStart + 5, kRow, "fog"), tile::kRevealed) << "its lamp lifts the fog";

    // The explosion plays at the robot's last tile and then the picture leaves the map.
    EXPECT_EQ(sprite->getPosition(), game_->getPositionAt(kStart + 5, kRow, "game"));
    EXPECT_EQ(sprite->getAnchorPoint(), (stage::Vec2{0.25F, 0}));
    EXPECT_EQ(sprite->getParent(), game_->mapContainer());
    stepSeconds(0.3F);
    EXPECT_TRUE(showsOneOf(*sprite, {"r_explode001.png", "r_explode002.png", "r_explode003.png"}));
    stepSeconds(0.8F);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->refCount(), 1) << "nothing but this test holds the picture any more";
}

TEST_F(RobotPlayTest, ARobotAtTheMinesLeftSideDigsDownTurnsAndDropsIntoTheHole)
{
    for (int x = 0; x <= 4; ++x)
        setColumn(x, kRow - 1, {tile::kEarthFirst, x == 1 ? tile::kTunnelClosed : tile::kEarthFirst,
                                tile::kEarthFirst, tile::kEarthFirst});
    game_->setPlayerPos(1, kRow);
    step(30);
    ASSERT_EQ(game_->playerTileX(), 1);
    const auto sprite = placeRobot(0);
    ASSERT_NE(sprite, nullptr);
    // Turned to face left, as if the miner had walked there leftwards.
    RobotMiner& robot = *game_->robots().back();
    robot.state().facingLeft = true;
    robot.faceAsState();
    ASSERT_FALSE(sprite->isFlippedX());

    // Wait, drill (the tile below it, at the side), move (turn about and drop in).
    stepSeconds(3.5F);
    EXPECT_TRUE(DelvixGame::isGidWalkable(game(1, kRow + 1))) << "the tile below it is dug";
    EXPECT_EQ(game(2, kRow), tile::kEarthFirst);
    EXPECT_EQ(robot.state().tile, (TileCoord{1, kRow + 1}));
    EXPECT_FALSE(robot.state().facingLeft);
    EXPECT_TRUE(sprite->isFlippedX()) << "the picture turned to the right";
}

TEST_F(RobotPlayTest, RobotsStopWhileTheGameIsPaused)
{
    digPocket();
    const auto sprite = placeRobot(3);
    ASSERT_NE(sprite, nullptr);
    stepSeconds(1.5F);
    const RobotState before = game_->robots().back()->state();
    ASSERT_EQ(before.command, robot::kDrill);
    const int crack = game_->getGID(kStart + 1, kRow, "front");

    game_->gameOver("stopped", "ROCK");
    ASSERT_TRUE(game_->isPaused());
    stepSeconds(5);
    ASSERT_EQ(game_->robots().size(), 1U);
    const RobotState& after = game_->robots().back()->state();
    EXPECT_EQ(after.command, before.command);
    EXPECT_FLOAT_EQ(after.timer, before.timer);
    EXPECT_EQ(after.program, before.program);
    EXPECT_EQ(game_->getGID(kStart + 1, kRow, "front"), crack);
    EXPECT_EQ(game(kStart + 1, kRow), tile::kEarthFirst);
}

TEST_F(RobotPlayTest, TheScenesEndReleasesItsRobots)
{
    digPocket();
    const auto first = placeRobot(1);
    const auto second = placeRobot(11);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(game_->robots().size(), 2U);
    EXPECT_EQ(game_->robots()[1]->state().program.size(), 56U);
    stepSeconds(2);

    stage::Stage::instance().reset();
    game_ = nullptr;
    EXPECT_EQ(delvix::tmpGame(), nullptr);
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(second->refCount(), 1);
}
