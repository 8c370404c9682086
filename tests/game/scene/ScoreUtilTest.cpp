// The profile singleton's screen changes, device queries and play time, and the application
// object's launch and background handling.
#include "GameSceneFixture.h"

#include "app/AppDelegate.h"
#include "world/rules/TileClasses.h"
#include "world/save/SlotFile.h"

#include "stage/stage/TransitionScene.h"

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace delvix;
using scenetest::GameSceneTest;

// Checks the profile singleton and the application object against the stage, the clock and the
// files in the scratch folder. Screen changes go through the profile and are read back from the
// stage after at least one frame, while play time is driven by moving the fixture's clock by hand.
// A second program start is imitated in two ways: by resetting the singleton, or by launching
// again after the stage is reset. What carries over is then what was kept outside the dropped
// object.
TEST(ScoreUtilResolution, SizesOfTheTableGiveTheirIdInBothOrientationsAndOthersMinusOne)
{
    struct Case {
        float w;
        float h;
        int id;
    };
    // A size must match exactly, with width and height in either order: 800.5 is not rounded down
    // to 800, and 800 by 800 is not accepted for having one side in the table.
    for (const Case c : {Case{800, 480, 1}, Case{480, 800, 1}, Case{854, 480, 2}, Case{320, 480, 3},
                         Case{400, 240, 4}, Case{240, 432, 5}, Case{320, 240, 6}, Case{1024, 600, 7},
                         Case{768, 1024, 8}, Case{640, 360, 9}, Case{480, 640, 10}, Case{1280, 768, -1},
                         Case{800.5F, 480, -1}, Case{800, 800, -1}, Case{0, 0, -1}})
        EXPECT_EQ(ScoreUtil::resolutionIdFor({c.w, c.h}), c.id) << c.w << "x" << c.h;
    EXPECT_EQ(ScoreUtil::getCurrentOs(), 1);
    EXPECT_FALSE(ScoreUtil::isForce2DProjection());
}

TEST_F(GameSceneTest, TheCurrentResolutionIdFollowsTheVisibleSize)
{
    stage::Stage::instance().setVisibleSize({480, 800});
    EXPECT_EQ(ScoreUtil::getCurrentResId(), 1);
    stage::Stage::instance().setVisibleSize({1280, 768});
    EXPECT_EQ(ScoreUtil::getCurrentResId(), -1);
}

TEST_F(GameSceneTest, AScreenChangeWithoutASceneDoesNothing)
{
    auto first = stage::Scene::create();
    stage::Stage::instance().runWithScene(first);
    // The first two calls pass type 1, which has a fade, so a null scene has to be turned away
    // before a transition is built around it.
    profile().showSceneRun(nullptr, true, 1.0F, 1);
    profile().showScene(nullptr, 1.0F, 1);
    profile().showSceneReplace(nullptr, 1.0F, 1);
    // Frames run so that a change waiting in the stage would show up.
    step(2);
    EXPECT_EQ(stage::Stage::instance().getRunningScene(), first.get());
    EXPECT_EQ(stage::Stage::instance().sceneStackSize(), 1U);
}

TEST_F(GameSceneTest, ScreenChangesPlayTheirTypesTransitionForOneSecondWhateverTheDuration)
{
    struct Case {
        int type;
        std::optional<stage::TransitionKind> kind;
    };
    // Types 0 and 15 lie outside the tested range of transitions, but 10 lies within it and still
    // changes scene directly.
    for (const Case c : {Case{1, stage::TransitionKind::Fade}, Case{8, stage::TransitionKind::MoveInLeft},
                         Case{11, stage::TransitionKind::ShrinkGrow}, Case{14, stage::TransitionKind::ZoomFlipX},
                         Case{10, std::nullopt}, Case{0, std::nullopt}, Case{15, std::nullopt}}) {
        // Each case starts from an empty stage, so the stack size at the end counts only its own
        // scenes.
        stage::Stage::instance().reset();
        stage::Stage::instance().runWithScene(stage::Scene::create());
        auto next = stage::Scene::create();
        // Asks for 3 seconds; the transition is still expected to last 1.
        profile().showSceneReplace(next, 3.0F, c.type);
        step(1);
        stage::Scene* running = stage::Stage::instance().getRunningScene();
        auto* transition = dynamic_cast<stage::TransitionScene*>(running);
        if (!c.kind) {
            EXPECT_EQ(running, next.get()) << c.type;
            continue;
        }
        ASSERT_NE(transition, nullptr) << c.type;
        EXPECT_EQ(transition->kind(), *c.kind) << c.type;
        EXPECT_FLOAT_EQ(transition->duration(), 1.0F) << c.type;
        EXPECT_EQ(transition->incoming(), next.get()) << c.type;
        // 61 frames are just over one second, enough for the transition to end and give way to the
        // incoming scene.
        step(61);
        EXPECT_EQ(stage::Stage::instance().getRunningScene(), next.get()) << c.type;
        EXPECT_EQ(stage::Stage::instance().sceneStackSize(), 1U) << c.type;
    }
}

