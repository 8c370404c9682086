// Falling rocks in a real game scene: the 3 s wait with the mine shaking, the kill on the
// landing tile, what catches a rock in time, and a rock above a rock.
#include "PlayFixture.h"

#include "world/rules/TileIds.h"

#include <filesystem>
#include <vector>

using namespace delvix;
using playtest::PlayTest;

namespace {

// Rows below are given relative to kRockRow, so with the rock at row 70 the tile to dig is at 71
// and the miner's tunnel at 72.
constexpr int kX = 60;
constexpr int kRockRow = 70;
constexpr int R = tile::kRock;

// Each test sets up the same column, digs the tile under the rock with undermineRock(), then moves
// game time on with stepSeconds() and reads the result from the map, the list of pending falls,
// the timers and the recorded sounds.
class RocksPlay : public PlayTest {
protected:
    // A rock over one earth tile, over the miner's tunnel tile, over earth; the miner stands
    // in the next column and digs out the earth above the tunnel from there.
    void SetUp() override
    {
        PlayTest::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // check the code below would run on a scene that was never finished.
        if (HasFatalFailure())
            return;
        // The list runs downwards from row 68: earth at 68 and 69, the rock at 70, earth at 71,
        // the tunnel tile 13 at 72 and earth again at 73.
        setColumn(kX, kRockRow - 2, {2, 2, R, 2, 13, 2});
        setColumn(kX + 1, kRockRow - 2, {2, 2, 2, 2, 13, 2});
        placeMiner(kX + 1, kRockRow + 2);
        // Drops the sounds recorded during the setup, so effectsPlayed() counts just what the test
        // itself causes.
        audio_->clear();
    }

    // Applies the result of a dig directly instead of pushing the miner, so the times in the tests
    // count from this call and not from the end of a dig.
    void undermineRock() { game_->processTileDig(kX, kRockRow + 1, true); }
};

} // namespace

TEST_F(RocksPlay, AnUnderminedRockShakesTheMineAndFallsAfterThreeSecondsOntoTheMinerBelow)
{
    placeMiner(kX, kRockRow + 2);  // under the rock, in the tunnel
    undermineRock();
    EXPECT_EQ(effectsPlayed("sound/alarm.wav"), 1);
    EXPECT_EQ(message(), "Watch out for rock above you!");
    ASSERT_EQ(game_->rockFalls().size(), 1U);

    stepSeconds(0.5F);
    EXPECT_NE(game_->shakeOffset(), 0.0F);
    // The shake is drawn by moving the map container's anchor point sideways, so the two values
    // have to agree while it runs.
    EXPECT_EQ(game_->mapContainer()->getAnchorPoint().x, game_->shakeOffset());

    // 0.5 s and 2.3 s make 2.8 s, just short of the 3 s wait.
    stepSeconds(2.3F);
    EXPECT_EQ(game_->getGID(kX, kRockRow, "game"), R) << "still hanging at 2.8 s";
    EXPECT_FALSE(game_->isPaused());

    // Now 3.3 s have passed. The rock has left row 70, gone through the dug tile at 71 and landed
    // at 72, where the miner stands.
    stepSeconds(0.5F);
    EXPECT_NE(game_->getGID(kX, kRockRow, "game"), R);
    EXPECT_EQ(game_->getGID(kX, kRockRow + 2, "game"), R);
    EXPECT_TRUE(game_->isPaused());
    EXPECT_EQ(game_->gameState(), kStateLoadAfterDeath);
    EXPECT_EQ(message(), "You have got smashed by a rock!");
    EXPECT_EQ(effectsPlayed("sound/rock.wav"), 1);
    EXPECT_TRUE(std::filesystem::exists(DelvixGame::slotPath(1)));
    // The fall has to stop the shake timer and also put the anchor back to 0, or the mine would
    // stay shifted by the last offset.
    EXPECT_FALSE(game_->isScheduled(timer::kShakeMine));
    EXPECT_EQ(game_->mapContainer()->getAnchorPoint().x, 0.0F);
}

