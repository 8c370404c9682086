// Loading TMX maps into nodes, refusing broken ones, and reading and writing cells.
#include "stage/base/Log.h"
#include "stage/tilemap/TileMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace stage {
namespace {

// Loads small TMX maps from the test data directory and checks their layers, cells, tile sprites,
// tilesets and error messages. Most tests get mine.tmx through loadFixture and assert that it
// loaded before they use a layer. That map has 4 x 3 cells of 10 points in the layers ground,
// overlay and hidden; rows count from the top, while positions count upwards from the bottom. The
// directory comes from DELVIX_TEST_DATA or else is tests/data under the working directory, so
// without the variable the tests must start in the right place.
std::string dataPath(const std::string& name)
{
    const char* dir = std::getenv("DELVIX_TEST_DATA");
    return std::string(dir ? dir : "tests/data") + "/tilemap/" + name;
}

/// Collects log lines while alive.
class LogCapture {
public:
    // The sink holds this object's address, so a capture must stay where it was made. Make it just
    // before the calls to be watched, after any loading whose lines do not matter.
    LogCapture() { setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    // This runs before lines is destroyed, so the sink never outlives the vector it writes to. It
    // clears the sink and does not bring back an earlier one, so captures do not nest.
    ~LogCapture() { setLogSink({}); }
    std::vector<std::string> lines;
};

// EXPECT only records the failure, since ASSERT cannot be used in a function that returns a value.
// The result may therefore be null, and each caller asserts it again.
RefPtr<TileMap> loadFixture()
{
    auto map = TileMap::create(dataPath("mine.tmx"));
    EXPECT_TRUE(map) << "mine.tmx did not load";
    return map;
}

TEST(TileMap, LoadsLayersInFileOrderWithTheMapsSizes)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(10, 10));
    EXPECT_EQ(map->getContentSize(), Size(40, 30));
    EXPECT_EQ(map->getLayerNames(), (std::vector<std::string>{"ground", "overlay", "hidden"}));
    ASSERT_EQ(map->getChildren().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The cast is unchecked and relies on a freshly loaded map having only layers as children.
        const auto* layer = static_cast<const TileMapLayer*>(map->getChildren()[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(layer->getLayerName(), map->getLayerNames()[static_cast<std::size_t>(i)]);
        // The z order is the layer's place in the file, so later layers are drawn over earlier
        // ones.
        EXPECT_EQ(layer->getZOrder(), i);
        EXPECT_EQ(layer->getContentSize(), Size(40, 30));
    }
    ASSERT_EQ(map->getTileSets().size(), 2u);
    // The first tileset holds gids 1 to 4, so 5 to 9 belong to no tileset. Later tests use that
    // gap.
    EXPECT_EQ(map->getTileSets()[1]->data().firstGid, 10u);
}

TEST(TileMap, ReadsCsvAndCompressedLayersAndMasksFlipBits)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    TileMapLayer* ground = map->getLayer("ground");
    TileMapLayer* overlay = map->getLayer("overlay");
    ASSERT_TRUE(ground && overlay);
    // Indexed [y][x] with the top row first. Each gid is (x + y) % 4 + 1, so neighbouring cells
    // differ and swapped or shifted reads show up.
    const int expected[3][4] = {{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(ground->getTileGIDAt(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(overlay->getTileGIDAt(3, 0), 10);  // stored with the horizontal flip bit
    EXPECT_EQ(overlay->getTileGIDAt(0, 2), 11);
    EXPECT_EQ(overlay->getTileGIDAt(1, 1), 0);
}

TEST(TileMap, TakesLayerVisibilityAndOpacityFromTheFile)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->getLayer("ground")->isVisible());
    EXPECT_EQ(map->getLayer("ground")->getOpacity(), 255);
    EXPECT_FALSE(map->getLayer("hidden")->isVisible());
    EXPECT_EQ(map->getLayer("hidden")->getOpacity(), 128);
}

TEST(TileMap, AMissingLayerIsNull)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getLayer("fog"), nullptr);
    EXPECT_EQ(map->getLayer(""), nullptr);
}

TEST(TileMap, RefusesBrokenMapsWithAMessageNamingTheFile)
{
    struct Case {
        const char* file;
        // Where this equals the file name, as for malformed.tmx, the second search adds nothing to
        // the first.
        const char* alsoNamed;  // a further word the message must hold
    };
    const Case cases[] = {
        {"no_such_map.tmx", "not found"},
        {"malformed.tmx", "malformed.tmx"},
        {"bad_size.tmx", "ground"},
        {"missing_picture.tmx", "nowhere.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Uses load on a fresh map because create gives back only null, while load hands over the
        // message.
        TileMap map;
        std::string error;
        EXPECT_FALSE(map.load(dataPath(c.file), &error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.alsoNamed), std::string::npos) << error;
        // A refused map must not be left with some of its layers attached.
        EXPECT_TRUE(map.getChildren().empty());
    }
}

TEST(TileMap, CreateLogsTheFailureAndReturnsNull)
{
    LogCapture log;
    EXPECT_FALSE(TileMap::create(dataPath("missing_picture.tmx")));
    // Exactly one line: the failure is reported once, not again at each level it passes through.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing_picture.tmx"), std::string::npos) << log.lines[0];
}

TEST(TileMap, AFailedReloadLeavesTheLoadedMapAsItWas)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    std::string error;
    // load must finish checking the new file before it touches the layers, cells or file name it
    // already has.
    EXPECT_FALSE(map->load(dataPath("bad_size.tmx"), &error));
    EXPECT_EQ(map->getLayerNames().size(), 3u);
    EXPECT_EQ(map->getChildren().size(), 3u);
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt(3, 2), 2);
    EXPECT_EQ(map->getFileName(), dataPath("mine.tmx"));
}

