// Tile maps drawn by the software back end: colours at the right pixels, no seams when scaled,
// and only the cells on screen queued.
#include "stage/render/RenderContext.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/tilemap/TileMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace stage {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

std::string dataPath(const std::string& name)
{
    const char* dir = std::getenv("DELVIX_TEST_DATA");
    return std::string(dir ? dir : "tests/data") + "/tilemap/" + name;
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kColors[] = {kBlack, kRed, kGreen, kBlue, kWhite};  // by ground gid

/// The fixture map (4 x 3 cells of 10 points) under a root node, drawn onto 48 x 32 pixels
/// showing 48 x 32 points.
class TileMapFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(renderer_.isValid());
        map_ = TileMap::create(dataPath("mine.tmx"));
        ASSERT_TRUE(map_);
        ground_ = map_->getLayer("ground");
        overlay_ = map_->getLayer("overlay");
        root_->addChild(map_);
    }
    void draw()
    {
        renderer_.beginFrame(kBlack);
        ctx_.batch().resetCounters();
        root_->visit(ctx_, AffineTransform::identity(), 255);
        queued_ = ctx_.batch().quadCount();
        ctx_.flush();
        renderer_.endFrame();
    }
    /// The pixel under the point (x, y), y up.
    Color4B at(float x, float y) { return renderer_.pixelAt(static_cast<int>(x), kHeight - 1 - static_cast<int>(y)); }
    /// The pixel at the centre of cell (c, r) of the unscaled map at the origin.
    Color4B cell(int c, int r) { return at(static_cast<float>(c * 10 + 5), static_cast<float>((2 - r) * 10 + 5)); }

    SoftwareRenderer renderer_{kWidth, kHeight};
    RenderContext ctx_{&renderer_, {kWidth, kHeight}};
    RefPtr<Node> root_ = Node::create();
    RefPtr<TileMap> map_;
    TileMapLayer* ground_ = nullptr;
    TileMapLayer* overlay_ = nullptr;
    std::size_t queued_ = 0;
};

void expectColor(Color4B actual, Color4B expected, int tolerance = 2)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(TileMapFrame, EachCellShowsItsTileWithRowsCountedFromTheTop)
{
    draw();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            const int gid = ground_->getTileGIDAt(c, r);
            if (c == 3 && r == 0) expectColor(cell(c, r), kYellow);  // the opaque overlay tile
            else if (c == 0 && r == 2) expectColor(cell(c, r), {128, 0, 255, 255}, 3);  // half magenta over blue
            else expectColor(cell(c, r), kColors[gid]);
        }
    expectColor(at(41, 5), kBlack);  // right of the map
    expectColor(at(5, 31), kBlack);  // above it
    // The hidden layer (all red at half opacity) draws nothing.
    EXPECT_EQ(queued_, 12u + 2u);
}

TEST_F(TileMapFrame, EveryPixelOfATileIsItsOwn)
{
    draw();
    // Cell (1, 1) is gid 3, blue, with green at its left and white at its right.
    for (int x = 10; x < 20; ++x)
        for (int y = 10; y < 20; ++y) expectColor(at(static_cast<float>(x), static_cast<float>(y)), kBlue);
    expectColor(at(9, 15), kGreen);
    expectColor(at(20, 15), kWhite);
}

TEST_F(TileMapFrame, AWrittenGidShowsInTheNextFrame)
{
    ground_->setTileGID(1, 1, 1);
    ground_->setTileGID(0, 2, 2);
    overlay_->setTileGID(0, 3, 0);
    ground_->setTileGID(7, 0, 0);  // no tileset holds it: drawn empty
    draw();
    expectColor(cell(1, 1), kRed);
    expectColor(cell(2, 2), kBlack);
    expectColor(cell(3, 0), kColors[4]);
    expectColor(cell(0, 0), kBlack);
}

TEST_F(TileMapFrame, NoSeamsOpenAtThreeQuartersScale)
{
    // Cells of 7.5 pixels: every other edge falls between pixels.
    map_->setScale(0.75f);
    map_->setPosition(0.25f, 0.25f);
    overlay_->setVisible(false);
    draw();
    for (int x = 1; x < 30; ++x)
        for (int y = 1; y < 22; ++y) {
            const Color4B p = at(static_cast<float>(x), static_cast<float>(y));
            EXPECT_FALSE(p.r == 0 && p.g == 0 && p.b == 0) << "gap at " << x << "," << y;
        }
    // Cell centres, scaled.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            expectColor(at(0.25f + (static_cast<float>(c) + 0.5f) * 7.5f, 0.25f + (2.5f - static_cast<float>(r)) * 7.5f),
                        kColors[ground_->getTileGIDAt(c, r)]);
        }
    expectColor(at(31, 10), kBlack);
    expectColor(at(10, 23), kBlack);
}

