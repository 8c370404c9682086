// The miner's items bought and used in a real game scene: money, caps, statistics in the game
// and the profile, messages, the tiles each use builds, and the ladder, support and teleport
// doing their work through the real frame step.
#include "HudRecorder.h"
#include "PlayFixture.h"

#include "world/GameHudView.h"
#include "world/catalog/ItemCatalog.h"
#include "world/rules/ItemRules.h"
#include "world/rules/LightRules.h"
#include "world/rules/RobotRules.h"
#include "world/rules/TileIds.h"

#include "stage/input/KeyDispatcher.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrameCache.h"

#include <string>
#include <vector>

using namespace delvix;
using playtest::HudRecorder;
using playtest::PlayTest;
using stage::KeyCode;

namespace {

// Runs the game with a recording HUD attached. Money, stock and levels are written straight into
// the game's own state, and the tests then check that state, the profile, the HUD calls and the
// message after each purchase or use.
class ItemsPlayTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // The base SetUp can end without a game. TearDown makes the same check, since it runs
        // after a failed SetUp too.
        if (!game_)
            return;
        game_->setHud(&hud_);
        game_->setJoystickActive(false);
    }
    void TearDown() override
    {
        // The HUD is detached before the base class tears the game down, so that nothing on the
        // way out reports to it.
        if (game_)
            game_->setHud(nullptr);
        PlayTest::TearDown();
    }

    // Statistics live in two places, the record held by the ScoreUtil singleton and the block of
    // the running game. Purchases and uses have to reach both, which is why the tests check them
    // side by side.
    static ProfileRecord& profile() { return ScoreUtil::instance().record(); }
    PersistentBlock& block() { return game_->block(); }
    TileCoord tile() const { return {game_->playerTileX(), game_->playerTileY()}; }
    void put(int x, int y, int gid) { setColumn(x, y, {gid}); }

    /// A closed tunnel on row 30, columns 19..21, walled with earth all round, the miner at
    /// (20, 30) settled on it.
    void standInPocket()
    {
        // Seven columns of three rows are written, so nothing the map held there before can open a
        // way out of the three tunnel tiles or let the miner fall.
        for (int x = 17; x <= 23; ++x) {
            put(x, 29, tile::kEarthFirst);
            put(x, 30, x >= 19 && x <= 21 ? tile::kTunnelClosed : tile::kEarthFirst);
            put(x, 31, tile::kEarthFirst);
        }
        settleAt(20, 30);
    }

    void settleAt(int x, int y)
    {
        game_->setPlayerPos(x, y);
        // Half a second of frames gives gravity the chance to pull him off a badly built spot,
        // which the assertion then catches. The calls are cleared last, so a test sees only what
        // its own actions cause.
        step(30);
        ASSERT_EQ(tile(), (TileCoord{x, y}));
        hud_.calls.clear();
    }

    // This bypasses the game, so neither the statistics nor the HUD learn of it and the spent
    // amounts still start from zero.
    void setMoney(std::int32_t money) { block().money = money; }

    HudRecorder hud_;
};

} // namespace

TEST_F(ItemsPlayTest, TooLittleMoneyOrNoPriceBuysNothingAndSaysNothing)
{
    struct Case {
        int index;
        std::int32_t money;
    };
    // The ladder row is one short of its price of 5 and the lamp row one short of 1000. The lift
    // and the removal have no price, so even a million buys neither.
    const Case cases[] = {
        {item::kLadder, 4},
        {item::kTeleport, 2999},
        {item::kLift, 1'000'000},
        {item::kRemove, 1'000'000},
        {item::kLamp, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.index << " with " << c.money);
        setMoney(c.money);
        const int count = game_->getMinerItemCount(c.index);
        const int lamp = block().lampLevel;
        game_->buyMinerItem(c.index);
        // A message may take a frame to appear, so one passes before the check that none was
        // shown.
        step(1);
        EXPECT_EQ(block().money, c.money);
        EXPECT_EQ(game_->getMinerItemCount(c.index), count);
        EXPECT_EQ(block().lampLevel, lamp);
        EXPECT_EQ(block().statMoneySpent, 0);
        EXPECT_EQ(profile().stat(LifetimeStat::MoneySpent), 0);
        EXPECT_TRUE(hud_.calls.empty());
        EXPECT_EQ(message(), "");
    }
}