TEST_F(GameSceneTest, ShowScenePushesOverTheRunningSceneAndShowSceneReplaceSwapsIt)
{
    stage::Stage::instance().runWithScene(stage::Scene::create());
    // Type 0 has no transition, so one frame is enough to settle the stack.
    profile().showScene(stage::Scene::create(), 1.0F, 0);
    step(1);
    EXPECT_EQ(stage::Stage::instance().sceneStackSize(), 2U);
    profile().showSceneReplace(stage::Scene::create(), 1.0F, 0);
    step(1);
    // Still two: the replacement took the place of the top scene, and the one underneath stayed.
    EXPECT_EQ(stage::Stage::instance().sceneStackSize(), 2U);
}

TEST_F(GameSceneTest, TheFirstUseWritesTheSettingsFileAndPlayTimeAddsWholeSeconds)
{
    // The set-up dropped the old instance, so this call creates the profile and with it the
    // settings file checked next.
    ScoreUtil& score = profile();
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(dirPath()) / "settings.cfg"), 3976U);
    EXPECT_EQ(score.record().timesRun, 1);
    EXPECT_EQ(score.profile().newGameRequested(), 1);

    const std::int32_t before = score.record().stat(LifetimeStat::PlaySeconds);
    // The clock has not moved, so nothing is added.
    score.updateElapsedTime();
    EXPECT_EQ(score.record().stat(LifetimeStat::PlaySeconds), before);
    // Moves the clock without running frames; of the 2.5 s, only 2 whole seconds are counted.
    nowMs_ += 2500;
    score.updateElapsedTime();
    EXPECT_EQ(score.record().stat(LifetimeStat::PlaySeconds), before + 2);

    // A fresh instance starts up from the same folder: a second program start.
    score.exitGame();
    // Must follow exitGame, which marks the run as properly ended; the new instance then finds no
    // unclean exit.
    ScoreUtil::resetInstance();
    EXPECT_EQ(profile().record().timesRun, 2);
    EXPECT_EQ(profile().record().uncleanExits, 0);
}

TEST_F(GameSceneTest, TheApplicationOpensOnTheGameSceneAndStopsItsFramesInTheBackground)
{
    AppDelegate app;
    EXPECT_EQ(app.surfaceAttributes(), (SurfaceAttributes{8, 8, 8, 8, 24, 8, 0}));
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto& st = stage::Stage::instance();
    // The comparison allows only a few units in the last place, so the interval is this rounded
    // decimal; 1.0 / 60 would not pass.
    EXPECT_DOUBLE_EQ(st.getAnimationInterval(), 0.016666668);
    ASSERT_NE(tmpGame(), nullptr);
    EXPECT_EQ(tmpGame()->getParent(), st.getRunningScene());

    app.applicationDidEnterBackground();
    EXPECT_FALSE(st.isAnimating());
    // Launching may already have run frames, so later counts are measured from here.
    const auto frames = st.getTotalFrames();
    // The main loop is still called, but in the background it counts no frames.
    step(5);
    EXPECT_EQ(st.getTotalFrames(), frames);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(st.isAnimating());
    step(5);
    EXPECT_EQ(st.getTotalFrames(), frames + 5);
}

TEST_F(GameSceneTest, TheRunningGamePointerDiesWithItsGame)
{
    ASSERT_NE(startGame(), nullptr);
    ASSERT_NE(tmpGame(), nullptr);
    stage::Stage::instance().reset();
    // The pointer becomes null instead of dangling, so callers can test it to see whether a game
    // is running.
    EXPECT_EQ(tmpGame(), nullptr);
}

TEST_F(GameSceneTest, TheFirstScreenDigsANewMineWithoutASaveAndContinuesTheSavedOne)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    DelvixGame* first = tmpGame();
    ASSERT_NE(first, nullptr);
    const auto firstTiles = first->grid().cells(MineLayer::Game);
    const auto ores = std::count_if(firstTiles.begin(), firstTiles.end(), [](int gid) { return isColectable(gid); });
    EXPECT_GT(ores, 100) << "a new game fills the mine";

    first->setGID(tile::kLadder, 50, 20, "game");
    first->saveLevel(kPlayerSlot);
    // Copied after the ladder is placed and before the reset destroys the first game, so it
    // matches the saved mine.
    const std::vector<int> saved(firstTiles.begin(), firstTiles.end());
    stage::Stage::instance().reset();

    // The test sets no new-game request in between; the launch itself picks the saved game.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    DelvixGame* second = tmpGame();
    ASSERT_NE(second, nullptr);
    const auto secondTiles = second->grid().cells(MineLayer::Game);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), secondTiles.begin(), secondTiles.end()))
        << "the second start continues the saved mine";
    EXPECT_EQ(second->getGID(50, 20, "game"), tile::kLadder);
}
