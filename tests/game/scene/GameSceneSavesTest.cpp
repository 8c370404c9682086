// New game and continue through save slot 0 on a real game scene, and the autosave's rules.
#include "GameSceneFixture.h"

#include "world/save/SlotFile.h"

#include "stage/ui/Label.h"

#include <filesystem>

using namespace delvix;
using scenetest::GameSceneTest;

namespace {

/// Writes slot 0 of a new game with `money` and every tile 0.
void writeSlotZero(const std::string& dir, std::int32_t money, int savedX = 0, int savedY = 0)
{
    SaveSlot slot = newGameSlot(money);
    slot.block.savedTileX = savedX;
    slot.block.savedTileY = savedY;
    // 300 rows cover both maps. A failure here leaves only this helper, and the calling test goes
    // on.
    ASSERT_TRUE(writeSlotFile(slotFilePath(dir, 0), slot, SlotTiles(100, 300)));
}

/// The sliding message the game shows, or "" when none.
std::string slidingMessage(const DelvixGame& game)
{
    // The cast gives null both for a missing child and for one that is not a label, so either
    // reads as no message.
    auto* label = dynamic_cast<const stage::Label*>(game.getChildByTag(80));
    return label ? label->getString() : "";
}

} // namespace

// Money in slot 0 takes precedence over the profile's copy, and the result is raised to 300 if
// lower. In the last case the slot's 100 wins over the copy's 900 and is then raised to 300.
TEST_F(GameSceneTest, ANewGameStartsWithAtLeast300AndCarriesTheMoneyOver)
{
    struct Case {
        const char* what;
        std::int32_t moneyCopy;
        std::optional<std::int32_t> savedMoney;
        std::int32_t expected;
    };
    for (const Case c : {Case{"nothing to carry", 0, std::nullopt, 300},
                         Case{"the profile's copy", 800, std::nullopt, 800},
                         Case{"a copy below 300", 250, std::nullopt, 300},
                         Case{"slot 0's money", 0, 1200, 1200},
                         Case{"a poor slot 0", 900, 100, 300}}) {
        // Clears what an earlier case wrote; removing a file that is not there is no error.
        std::filesystem::remove(std::filesystem::path(dirPath()) / "slot0.txt");
        if (c.savedMoney)
            writeSlotZero(dirPath(), *c.savedMoney);
        // Set in each case before the start, because the profile outlives the scene reset at the
        // end of the loop.
        profile().record().moneyCopy = c.moneyCopy;
        profile().profile().setNewGameRequested(1);
        DelvixGame* game = startGame();
        ASSERT_NE(game, nullptr) << c.what;
        EXPECT_EQ(game->block().money, c.expected) << c.what;
        EXPECT_EQ(game->itemCount()[0], 20) << c.what;
        EXPECT_EQ(game->playerTileX(), 34) << c.what;
        stage::Stage::instance().reset();
    }
}

TEST_F(GameSceneTest, ContinuingRestoresWhatWasSavedAndPutsTheMinerOnTheSavedTile)
{
    DelvixGame* first = startGame();
    ASSERT_NE(first, nullptr);
    // The values differ from those of a new game, such as 4321 against 300 and 7 items against 20,
    // so defaults cannot pass for restored ones.
    first->block().money = 4321;
    first->block().pickaxeLevel = 3;
    first->block().statOresDug = 12;
    first->itemCount()[0] = 7;
    first->oreDiscovered()[50] = 1;
    first->setGID(13, 40, 100, "game");
    first->setGID(0, 40, 100, "fog");
    // The miner moves before the save, which records this tile as the place to continue from.
    first->setPlayerPos(40, 100);
    first->saveLevel(0);
    // Grid and block are copied because the reset below destroys the first game.
    const MineGrid saved = first->grid();
    const PersistentBlock savedBlock = first->block();
    EXPECT_EQ(profile().record().moneyCopy, 4321);
    stage::Stage::instance().reset();

    // 0 asks for the saved game, 1 for a new one.
    profile().profile().setNewGameRequested(0);
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->block().money, 4321);
    EXPECT_EQ(game->block().pickaxeLevel, 3);
    EXPECT_EQ(game->block().statOresDug, 12);
    EXPECT_EQ(game->block().savedTileX, 40);
    EXPECT_EQ(game->block().savedTileY, 100);
    // A session is counted at every set-up, the continued one included.
    EXPECT_EQ(game->block().statSessions, savedBlock.statSessions + 1);
    EXPECT_EQ(game->itemCount()[0], 7);
    EXPECT_EQ(game->oreDiscovered()[50], 1);
    EXPECT_TRUE(std::ranges::equal(game->grid().cells(MineLayer::Game), saved.cells(MineLayer::Game)));
    EXPECT_TRUE(std::ranges::equal(game->grid().cells(MineLayer::Fog), saved.cells(MineLayer::Fog)));
    EXPECT_EQ(game->getGID(40, 100, "game"), 13);
    EXPECT_EQ(game->playerTileX(), 40);
    EXPECT_EQ(game->playerTileY(), 100);
    // The camera travels to the saved tile and centres it.
    step(30);
    // The container's position plus the tile's scaled offset gives its place on screen, which
    // should be the middle of 800 by 480.
    const stage::Vec2 centre = game->mapContainer()->getPosition() + game->getPosForXY(40, 100);
    EXPECT_NEAR(centre.x, 400, 1e-2);
    EXPECT_NEAR(centre.y, 240, 1e-2);
}