TEST_F(ItemsPlayTest, BuyingAStockItemSpendsItsPriceCountsItTwiceAndTellsTheNewStock)
{
    setMoney(100);
    ASSERT_EQ(game_->getMinerItemCount(item::kLadder), 20) << "a new game's ladders";
    EXPECT_EQ(game_->getPriceForNewItem(item::kLadder), 5);
    game_->buyMinerItem(item::kLadder);
    step(1);
    EXPECT_EQ(block().money, 95);
    EXPECT_EQ(game_->getMinerItemCount(item::kLadder), 21);
    EXPECT_EQ(block().statMoneySpent, 5);
    EXPECT_EQ(profile().stat(LifetimeStat::MoneySpent), 5);
    EXPECT_TRUE(hud_.saw("money 95"));
    const std::string name = ItemCatalog::instance().name(item::kLadder);
    // The expected text comes from the same helper and translation the game can use, so the two
    // checks below make sure that the number and the name really appear in it.
    EXPECT_EQ(message(), stockMessage(game_->translated("You have %d %s"), name, 21));
    EXPECT_NE(message().find("21"), std::string::npos);
    EXPECT_NE(message().find(name), std::string::npos);

    game_->buyMinerItem(item::kRobot);
    step(1);
    // The robot costs 50, which takes 95 to 45. Both statistics add up over purchases: 5 + 50 =
    // 55.
    EXPECT_EQ(block().money, 45);
    EXPECT_EQ(game_->getMinerItemCount(item::kRobot), 1);
    EXPECT_EQ(block().statMoneySpent, 55);
    EXPECT_EQ(profile().stat(LifetimeStat::MoneySpent), 55);
}

TEST_F(ItemsPlayTest, MoneyIsComparedAsUnsignedSoAWrappedAmountStillBuys)
{
    // Read as unsigned, -1 is 4294967295, more than any price. The support costs 3, so the signed
    // field ends at -4.
    setMoney(-1);
    game_->buyMinerItem(item::kSupport);
    EXPECT_EQ(block().money, -4);
    EXPECT_EQ(game_->getMinerItemCount(item::kSupport), 21);
}