TEST(TileMapLayer, CellsOutsideTheLayerReadAsMinusOneAndIgnoreWrites)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    TileMapLayer* ground = map->getLayer("ground");
    // x and y must be checked separately, before they are joined into an index. (4, 0) would give
    // 0 * 4 + 4 = 4, which is cell (0, 1). For the last pair, -(1 << 30) * 4 + 1 wraps to 1 in 32
    // bits and would land on cell (1, 0).
    const int outside[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {-1, -1}, {1 << 30, 1}, {1, -(1 << 30)}};
    for (const auto& cell : outside) {
        SCOPED_TRACE(std::to_string(cell[0]) + "," + std::to_string(cell[1]));
        // The gid comes first, then x and y.
        ground->setTileGID(2, cell[0], cell[1]);
        // -1 means no such cell, while 0 means a cell that is empty.
        EXPECT_EQ(ground->getTileGIDAt(cell[0], cell[1]), -1);
        EXPECT_EQ(ground->getTileAt(cell[0], cell[1]), nullptr);
    }
    for (int y = 0; y < 3; ++y)  // no stray write landed inside
        for (int x = 0; x < 4; ++x) EXPECT_NE(ground->getTileGIDAt(x, y), 0);
}

TEST(TileMapLayer, WritesGidsWithTheFlipBitsDropped)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    TileMapLayer* ground = map->getLayer("ground");
    ground->setTileGID(4, 0, 0);
    ground->setTileGID(0, 3, 2);
    // 0x80000000 is the horizontal flip, 0x20000000 the diagonal one, and 3 is left once they are
    // masked off. As an int the value is negative, so a negative gid must not be refused before
    // masking.
    ground->setTileGID(static_cast<int>(0xA0000003u), 1, 1);  // flipped diagonally and horizontally
    EXPECT_EQ(ground->getTileGIDAt(0, 0), 4);
    EXPECT_EQ(ground->getTileGIDAt(3, 2), 0);
    EXPECT_EQ(ground->getTileGIDAt(1, 1), 3);
    EXPECT_EQ(ground->getTileGIDAt(1, 0), 2);  // neighbours untouched
    EXPECT_EQ(map->getLayer("overlay")->getTileGIDAt(0, 0), 0);
}

TEST(TileMapLayer, AGidNoTilesetHoldsIsKeptAndLoggedOnce)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    TileMapLayer* ground = map->getLayer("ground");
    // Started after loading, so only lines caused by the writes are counted.
    LogCapture log;
    ground->setTileGID(7, 0, 0);  // between the two tilesets
    ground->setTileGID(99, 1, 0);
    EXPECT_EQ(ground->getTileGIDAt(0, 0), 7);
    EXPECT_EQ(ground->getTileGIDAt(1, 0), 99);
    EXPECT_EQ(ground->getTileAt(0, 0), nullptr);
    // Two different unknown gids in one layer still give a single line, which names the layer.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("ground"), std::string::npos) << log.lines[0];
}