TEST_F(TileMapFrame, UnderAParentScaleSmoothFilteringKeepsEachCellsColour)
{
    auto container = Node::create();
    map_->removeFromParent();
    container->addChild(map_);
    container->setScale(0.75f);
    root_->addChild(container);
    ground_->setTextureFilter(TextureFilter::Linear);
    overlay_->setVisible(false);
    ground_->setTileGID(1, 1, 1);
    draw();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            expectColor(at((static_cast<float>(c) + 0.5f) * 7.5f, (2.5f - static_cast<float>(r)) * 7.5f),
                        kColors[ground_->getTileGIDAt(c, r)]);
        }
    expectColor(at(31, 10), kBlack);
}

TEST_F(TileMapFrame, OnlyTheCellsOnScreenAreQueued)
{
    struct Case {
        Vec2 position;
        std::size_t quads;
    };
    // Ground quads of the visible cells plus the overlay's gid 10 at (3, 0) when it is on screen.
    const Case cases[] = {
        {{0, 0}, 12 + 2},
        {{-15, -12}, 6 + 1},   // columns 1..3, rows 0..1
        {{-35, 0}, 3 + 1},     // the last column only
        {{40, 0}, 3 + 1},      // the first column only (rows 0..2); overlay (0, 2) is gid 11
        {{48, 0}, 0},          // just off the right edge
        {{0, -30}, 0},         // just below the screen
        {{-1000, 5000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.y));
        map_->setPosition(c.position);
        draw();
        EXPECT_EQ(queued_, c.quads);
    }
}

TEST_F(TileMapFrame, ATileSpriteReplacesItsCellAndCanMoveAndFade)
{
    Sprite* sprite = ground_->getTileAt(1, 1);  // blue
    ASSERT_NE(sprite, nullptr);
    draw();
    expectColor(cell(1, 1), kBlue);
    EXPECT_EQ(queued_, 14u);  // the sprite's quad instead of the cell's
    sprite->setPosition(40, 20);
    draw();
    expectColor(cell(1, 1), kBlack);
    expectColor(at(45, 25), kBlue);
    ground_->setTileGID(4, 1, 1);
    sprite->setOpacity(0);
    draw();
    expectColor(at(45, 25), kBlack);
    sprite->setOpacity(255);
    draw();
    expectColor(at(45, 25), kWhite);
    // Taken out of the layer, the cell is drawn from the grid again.
    sprite->removeFromParent();
    draw();
    expectColor(cell(1, 1), kWhite);
    expectColor(at(45, 25), kBlack);
}

/// Tiles twice as tall as their cells stand on the cell's bottom edge and reach into the row
/// above, as Tiled draws them.
class TallTileFrame : public ::testing::Test {
protected:
    void draw()
    {
        renderer_.beginFrame(kBlack);
        ctx_.batch().resetCounters();
        map_->visit(ctx_, AffineTransform::identity(), 255);
        queued_ = ctx_.batch().quadCount();
        ctx_.flush();
        renderer_.endFrame();
    }
    Color4B at(int x, int y) { return renderer_.pixelAt(x, kHeight - 1 - y); }

    SoftwareRenderer renderer_{kWidth, kHeight};
    RenderContext ctx_{&renderer_, {kWidth, kHeight}};
    RefPtr<TileMap> map_ = TileMap::create(dataPath("tall.tmx"));
    std::size_t queued_ = 0;
};

TEST_F(TallTileFrame, ATallTileCoversTheCellAboveIt)
{
    ASSERT_TRUE(map_);
    draw();
    expectColor(at(5, 5), kRed);    // its own cell (0, 1)
    expectColor(at(5, 15), kRed);   // the empty cell (0, 0) above it
    expectColor(at(15, 15), kGreen);
    expectColor(at(5, 21), kBlack);
}

TEST_F(TallTileFrame, ATallTileWhoseCellIsBelowTheScreenStillShowsItsTop)
{
    ASSERT_TRUE(map_);
    map_->setPosition(0, -10);  // the bottom row's cells lie just under the screen
    draw();
    EXPECT_EQ(queued_, 2u);
    expectColor(at(5, 5), kRed);
    expectColor(at(15, 5), kGreen);
}

} // namespace
} // namespace stage