// A zero in either coordinate counts as no saved position, so the miner starts at (34, 4). The
// rest of the slot is still used, as the money shows.
TEST_F(GameSceneTest, ASavedTileOnTheTopRowOrLeftColumnStartsTheMinerAtTheHouse)
{
    struct Case {
        int x;
        int y;
    };
    for (const Case c : {Case{0, 50}, Case{50, 0}, Case{0, 0}}) {
        writeSlotZero(dirPath(), 500, c.x, c.y);
        profile().profile().setNewGameRequested(0);
        DelvixGame* game = startGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->block().money, 500);
        EXPECT_EQ(game->playerTileX(), 34) << c.x << "," << c.y;
        EXPECT_EQ(game->playerTileY(), 4) << c.x << "," << c.y;
        stage::Stage::instance().reset();
    }
}

TEST_F(GameSceneTest, ContinuingWithoutASaveKeepsTheMapsAndTheNewGameDefaults)
{
    profile().profile().setNewGameRequested(0);
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->haveSaveGame());
    EXPECT_EQ(game->block().money, 300);
    // Not randomized: no ore anywhere in the maps' earth.
    int ores = 0;
    for (int gid : game->grid().cells(MineLayer::Game))
        ores += DelvixGame::isColectable(gid) ? 1 : 0;
    EXPECT_EQ(ores, 0);
}

TEST_F(GameSceneTest, TheAutosaveSkipsAGameThatIsOverAndOneWithTheSwitchOff)
{
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    const auto slot = std::filesystem::path(dirPath()) / "slot0.txt";

    profile().record().autosaveOn = 0;
    // Calls the timer's function directly, so no frames have to run and only the switch can hold
    // the save back.
    game->updateAutosave(300);
    EXPECT_FALSE(std::filesystem::exists(slot));
    EXPECT_EQ(slidingMessage(*game), "");

    profile().record().autosaveOn = 1;
    // With the switch now on, the finished game is the only thing left to stop the save.
    game->setGameOver(true);
    game->updateAutosave(300);
    EXPECT_FALSE(std::filesystem::exists(slot));
    EXPECT_EQ(slidingMessage(*game), "");

    game->setGameOver(false);
    // With neither obstacle the same call saves, which shows that the two before it were held back
    // by the rules.
    game->updateAutosave(300);
    EXPECT_TRUE(game->haveSaveGame());
    EXPECT_EQ(slidingMessage(*game), "Game saved!");
}

TEST_F(GameSceneTest, AnAutosaveAfterDeathLeavesTheLastGoodSaveAlone)
{
    writeSlotZero(dirPath(), 2000, 34, 4);
    const auto before = testbytes::readAll(std::filesystem::path(dirPath()) / "slot0.txt");
    profile().record().autosaveOn = 1;
    profile().profile().setNewGameRequested(0);
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    // Differs from the 2000 on disk, so a save made by mistake would change the bytes.
    game->block().money = 1;
    game->setGameOver(true);
    // 18060 frames of 1/60 s make 301 s, one second past the five-minute autosave.
    step(301 * 60);
    EXPECT_EQ(testbytes::readAll(std::filesystem::path(dirPath()) / "slot0.txt"), before);
}