TEST(TileMapLayer, PositionsCountRowsFromTheTop)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    const TileMapLayer* ground = map->getLayer("ground");
    // y is (3 - 1 - row) * 10: row 2 gives 0, row 0 gives 20 and row 3 gives -10. Rows outside the
    // map are worked out the same way, not clamped.
    EXPECT_EQ(ground->getPositionAt(0, 2), Vec2(0, 0));    // bottom row
    EXPECT_EQ(ground->getPositionAt(0, 0), Vec2(0, 20));   // top row
    EXPECT_EQ(ground->getPositionAt(3, 1), Vec2(30, 10));
    EXPECT_EQ(ground->getPositionAt(2, 3), Vec2(20, -10));  // below the map, as the next map's row 0
}

TEST(TileMapLayer, ATileSpriteStandsAtItsCellAndFollowsItsGid)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    TileMapLayer* ground = map->getLayer("ground");
    Sprite* sprite = ground->getTileAt(2, 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ground->getTileAt(2, 0), sprite);  // the same sprite on every request
    // The layer holds the sprite as a child, and the caller gets a plain pointer that is good only
    // while it stays there.
    EXPECT_EQ(sprite->getParent(), ground);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(sprite->getPosition(), Vec2(20, 20));
    // gid 3 is the third tile of a picture two tiles wide, so column 0, row 1. Texture rows count
    // downwards, unlike positions.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 10, 10, 10));  // gid 3: second row, first column
    ground->setTileGID(2, 2, 0);
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 10, 10));
    // Emptying the cell removes its sprite from the layer, so the old pointer must not be used
    // after this line.
    ground->setTileGID(0, 2, 0);
    EXPECT_TRUE(ground->getChildren().empty());
    EXPECT_EQ(ground->getTileAt(2, 0), nullptr);
    EXPECT_EQ(ground->getTileAt(0, 0)->getTextureRect(), Rect(0, 0, 10, 10));
}

TEST(TileMapLayer, ATileSpriteFromTheSecondTilesetShowsItsPicture)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    Sprite* sprite = map->getLayer("overlay")->getTileAt(0, 2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->getName(), map->getTileSets()[1]->data().imagePath);
    // gid 11 less the tileset's first gid 10 is tile 1, the second in its row.
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 10, 10));
    EXPECT_EQ(map->getLayer("overlay")->getTileAt(1, 1), nullptr);  // empty cell
}

TEST(TileSet, KnowsWhichTilesAreFullyOpaque)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    const TileSet& colors = *map->getTileSets()[0];
    const TileSet& glass = *map->getTileSets()[1];
    // These calls take the map-wide gid, not an index within the tileset.
    for (std::uint32_t gid = 1; gid <= 4; ++gid) EXPECT_TRUE(colors.isOpaque(gid)) << gid;
    EXPECT_TRUE(glass.isOpaque(10));
    EXPECT_FALSE(glass.isOpaque(11));
    EXPECT_FALSE(colors.canDraw(5));
    // 9 is just below this tileset's first gid. In unsigned arithmetic 9 - 10 wraps to a huge
    // number, so the lower bound needs care.
    EXPECT_FALSE(glass.canDraw(9));
}

TEST(TileMapLayer, FilteringOneLayerLeavesTheOthersSharp)
{
    auto map = loadFixture();
    ASSERT_TRUE(map);
    TileMapLayer* ground = map->getLayer("ground");
    TileMapLayer* hidden = map->getLayer("hidden");
    Sprite* sprite = ground->getTileAt(0, 0);
    Sprite* other = hidden->getTileAt(0, 0);
    ASSERT_TRUE(sprite && other);
    EXPECT_EQ(sprite->getTexture()->getFilter(), TextureFilter::Nearest);
    ground->setTextureFilter(TextureFilter::Linear);
    EXPECT_EQ(ground->getTextureFilter(), TextureFilter::Linear);
    // The sprite was made before the change and still follows its layer. The hidden layer's sprite
    // stays Nearest, so the filter must not be set on a texture that both layers use.
    EXPECT_EQ(sprite->getTexture()->getFilter(), TextureFilter::Linear);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(other->getTexture()->getFilter(), TextureFilter::Nearest);
    EXPECT_EQ(hidden->getTextureFilter(), TextureFilter::Nearest);
}

} // namespace
} // namespace stage
