// Tile access of a real game scene: the row split between the two maps, the edges of the
// mine, missing layers, tile positions and the dig-out write with its rock alarm.
#include "GameSceneFixture.h"

#include "world/rules/TileIds.h"

#include "stage/audio/AudioPlayer.h"
#include "stage/audio/RecordingAudioPlayer.h"
#include "stage/formats/TmxParser.h"
#include "stage/tilemap/TileMap.h"
#include "stage/tilemap/TileMapLayer.h"

#include <memory>
#include <optional>

using namespace delvix;
using scenetest::GameSceneTest;

namespace {

// Runs a real game scene and checks its tile reads and writes against the map files, the grid, the
// drawn layers and the recorded sounds. The raw maps are parsed again here, to give expected
// values that do not pass through the game. In these tests setGID places a tile as given, while
// setGid with gid 0 on "game" digs: it reshapes the tunnel and queues a rock left without support.
// The fixture installs the recording audio player before it starts the game, so the set-up already
// runs with it.
stage::TmxMapData readMapFile(const std::string& name)
{
    const auto text = stage::FileUtils::instance().readText(name);
    EXPECT_TRUE(text.has_value()) << name;
    auto parsed = stage::parseTmx(text.value_or(""), name);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    // A failed read or parse is recorded without stopping, and the caller gets an empty map. Fatal
    // assertions cannot be used here because the function returns a value.
    return parsed.ok() ? std::move(parsed).value() : stage::TmxMapData{};
}

// Adds a started game and a recording audio player to the headless scene; both pointers are
// borrowed.
class GameMapTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        auto recorder = std::make_unique<stage::RecordingAudioPlayer>();
        // The pointer is taken before the move below hands the recorder over; afterwards the
        // unique_ptr here is empty.
        audio_ = recorder.get();
        stage::AudioPlayer::setCurrent(std::move(recorder));
        game_ = startGame();
        // A fatal failure in the set-up keeps the test body from running, so tests use game_
        // without a null check.
        ASSERT_NE(game_, nullptr);
    }
    void TearDown() override
    {
        // Takes the recorder out before the next test; audio_ must not be used from here on.
        stage::AudioPlayer::setCurrent(nullptr);
        GameSceneTest::TearDown();
    }

    // Counts from the set-up onwards, so a test that looks at one action subtracts an earlier
    // count.
    int effectsPlayed(const std::string& file) const
    {
        int n = 0;
        for (const auto& call : audio_->calls())
            n += call.kind == stage::AudioCall::Kind::PlayEffect && call.file == file ? 1 : 0;
        return n;
    }

    DelvixGame* game_ = nullptr;
    stage::RecordingAudioPlayer* audio_ = nullptr;
};

} // namespace

TEST_F(GameMapTest, TheMineIsBothMapsStackedWithRow150TheLowerMapsFirstRow)
{
    const auto upper = readMapFile("tile/dx_A_TEST.tmx");
    const auto lower = readMapFile("tile/dx_B_TEST.tmx");
    ASSERT_EQ(game_->getMapSizeX(), upper.width);
    ASSERT_EQ(game_->getMapSizeY(), upper.height + lower.height);
    EXPECT_EQ(DelvixGame::getMapSizeFixedY(), 150);
    EXPECT_FLOAT_EQ(game_->getTileWidth(), static_cast<float>(upper.tileWidth));
    EXPECT_FLOAT_EQ(game_->getTileHeight(), static_cast<float>(upper.tileHeight));

    // Generation leaves "background" alone, so it still shows where each row came from.
    const auto* upperBack = upper.layer("background");
    const auto* lowerBack = lower.layer("background");
    ASSERT_NE(upperBack, nullptr);
    ASSERT_NE(lowerBack, nullptr);
    int differingColumns = 0;
    for (int x = 0; x < upper.width; ++x) {
        EXPECT_EQ(game_->getGID(x, 149, "background"), static_cast<int>(upperBack->gidAt(x, 149))) << x;
        // Rows of the lower map are y - 150: 150 reads its row 0 and 299 its row 149.
        EXPECT_EQ(game_->getGID(x, 150, "background"), static_cast<int>(lowerBack->gidAt(x, 0))) << x;
        EXPECT_EQ(game_->getGID(x, 299, "background"), static_cast<int>(lowerBack->gidAt(x, 149))) << x;
        differingColumns += upperBack->gidAt(x, 0) != lowerBack->gidAt(x, 0) ? 1 : 0;
    }
    // The two maps differ at their tops, so the reads above really came from different maps.
    EXPECT_GT(differingColumns, 0);

    // Different gids on either side of the seam, so a write that lands in the wrong row shows.
    game_->setGID(20, 10, 150, "game");
    game_->setGID(9, 10, 149, "game");
    EXPECT_EQ(game_->getGID(10, 150, "game"), 20);
    EXPECT_EQ(game_->getGID(10, 149, "game"), 9);
}

