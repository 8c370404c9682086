// The set-up of a real game scene: where its nodes sit, at which depths, and which timers
// run at which intervals.
#include "GameSceneFixture.h"

#include "l10n/moFileReader.h"
#include "world/catalog/ItemCatalog.h"
#include "world/catalog/OreTable.h"

#include "stage/scene/Sprite.h"
#include "stage/time/Scheduler.h"

#include <filesystem>

using namespace delvix;
using scenetest::GameSceneTest;

TEST_F(GameSceneTest, TheSetUpCentresTheMinerOnTheHouseTileOverTheScaledMaps)
{
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    step(1);

    EXPECT_EQ(game->playerTileX(), 34);
    EXPECT_EQ(game->playerTileY(), 4);
    EXPECT_FLOAT_EQ(game->mapScale(), 0.75F);

    stage::Layer* container = game->mapContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), game);
    EXPECT_EQ(container->getZOrder(), kDepthMapContainer);
    EXPECT_FLOAT_EQ(container->getScaleX(), 0.75F);
    EXPECT_FLOAT_EQ(container->getScaleY(), 0.75F);

    // The house tile's centre, seen on screen, is where the miner stands: the centre.
    const stage::Vec2 houseCentre = container->getPosition() + game->getPosForXY(34, 4);
    EXPECT_NEAR(houseCentre.x, 400, 1e-3);
    EXPECT_NEAR(houseCentre.y, 240, 1e-3);
    const stage::Vec2 houseOnScreen = container->convertToWorldSpace(
        game->getPositionAt(34, 4, "game") + stage::Vec2(game->getTileWidth() / 2, game->getTileHeight() / 2));
    EXPECT_NEAR(houseOnScreen.x, 400, 1e-2);
    EXPECT_NEAR(houseOnScreen.y, 240, 1e-2);

    stage::Sprite* miner = game->playerSprite();
    ASSERT_NE(miner, nullptr);
    EXPECT_EQ(miner->getZOrder(), kDepthMiner);
    EXPECT_FLOAT_EQ(miner->getPosition().x, 400);
    EXPECT_FLOAT_EQ(miner->getPosition().y, 240);
    EXPECT_FLOAT_EQ(miner->getScaleX(), 0.75F);
    EXPECT_GT(miner->getContentSize().width, 0) << "the miner's atlas frame was found";

    stage::Sprite* light = game->lightSprite();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getZOrder(), kDepthLight);
    EXPECT_EQ(light->getOpacity(), 0);
    EXPECT_EQ(light->getChildren().size(), 2U);

    // Saloon, bank, the house (a tent at house level 1) and the hidden map marker stand on
    // row 4 inside the container.
    int buildings = 0;
    for (const auto& child : container->getChildren()) {
        if (child->getTag() != kTagBuildings)
            continue;
        ++buildings;
        EXPECT_EQ(child->getZOrder(), kDepthBuildings);
        EXPECT_FLOAT_EQ(child->getPosition().y, game->getPositionAt(0, 4, "game").y);
    }
    EXPECT_EQ(buildings, 4);
    ASSERT_NE(game->houseSprite(), nullptr);
    EXPECT_FLOAT_EQ(game->houseSprite()->getScaleX(), 1.4F);
    ASSERT_NE(game->mapMarker(), nullptr);
    EXPECT_FALSE(game->mapMarker()->isVisible());

    for (int column : {31, 50, 60, 70, 80, 90, 98})
        EXPECT_EQ(game->getGID(column, 4, "front"), 16) << column;
}

TEST_F(GameSceneTest, TheSetUpStartsTheFrameStepAndItsPeriodicTimers)
{
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    for (const char* key : {timer::kFrameStep, timer::kUpdateActors, timer::kPlayerAnimation, timer::kAutosave,
                            timer::kTimeStat})
        EXPECT_TRUE(game->isScheduled(key)) << key;
    // The rock timers wait for an announced rock.
    EXPECT_FALSE(game->isScheduled(timer::kShakeMine));
    EXPECT_FALSE(game->isScheduled(timer::kRockGravity));
    EXPECT_EQ(tmpGame(), game);
}

TEST_F(GameSceneTest, ThePlayTimeStatisticIsTakenEveryThirtySeconds)
{
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    // The set-up counted the session and took the time stamps.
    EXPECT_EQ(game->block().statSessions, 1);
    EXPECT_EQ(profile().record().stat(LifetimeStat::GamesStarted), 1);

    struct Checkpoint {
        int frame;  ///< frames since the set-up
        int seconds;
    };
    // Each firing adds the whole seconds since the previous one; a frame before 30 s nothing.
    for (const Checkpoint c : {Checkpoint{1790, 0}, Checkpoint{1810, 30}, Checkpoint{3590, 30},
                               Checkpoint{3610, 60}}) {
        step(c.frame - static_cast<int>(elapsedFrames_));
        EXPECT_NEAR(game->block().statPlaySeconds, c.seconds, 1) << "at frame " << c.frame;
        EXPECT_NEAR(profile().record().stat(LifetimeStat::PlaySeconds), c.seconds, 1) << "at frame " << c.frame;
    }
}

TEST_F(GameSceneTest, TheAutosaveWritesSlotZeroEveryFiveMinutesWhenSwitchedOn)
{
    profile().record().autosaveOn = 1;
    DelvixGame* game = startGame();
    ASSERT_NE(game, nullptr);
    const auto slot = std::filesystem::path(dirPath()) / "slot0.txt";
    step(299 * 60);
    EXPECT_FALSE(std::filesystem::exists(slot));
    step(2 * 60);
    ASSERT_TRUE(std::filesystem::exists(slot));
    EXPECT_EQ(std::filesystem::file_size(slot), 2856U + 2U * 100U * 300U);
    // The money went to the profile and the profile to its file.
    EXPECT_EQ(profile().record().moneyCopy, game->block().money);
}

TEST_F(GameSceneTest, TheSetUpShowsTheCatalogNamesInTheLoadedLanguage)
{
    auto* catalog = moFileLib::moFileReaderSingleton::GetInstance();
    ASSERT_EQ(catalog->ReadFile(stage::FileUtils::instance().fullPath("lng/zh_Ch.mo").c_str(), "ch"),
              moFileLib::kMoOk);
    ASSERT_NE(startGame(), nullptr);
    const std::string ore = OreTable::instance().name(tile::kRuby);
    const std::string item = ItemCatalog::instance().name(item::kLadder);
    catalog->ClearTable();
    ASSERT_NE(startGame(), nullptr);

    // With the Chinese catalog the names are translated; without one they are the keys.
    EXPECT_EQ(OreTable::instance().name(tile::kRuby), findOre(tile::kRuby).nameKey);
    EXPECT_NE(ore, OreTable::instance().name(tile::kRuby));
    EXPECT_NE(item, ItemCatalog::instance().name(item::kLadder));
}