TEST_F(ItemsPlayTest, UpgradesRaiseTheirLevelAndRefreshWhatTheLevelShows)
{
    setMoney(100'000);
    ASSERT_EQ(block().lampLevel, 1);

    game_->buyMinerItem(item::kLamp);
    EXPECT_EQ(block().lampLevel, 2);
    EXPECT_EQ(block().money, 99'000);
    step(30);  // the pulse grows to 1.05 of the new light size in 0.5 s
    EXPECT_NEAR(game_->lightSprite()->getScaleX(), 1.05F * torchScale(1, 1, 2), 0.02F);

    hud_.calls.clear();
    game_->buyMinerItem(item::kMiningCart);
    EXPECT_EQ(block().cartLevel, 2);
    // A bigger cart changes the capacity and so the free places, which the HUD must hear without a
    // piece having been picked up.
    EXPECT_TRUE(hud_.saw("free " + std::to_string(game_->getBackpackCapacity())));

    game_->buyMinerItem(item::kPickaxe);
    EXPECT_EQ(block().pickaxeLevel, 2);

    // Level 0 has no price, so this call must leave the money alone as well. The total at the end
    // would show it otherwise.
    block().robotLevel = 0;
    game_->buyMinerItem(item::kRobotUpgrade);
    EXPECT_EQ(block().robotLevel, 0) << "level 0 has no price";
    block().robotLevel = -1;
    // The cart has already reported the free places. Clearing the list makes sure that the report
    // found below comes from the robot upgrade.
    hud_.calls.clear();
    game_->buyMinerItem(item::kRobotUpgrade);
    EXPECT_EQ(block().robotLevel, 2) << "level -1 pays the first price and upgrades from level 1";
    EXPECT_TRUE(hud_.saw("free " + std::to_string(game_->getBackpackCapacity())));

    // The four sales are the lamp for 1000 and the cart, the pickaxe and the robot for 500 each,
    // 2500 in all, which leaves 97,500.
    EXPECT_EQ(block().money, 100'000 - 1000 - 500 - 500 - 500);
    EXPECT_EQ(block().statMoneySpent, 2500);
    EXPECT_EQ(profile().stat(LifetimeStat::MoneySpent), 2500);
    EXPECT_EQ(game_->getMinerItemCount(item::kLamp), 0) << "levels are no stock";
    EXPECT_EQ(message(), "") << "upgrades say nothing";
}

TEST_F(ItemsPlayTest, AHouseUpgradeSavesTheProfileAndBuildsTheHouse)
{
    ASSERT_EQ(profile().houseLevel, 1) << "a started game has the first house";
    setMoney(10'000);
    auto tent = stage::SpriteFrameCache::instance().getSpriteFrameByName("deco_tent.png");
    // Frames are compared by address, which works because the sprite and the cache share the same
    // frame object.
    ASSERT_EQ(game_->houseSprite()->getSpriteFrame(), tent.get());

    game_->buyMinerItem(item::kHouseUpgrade);
    EXPECT_EQ(profile().houseLevel, 2);
    EXPECT_EQ(block().money, 8000);
    auto stage1 = stage::SpriteFrameCache::instance().getSpriteFrameByName("obj_house_stage1.png");
    EXPECT_EQ(game_->houseSprite()->getSpriteFrame(), stage1.get());
    // The purchase itself has to write the profile, as nothing here asks for a save. The file is a
    // plain image of ProfileRecord, so its size must match and each field is found by its offset.
    const testbytes::Bytes saved = testbytes::readAll(dirPath() + "settings.cfg");
    ASSERT_EQ(saved.size(), sizeof(ProfileRecord));
    EXPECT_EQ(testbytes::getI32(saved, offsetof(ProfileRecord, houseLevel)), 2);
    // The lifetime statistics are an array of four-byte integers, so an entry lies four times its
    // enum value behind the start of the array.
    EXPECT_EQ(testbytes::getI32(saved, offsetof(ProfileRecord, lifetimeStats) +
                                           4 * static_cast<std::size_t>(LifetimeStat::MoneySpent)),
              2000);
}

TEST_F(ItemsPlayTest, LevelItemsStopSellingAtTheirLastLevel)
{
    struct Case {
        int index;
        int purchases;  // from level 1
        std::int32_t spent;
    };
    // Four purchases take the lamp from level 1 to 5 for 18,000 and the house for 19,000. Ten take
    // the pickaxe to level 11 for 19,300.
    const Case cases[] = {
        {item::kLamp, 4, 1000 + 2000 + 5000 + 10000},
        {item::kHouseUpgrade, 4, 2000 + 3000 + 4000 + 10000},
        {item::kPickaxe, 10, 500 + 800 + 1000 + 1200 + 1500 + 1800 + 2000 + 2500 + 3000 + 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.index);
        setMoney(1'000'000);
        // Three further attempts follow the last real sale. They must change neither the money nor
        // the level, although there is plenty left to pay with.
        for (int i = 0; i < c.purchases + 3; ++i)
            game_->buyMinerItem(c.index);
        EXPECT_EQ(block().money, 1'000'000 - c.spent);
        // A price of 0 means that nothing is for sale, and it is what an item at its last level
        // reports.
        EXPECT_EQ(game_->getPriceForNewItem(c.index), 0);
    }
    EXPECT_EQ(block().lampLevel, 5);
    EXPECT_EQ(profile().houseLevel, 5);
    EXPECT_EQ(block().pickaxeLevel, 11);
}

TEST_F(ItemsPlayTest, StructuresAreBuiltOnTheMinersTileAndCountedTwice)
{
    struct Case {
        int index;
        int gid;
        const char* hudCall;  // nullptr for none
        // A pointer to member lets each row name the counter in the game's block that belongs to
        // its item, next to the matching entry of the profile.
        std::int32_t PersistentBlock::*stat;
        LifetimeStat lifetime;
    };
    const Case cases[] = {
        {item::kLadder, tile::kLadder, nullptr, &PersistentBlock::statLadders, LifetimeStat::LaddersUsed},
        {item::kSupport, tile::kSupport, nullptr, &PersistentBlock::statSupports, LifetimeStat::SupportsUsed},
        {item::kSign, 19, "show 14", &PersistentBlock::statSigns, LifetimeStat::SignsUsed},
        {item::kTeleport, tile::kTeleport, "show 17", &PersistentBlock::statTeleports, LifetimeStat::TeleportsUsed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.index);
        // The pocket is rebuilt for each row, because the structure of the row before still stands
        // on the miner's tile and would block the next one.
        standInPocket();
        // With two in stock one is left after the first use, so the refusal further down can only
        // come from the occupied tile and not from an empty stock.
        game_->itemCount()[static_cast<std::size_t>(c.index)] = 2;
        game_->useMinerItem(c.index);
        EXPECT_EQ(game_->getGID(20, 30, "game"), c.gid);
        EXPECT_EQ(game_->getMinerItemCount(c.index), 1);
        EXPECT_EQ(block().*(c.stat), 1);
        EXPECT_EQ(profile().stat(c.lifetime), 1);
        // Without a HUD call in the row both sides are false and the check passes. With one, the
        // call must have been recorded.
        EXPECT_EQ(c.hudCall != nullptr && hud_.saw(c.hudCall), c.hudCall != nullptr);

        // The tile now holds the structure: a second one is refused and keeps the stock.
        game_->useMinerItem(c.index);
        EXPECT_EQ(game_->getMinerItemCount(c.index), 1);
        EXPECT_EQ(block().*(c.stat), 1);
        EXPECT_EQ(profile().stat(c.lifetime), 1);
    }
}

TEST_F(ItemsPlayTest, NothingIsUsedFromAnEmptyStockOrOnSolidGround)
{
    standInPocket();
    // The ground here is buildable, so the empty stock is the only thing that can stop the ladder.
    // The count must stay at 0 and not drop to -1.
    game_->itemCount()[item::kLadder] = 0;
    game_->useMinerItem(item::kLadder);
    EXPECT_EQ(game_->getGID(20, 30, "game"), tile::kTunnelClosed);
    EXPECT_EQ(game_->getMinerItemCount(item::kLadder), 0);
    EXPECT_EQ(block().statLadders, 0);

    // The surface the miner walks on is a map tile, not dug-out ground.
    settleAt(28, 4);
    const int surface = game_->getGID(28, 4, "game");
    // The rest of the test depends on this tile refusing structures. If the map changed here, the
    // failure would point at the setup.
    ASSERT_FALSE(isBuildableGround(surface));
    for (int index : {item::kLadder, item::kSupport, item::kSign, item::kTeleport}) {
        // Having stock in hand rules out the other reason for a refusal, so an unchanged count of
        // three shows that the ground was checked before anything was taken.
        game_->itemCount()[static_cast<std::size_t>(index)] = 3;
        game_->useMinerItem(index);
        EXPECT_EQ(game_->getMinerItemCount(index), 3) << "item " << index;
    }
    EXPECT_EQ(game_->getGID(28, 4, "game"), surface);

    // Items that cannot be used keep their count.
    for (int index : {item::kLift, item::kLamp, item::kRemove, item::kHouseUpgrade}) {
        game_->itemCount()[static_cast<std::size_t>(index)] = 2;
        game_->useMinerItem(index);
        EXPECT_EQ(game_->getMinerItemCount(index), 2) << "item " << index;
    }
    // An index on either side of the stock reads as 0 instead of reaching outside it.
    EXPECT_EQ(game_->getMinerItemCount(-1), 0);
    EXPECT_EQ(game_->getMinerItemCount(100'000), 0);
    game_->useMinerItem(100'000);  // must not write outside the stock
}

TEST_F(ItemsPlayTest, AWalkwayIsLaidOnTheSideTheMinerFacesWhenThatTileIsOpen)
{
    standInPocket();
    // The walkway goes to the tile in front of him, so facing right from (20, 30) means (21, 30).
    ASSERT_FALSE(game_->isFacingLeft());
    game_->useMinerItem(item::kWalkway);
    EXPECT_EQ(game_->getGID(21, 30, "game"), tile::kWalkway);
    EXPECT_EQ(game_->getGID(20, 30, "game"), tile::kTunnelClosed) << "his own tile stays";
    EXPECT_EQ(game_->getMinerItemCount(item::kWalkway), 19);
    EXPECT_EQ(block().statWalkways, 1);
    EXPECT_EQ(profile().stat(LifetimeStat::WalkwaysUsed), 1);

    // Beside (21, 30) lies earth: refused.
    settleAt(21, 30);
    // The target tile is solid earth, so the use is refused as a whole: the earth stays and the
    // stock remains at 19.
    game_->useMinerItem(item::kWalkway);
    EXPECT_EQ(game_->getGID(22, 30, "game"), tile::kEarthFirst);
    EXPECT_EQ(game_->getMinerItemCount(item::kWalkway), 19);

    // The right edge of the mine: there is no tile beside him.
    const int last = game_->getMapSizeX() - 1;
    // On the last column the tile in front would be one past the map's width. The open tile and
    // the floor give him somewhere to stand, so the edge is the only obstacle.
    put(last, 30, tile::kTunnelClosed);
    put(last, 31, tile::kEarthFirst);
    settleAt(last, 30);
    game_->useMinerItem(item::kWalkway);
    EXPECT_EQ(game_->getMinerItemCount(item::kWalkway), 19);
}

TEST_F(ItemsPlayTest, AMapLiftsTheFogAroundTheMinerAndAMedicPackRestoresStamina)
{
    standInPocket();
    // The fog covers a square of 11 by 11 tiles, five each way from (20, 30). Checking two
    // opposite corners shows that the map reaches the full five in both directions, diagonals
    // included.
    for (int x = 15; x <= 25; ++x)
        for (int y = 25; y <= 35; ++y)
            game_->setGID(1, x, y, "fog");
    game_->itemCount()[item::kMap] = 1;
    game_->useMinerItem(item::kMap);
    EXPECT_EQ(game_->getGID(15, 25, "fog"), tile::kRevealed);
    EXPECT_EQ(game_->getGID(25, 35, "fog"), tile::kRevealed);
    EXPECT_EQ(game_->getMinerItemCount(item::kMap), 0);
    EXPECT_EQ(block().statMaps, 1);
    EXPECT_EQ(profile().stat(LifetimeStat::MapsUsed), 1);
    step(1);
    EXPECT_EQ(message(), game_->translated("Yau have revealed new part of the map"));

    // Starting well below 100 makes the restoring visible. The pack fills him up completely,
    // whatever was missing, here 70.
    block().health = 30;
    game_->useMinerItem(item::kMedicPack);
    EXPECT_FLOAT_EQ(block().health, 100);
    EXPECT_TRUE(hud_.saw("health 100"));
    EXPECT_EQ(game_->getMinerItemCount(item::kMedicPack), 2) << "a new game has three";
    EXPECT_EQ(block().statMedics, 1);
    EXPECT_EQ(profile().stat(LifetimeStat::MedicsUsed), 1);
}

TEST_F(ItemsPlayTest, ARobotStartsOnTheMinersTileFacingHisWay)
{
    standInPocket();
    game_->itemCount()[item::kRobot] = 2;
    // The level is set directly, and the robot must start with the program belonging to it, so a
    // robot that ignored upgrades would fail the comparison below.
    block().robotLevel = 4;
    audio_->clear();
    game_->useMinerItem(item::kRobot);
    // This has to be fatal, because the lines below read the first robot and would reach into an
    // empty list.
    ASSERT_EQ(game_->robots().size(), 1U);
    EXPECT_EQ(game_->robots()[0]->state().tile, (TileCoord{20, 30}));
    EXPECT_FALSE(game_->robots()[0]->state().facingLeft);
    EXPECT_EQ(game_->robots()[0]->state().program, robotProgram(4));
    EXPECT_EQ(effectsPlayed("sound/robot_move.wav"), 1);
    EXPECT_EQ(game_->getMinerItemCount(item::kRobot), 1);
    EXPECT_EQ(block().statRobots, 1);
    EXPECT_EQ(profile().stat(LifetimeStat::Robots), 1);
    EXPECT_EQ(game_->getGID(20, 30, "game"), tile::kTunnelClosed) << "a robot builds no tile";
}

TEST_F(ItemsPlayTest, ASignTurnsThroughItsDirectionsOnlyWhereOneStands)
{
    standInPocket();
    // With no sign on the tile the call must do nothing, and above all must not turn the tunnel
    // into a sign.
    game_->loopTroughSigns();
    EXPECT_EQ(game_->getGID(20, 30, "game"), tile::kTunnelClosed);

    game_->useMinerItem(item::kSign);
    // The list starts with the sign as placed, 19, and five turns lead through 15, 18, 16 and 17
    // back to 19, so the cycle has five directions.
    std::vector<int> seen{game_->getGID(20, 30, "game")};
    for (int i = 0; i < 5; ++i) {
        game_->loopTroughSigns();
        seen.push_back(game_->getGID(20, 30, "game"));
    }
    EXPECT_EQ(seen, (std::vector<int>{19, 15, 18, 16, 17, 19}));
    EXPECT_EQ(game_->getMinerItemCount(item::kSign), 19) << "turning uses nothing up";
}

TEST_F(ItemsPlayTest, ALadderPlacedInAShaftLetsTheMinerClimbOut)
{
    // A shaft one tile deep under a tunnel: the miner at its bottom, earth round it.
    for (int x = 17; x <= 23; ++x) {
        put(x, 27, tile::kEarthFirst);
        put(x, 28, x >= 19 && x <= 21 ? tile::kTunnelOpenAbove : tile::kEarthFirst);
        put(x, 29, x == 20 ? tile::kTunnelOpenAbove : tile::kEarthFirst);
        put(x, 30, tile::kEarthFirst);
    }
    // This has to come after the loop, which has just laid a tunnel tile here. The tile above the
    // shaft has to be empty, with no floor of its own, so that only the ladder's top can hold the
    // miner up.
    put(20, 28, tile::kEmpty);
    settleAt(20, 29);
    auto& keys = stage::Stage::instance().keyDispatcher();

    // The first try is the control: a full second of pushing up must leave him at the bottom, or
    // the climb further down would prove nothing about the ladder.
    keys.handleKeyPressed(KeyCode::up);
    step(60);
    keys.handleKeyReleased(KeyCode::up);
    step(1);
    ASSERT_EQ(tile(), (TileCoord{20, 29})) << "no way up without a ladder";

    game_->useMinerItem(item::kLadder);
    ASSERT_EQ(game_->getGID(20, 29, "game"), tile::kLadder);
    keys.handleKeyPressed(KeyCode::up);
    step(60);
    keys.handleKeyReleased(KeyCode::up);
    // Half a second without a key follows the climb. If the top of the ladder did not carry him,
    // he would drop back to row 29 in that time.
    step(30);
    EXPECT_EQ(tile(), (TileCoord{20, 28})) << "up the ladder and held on its top";
    EXPECT_FLOAT_EQ(game_->fallSpeed(), 0);

    keys.handleKeyPressed(KeyCode::right);
    // A second is more than one tile needs, but the earth in column 22 stops him, so he ends on
    // column 21.
    step(60);
    keys.handleKeyReleased(KeyCode::right);
    step(1);
    EXPECT_EQ(tile(), (TileCoord{21, 28})) << "and off along the tunnel";
}

TEST_F(ItemsPlayTest, ASupportPlacedUnderAnUnderminedRockHoldsIt)
{
    standInPocket();
    put(20, 29, tile::kRock);
    put(20, 30, tile::kEarthFirst);
    // The earth is taken away through the game's own setGid, and that is what sets the rock above
    // in motion, as the next assertion confirms.
    game_->setGid(20, 30, 0, "game", true);
    ASSERT_EQ(game_->rockFalls().size(), 1U);
    ASSERT_TRUE(isBuildableGround(game_->getGID(20, 30, "game")));

    game_->useMinerItem(item::kSupport);
    // The support is placed while the fall is already pending, so it has to call that fall off.
    // Four seconds leave time for the rock to come down if it did not.
    stepSeconds(4);
    EXPECT_EQ(game_->getGID(20, 29, "game"), tile::kRock);
    EXPECT_EQ(game_->getGID(20, 30, "game"), tile::kSupport);
    EXPECT_TRUE(game_->rockFalls().empty());
    EXPECT_FALSE(game_->isGameOver());
}

TEST_F(ItemsPlayTest, TheTeleportTakesTheMinerToTheHouseAndStays)
{
    standInPocket();
    game_->itemCount()[item::kTeleport] = 1;
    game_->useMinerItem(item::kTeleport);
    ASSERT_EQ(game_->getGID(20, 30, "game"), tile::kTeleport);
    // The only teleport has just been placed, so this is 0. Travelling must neither need one in
    // stock nor use one up.
    const int teleports = game_->getMinerItemCount(item::kTeleport);
    block().health = 40;
    hud_.calls.clear();

    game_->teleportToHouse();
    // His tile changes within the call, before any frame has run. Only the camera needs time to
    // follow.
    EXPECT_EQ(tile(), (TileCoord{34, 4}));
    EXPECT_FLOAT_EQ(block().health, 100) << "he rests at the house";
    step(20);  // the camera's 0.2 s move
    // The container is shifted by the difference between the screen's centre and the tile's place
    // on the map, which puts tile (34, 4) in the middle of the screen.
    const stage::Vec2 want = game_->screenCenter() - game_->getPosForXY(34, 4);
    EXPECT_NEAR(game_->mapContainer()->getPosition().x, want.x, 0.5F);
    EXPECT_NEAR(game_->mapContainer()->getPosition().y, want.y, 0.5F);
    // These frames show that he has ground under him at the house and does not fall after
    // arriving.
    step(30);
    EXPECT_EQ(tile(), (TileCoord{34, 4})) << "he stands on the surface";
    EXPECT_EQ(game_->getGID(20, 30, "game"), tile::kTeleport);
    EXPECT_EQ(game_->getMinerItemCount(item::kTeleport), teleports);
}