TEST_F(GameMapTest, CellsOutsideTheMineReadMinusOneOnEveryLayerAndIgnoreWrites)
{
    // A copy, so the writes below cannot change what they are compared with.
    const MineGrid before = game_->grid();
    struct Cell {
        int x;
        int y;
    };
    // The mine is 100 by 300, so 100 and 300 are the first values past its edges. Without a bounds
    // check, a row-by-row index would turn (-1, 4) into 399, which is column 99 of row 3, and
    // quietly change a real tile.
    for (const Cell c : {Cell{-1, 4}, Cell{100, 4}, Cell{34, -1}, Cell{34, 300}, Cell{-5, 400}}) {
        for (const char* layer : {"game", "fog", "front", "background"}) {
            EXPECT_EQ(game_->getGID(c.x, c.y, layer), tile::kNone) << c.x << "," << c.y << " " << layer;
            game_->setGID(2, c.x, c.y, layer);
        }
        // The digging write has to respect the edges too, even when announced.
        game_->setGid(c.x, c.y, 0, "game", true);
    }
    EXPECT_EQ(game_->grid().cells(MineLayer::Game).size(), before.cells(MineLayer::Game).size());
    for (int l = 0; l < kMineLayerCount; ++l) {
        const auto layer = static_cast<MineLayer>(l);
        EXPECT_TRUE(std::ranges::equal(game_->grid().cells(layer), before.cells(layer))) << l;
    }
}

TEST_F(GameMapTest, ALayerTheMapsDoNotHaveReadsMinusOneAndPositionsAtOneOne)
{
    EXPECT_EQ(game_->getGID(34, 4, "lights"), tile::kNone);
    EXPECT_EQ(game_->getGID(34, 4, ""), tile::kNone);
    game_->setGID(5, 34, 4, "lights");
    EXPECT_EQ(game_->getGID(34, 4, "lights"), tile::kNone);
    const stage::Vec2 p = game_->getPositionAt(3, 4, "lights");
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
    // Names are exact: the layer is "game", not "Game".
    EXPECT_EQ(game_->getGID(34, 4, "Game"), tile::kNone);
}

TEST_F(GameMapTest, TilePositionsCountRowsFromTheTopAndScaleWithTheContainer)
{
    const float tw = game_->getTileWidth();
    const float th = game_->getTileHeight();
    const stage::Vec2 cell = game_->getPositionAt(3, 4, "game");
    EXPECT_FLOAT_EQ(cell.x, 3 * tw);
    // Heights count up from the bottom of the upper map, so row 4 of its 150 rows has 145 rows
    // below it. This is the unscaled corner of the tile; getPosForXY below gives the scaled
    // centre.
    EXPECT_FLOAT_EQ(cell.y, (150 - 4 - 1) * th);

    const float s = 0.75F;  // 0.75 x 800 / 800
    struct Case {
        int x;
        int y;
        float px;
        float py;
    };
    // Height 0 is the seam between the maps: the centre of row 149 is half a scaled tile above it,
    // that of row 150 half a tile below.
    for (const Case c : {Case{0, 149, tw * s / 2, th * s / 2},
                         Case{34, 4, tw * s * 34 + tw * s / 2, th * s * 145 + th * s / 2},
                         Case{0, 150, tw * s / 2, -th * s / 2}}) {
        const stage::Vec2 p = game_->getPosForXY(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.px) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.py) << c.x << "," << c.y;
    }
}

TEST_F(GameMapTest, DiggingThroughTheSceneReshapesTheColumnInTheGrid)
{
    // A column of earth deep in the mine, away from anything generated around it.
    for (int y = 198; y <= 204; ++y)
        game_->setGID(2, 50, y, "game");
    game_->setGid(50, 200, 0, "game", true);
    EXPECT_EQ(game_->getGID(50, 200, "game"), tile::kTunnelClosed);
    // Digging the tile under an existing tunnel changes both: the new one opens upwards and the
    // old one, closed until now, opens downwards.
    game_->setGid(50, 201, 0, "game", true);
    EXPECT_EQ(game_->getGID(50, 201, "game"), tile::kTunnelOpenAbove);
    EXPECT_EQ(game_->getGID(50, 200, "game"), tile::kTunnelOpenBelow);
    // Only gid 0 on "game" digs.
    game_->setGid(50, 202, 3, "game", true);
    game_->setGid(50, 203, 0, "fog", true);
    EXPECT_EQ(game_->getGID(50, 202, "game"), 2);
    EXPECT_EQ(game_->getGID(50, 203, "game"), 2);
    EXPECT_TRUE(game_->rockFalls().empty());
}