TEST_F(RocksPlay, SomethingBuiltUnderTheRockInTimeHoldsItAndTheShakeStops)
{
    const struct {
        const char* what;
        int built;  // placed under the rock after 1 s; 0: nothing
        bool holds;
    } cases[] = {
        {"a support", tile::kSupport, true},
        {"a ladder", tile::kLadder, true},
        {"a walkway", tile::kWalkway, true},
        {"a sign", tile::kSignPlaced, false},
        {"nothing", 0, false},
    };
    // The cases share one scene, so the column is laid again each time: the case before leaves
    // either a structure at row 71 or the rock down at row 72.
    for (const auto& c : cases) {
        setColumn(kX, kRockRow - 2, {2, 2, R, 2, 13, 2});
        undermineRock();
        stepSeconds(1.0F);
        if (c.built != 0)
            game_->setGID(c.built, kX, kRockRow + 1, "game");
        // That makes 4 s since the dig, so a rock that nothing holds has had time to land.
        stepSeconds(3.0F);
        // The rock is looked for in both places: a held one is still at row 70 and a fallen one is
        // at row 72, even when a sign stood in its way at row 71.
        EXPECT_EQ(game_->getGID(kX, kRockRow, "game") == R, c.holds) << c.what;
        EXPECT_EQ(game_->getGID(kX, kRockRow + 2, "game") == R, !c.holds) << c.what;
        // Held or fallen, the rock has to leave the pending list and both timers have to stop.
        EXPECT_TRUE(game_->rockFalls().empty()) << c.what;
        EXPECT_FALSE(game_->isScheduled(timer::kRockGravity)) << c.what;
        EXPECT_FALSE(game_->isScheduled(timer::kShakeMine)) << c.what;
        EXPECT_EQ(game_->mapContainer()->getAnchorPoint().x, 0.0F) << c.what;
    }
    EXPECT_FALSE(game_->isPaused()) << "the miner stood in the next column";
}

TEST_F(RocksPlay, ARockAboveARockFallsThreeSecondsAfterTheLowerOneWithItsOwnAlarm)
{
    const struct {
        const char* what;
        // Columns 60 and 62 lie on both sides of the miner in column 61, so no rock lands on him.
        std::vector<int> shafts;  // columns undermined in the same frame
    } cases[] = {
        {"one shaft", {kX}},
        {"two shafts whose lower rocks drop in the same tick", {kX, kX + 2}},
    };
    for (const auto& c : cases) {
        audio_->clear();
        // Downwards from row 68 this gives earth, the upper rock at 69, the lower rock at 70,
        // earth at 71, empty tiles at 72 and 73, and a floor at 74.
        for (int x : c.shafts)
            setColumn(x, kRockRow - 2, {2, R, R, 2, 0, 0, 2});
        // A loop of its own, so that both columns are complete before the first dig and the
        // countdowns start together.
        for (int x : c.shafts)
            game_->processTileDig(x, kRockRow + 1, true);
        const int n = static_cast<int>(c.shafts.size());
        EXPECT_EQ(effectsPlayed("sound/alarm.wav"), n) << c.what;

        // Past the first 3 s the lower rock has dropped from row 70 to 73. That undermines the
        // upper one, which starts a wait of its own at row 69.
        stepSeconds(3.2F);
        // One alarm comes from the dig and one from the upper rock losing its hold, so two shafts
        // give 4.
        EXPECT_EQ(effectsPlayed("sound/alarm.wav"), 2 * n) << c.what << ": each undermined upper rock alarms";
        for (int x : c.shafts) {
            EXPECT_EQ(game_->getGID(x, kRockRow - 1, "game"), R) << c.what << ": the upper rock waits";
            EXPECT_EQ(game_->getGID(x, kRockRow + 3, "game"), R) << c.what << ": the lower rock landed";
        }
        ASSERT_EQ(game_->rockFalls().size(), c.shafts.size()) << c.what;

        // At 6.4 s the second wait is over too. The upper rock comes to rest at row 72, on top of
        // the lower one at 73.
        stepSeconds(3.2F);
        for (int x : c.shafts) {
            EXPECT_NE(game_->getGID(x, kRockRow - 1, "game"), R) << c.what;
            EXPECT_EQ(game_->getGID(x, kRockRow + 2, "game"), R) << c.what;
        }
        EXPECT_FALSE(game_->isPaused()) << c.what << ": the miner stood in the next column";
    }
}

TEST_F(RocksPlay, PendingRocksWaitWhileTheGameIsPaused)
{
    placeMiner(kX, kRockRow + 2);
    undermineRock();
    game_->gameOver("paused", "HOLE");  // pauses play like any stop does
    // Well over the 3 s wait, so the rock would have landed on the miner if its countdown ran on
    // during the pause.
    stepSeconds(5.0F);
    EXPECT_EQ(game_->getGID(kX, kRockRow, "game"), R);
    EXPECT_EQ(game_->rockFalls().size(), 1U);
    EXPECT_EQ(effectsPlayed("sound/hole.wav"), 1);
}