TEST_F(GameMapTest, AnUnderminedRockIsQueuedAndOnlyAnAnnouncedOneSoundsTheAlarmAndStartsTheRockTimers)
{
    struct Case {
        bool announce;
        int alarms;
        bool timers;
    };
    for (const Case c : {Case{false, 0, false}, Case{true, 1, true}}) {
        // Both cases use the same game and column, so the rock and timers of one must be gone
        // before the next; otherwise two rocks would be queued.
        game_->rockFalls().clear();
        game_->unschedule(timer::kShakeMine);
        game_->unschedule(timer::kRockGravity);
        const int alarmsBefore = effectsPlayed("sound/alarm.wav");
        // Earth above the rock makes it the only one that can be queued, and digging out 221 takes
        // away its support.
        game_->setGID(2, 60, 219, "game");
        game_->setGID(tile::kRock, 60, 220, "game");
        game_->setGID(2, 60, 221, "game");
        game_->setGID(2, 60, 222, "game");

        const DigOutcome outcome = game_->setGid(60, 221, 0, "game", c.announce);

        EXPECT_EQ(outcome.rocksQueued, 1) << c.announce;
        ASSERT_EQ(game_->rockFalls().size(), 1U) << c.announce;
        // No frame runs after the dig, so the full delay is still left.
        EXPECT_EQ(game_->rockFalls()[0], (RockFall{60, 220, kRockFallDelaySeconds}));
        EXPECT_EQ(effectsPlayed("sound/alarm.wav") - alarmsBefore, c.alarms) << c.announce;
        EXPECT_EQ(game_->isScheduled(timer::kShakeMine), c.timers) << c.announce;
        EXPECT_EQ(game_->isScheduled(timer::kRockGravity), c.timers) << c.announce;
    }
}

TEST_F(GameMapTest, TheAlarmStaysSilentAtAnEffectsVolumeOfZero)
{
    profile().record().effectsVolume = 0;
    game_->setGID(tile::kRock, 60, 220, "game");
    game_->setGID(2, 60, 221, "game");
    game_->setGid(60, 221, 0, "game", true);
    EXPECT_EQ(game_->rockFalls().size(), 1U);
    EXPECT_EQ(effectsPlayed("sound/alarm.wav"), 0);
    // Only the sound depends on the volume: the rock is still queued and its timer still starts.
    EXPECT_TRUE(game_->isScheduled(timer::kRockGravity));
}

TEST_F(GameMapTest, EveryWriteThroughTheSceneReachesTheDrawnLayerOfTheRightMap)
{
    stage::TileMap* upper = game_->mapUpper();
    stage::TileMap* lower = game_->mapLower();
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->getParent(), game_->mapContainer());
    EXPECT_EQ(upper->getZOrder(), kDepthMaps);
    // The lower map hangs 150 rows below the upper one, 126 units a row: 150 * 126 = 18900.
    EXPECT_FLOAT_EQ(lower->getPosition().y, -18900);
    EXPECT_EQ(upper->getLayer("game")->getTextureFilter(), stage::TextureFilter::Linear);

    // The set-up's decorations and generation are already drawn.
    EXPECT_EQ(upper->getLayer("front")->getTileGIDAt(31, 4), 16);
    // Samples a row near the top, both rows at the seam and the last row of the mine.
    for (int y : {4, 149, 150, 299}) {
        const bool low = y >= 150;
        const auto* drawn = (low ? lower : upper)->getLayer("game");
        EXPECT_EQ(drawn->getTileGIDAt(50, low ? y - 150 : y), game_->getGID(50, y, "game")) << y;
    }

    game_->setGID(9, 12, 149, "game");
    game_->setGID(0, 12, 150, "fog");
    EXPECT_EQ(upper->getLayer("game")->getTileGIDAt(12, 149), 9);
    EXPECT_EQ(lower->getLayer("fog")->getTileGIDAt(12, 0), 0);

    for (int y = 228; y <= 232; ++y)
        game_->setGID(2, 70, y, "game");
    game_->setGid(70, 230, 0, "game", false);
    EXPECT_EQ(game_->getGID(70, 230, "game"), tile::kTunnelClosed);
    // Row 230 is row 80 of the lower map. The drawn tile is the tunnel shape the dig chose, not
    // the 0 passed in.
    EXPECT_EQ(lower->getLayer("game")->getTileGIDAt(70, 80), tile::kTunnelClosed);
    ASSERT_NE(game_->getTileAt(70, 230, "game"), nullptr);
    EXPECT_EQ(game_->getTileAt(70, 230, "nope"), nullptr);
}
