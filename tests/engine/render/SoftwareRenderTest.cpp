// Frames drawn by the software back end and read back pixel by pixel.
#include "stage/render/NullRenderer.h"
#include "stage/render/RenderContext.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/SpriteFrameCache.h"
#include "stage/scene/Texture.h"
#include "stage/scene/TextureCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace stage {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 48;

// The DELVIX_TEST_DATA variable names the data directory; without it the path is relative to the
// working directory, as in "tests/data/render/atlas.png".
std::string dataPath(const std::string& name)
{
    const char* dir = std::getenv("DELVIX_TEST_DATA");
    return std::string(dir ? dir : "tests/data") + "/render/" + name;
}

// Builds a w x h texture of one colour, four bytes per pixel in r, g, b, a order. The alpha of c
// decides whether sprites using it can be drawn opaque.
RefPtr<Texture> solid(int w, int h, Color4B c)
{
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    auto t = Texture::createFromPixels(w, h, px.data(), "solid");
    t->setFilter(TextureFilter::Nearest);
    return t;
}

/// A software frame of 80 x 48 pixels showing 80 x 48 points.
class SoftwareFrame : public ::testing::Test {
protected:
    // Draws one whole frame over opaque black, which is why the tests expect kBlack wherever no
    // sprite lies. Visiting the tree only queues quads in the context, so flush() has to come
    // before endFrame() for the last run to reach the surface.
    void draw(Node& root)
    {
        renderer_.beginFrame({0, 0, 0, 255});
        root.visit(ctx_, AffineTransform::identity(), 255);
        ctx_.flush();
        renderer_.endFrame();
    }
    /// The pixel under the point (x, y), y up.
    Color4B at(float x, float y) { return renderer_.pixelAt(static_cast<int>(x), kHeight - 1 - static_cast<int>(y)); }

    SoftwareRenderer renderer_{kWidth, kHeight};
    // Holds a pointer to renderer_, so it is declared after it and destroyed before it. Points and
    // pixels are the same size here, which lets at() use point coordinates directly: the point
    // (20, 10) is read from row 48 - 1 - 10 = 37.
    RenderContext ctx_{&renderer_, {kWidth, kHeight}};
    RefPtr<Node> root_ = Node::create();
};

// Compares red, green and blue but not alpha. The tolerance leaves room for rounding in blending
// and tinting.
void expectColor(Color4B actual, Color4B expected, int tolerance = 2)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// The box is closed at its left and bottom edges and open at the others: pixels 15 and 24 across
// are red while 14 and 25 stay black, and likewise 5 and 14 against 4 and 15 going up.
TEST_F(SoftwareFrame, AnOpaqueSpriteCoversExactlyItsBox)
{
    ASSERT_TRUE(renderer_.isValid());
    auto sprite = Sprite::createWithTexture(solid(10, 10, kRed));
    sprite->setPosition(20, 10);  // centre anchor: covers x 15..25, y 5..15
    root_->addChild(sprite);
    draw(*root_);
    EXPECT_EQ(sprite->blendModeFor(255), BlendMode::Opaque);
    expectColor(at(20, 10), kRed);
    expectColor(at(15, 5), kRed);
    expectColor(at(24, 14), kRed);
    expectColor(at(14, 10), kBlack);
    expectColor(at(25, 10), kBlack);
    expectColor(at(20, 4), kBlack);
    expectColor(at(20, 15), kBlack);
}

// Reaches the same half transparency in two ways: through the sprite's opacity over an opaque
// texture, and through the texture's own alpha at full opacity. Either one must select Alpha
// blending. Red over blue then gives 255 * 128 / 255 = 128 red and 255 * 127 / 255 = 127 blue.
TEST_F(SoftwareFrame, AHalfTransparentSpriteBlendsWithWhatIsBelow)
{
    root_->addChild(LayerColor::create(kBlue, kWidth, kHeight), -1);
    auto faded = Sprite::createWithTexture(solid(10, 10, kRed));
    faded->setPosition(20, 20);
    faded->setOpacity(128);
    root_->addChild(faded);
    auto seeThrough = Sprite::createWithTexture(solid(10, 10, {255, 0, 0, 128}));
    seeThrough->setPosition(50, 20);
    root_->addChild(seeThrough);
    draw(*root_);
    EXPECT_EQ(faded->blendModeFor(128), BlendMode::Alpha);
    EXPECT_EQ(seeThrough->blendModeFor(255), BlendMode::Alpha);
    expectColor(at(20, 20), {128, 0, 127, 255}, 3);
    expectColor(at(50, 20), {128, 0, 127, 255}, 3);
    expectColor(at(5, 5), kBlue);
}

TEST_F(SoftwareFrame, AMirroredSpriteSwapsItsSidesInsideTheSameBox)
{
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
    auto texture = Texture::createFromPixels(2, 1, px, "halves");
    texture->setFilter(TextureFilter::Nearest);
    auto plain = Sprite::createWithTexture(texture);
    // Two pixels by one become 20 x 10 points, so the plain sprite covers x 10..30 with red up to
    // 20, and the mirrored one covers 50..70 with blue up to 60.
    plain->setScale(10);
    plain->setPosition(20, 20);
    auto mirrored = Sprite::createWithTexture(texture);
    mirrored->setScale(10);
    mirrored->setPosition(60, 20);
    mirrored->setFlippedX(true);
    root_->addChild(plain);
    root_->addChild(mirrored);
    draw(*root_);
    // The sprites stand 40 points apart, so shifting the plain box by 40 must give the mirrored
    // box exactly; flipping changes the picture and not the geometry.
    Rect shifted = plain->getBoundingBox();
    shifted.origin.x += 40;
    EXPECT_EQ(mirrored->getBoundingBox(), shifted);
    expectColor(at(15, 20), kRed);
    expectColor(at(25, 20), kBlue);
    expectColor(at(55, 20), kBlue);
    expectColor(at(65, 20), kRed);
    expectColor(at(49, 20), kBlack);
    expectColor(at(70, 20), kBlack);
}

// Each channel is multiplied by the tint and divided by 255. White therefore takes on the tint
// itself, while grey 200 under (255, 0, 128) becomes 200, 0 and 200 * 128 / 255 = 100.
TEST_F(SoftwareFrame, ATintMultipliesThePicturesColours)
{
    auto sprite = Sprite::createWithTexture(solid(10, 10, {255, 255, 255, 255}));
    sprite->setPosition(20, 20);
    sprite->setColor({0, 255, 0});
    auto half = Sprite::createWithTexture(solid(10, 10, {200, 200, 200, 255}));
    half->setPosition(50, 20);
    half->setColor({255, 0, 128});
    root_->addChild(sprite);
    root_->addChild(half);
    draw(*root_);
    expectColor(at(20, 20), kGreen);
    expectColor(at(50, 20), {200, 0, 100, 255}, 3);
}

TEST_F(SoftwareFrame, ChildrenDrawOverTheirParentInZOrder)
{
    auto back = Sprite::createWithTexture(solid(20, 20, kRed));
    back->setPosition(30, 20);
    auto front = Sprite::createWithTexture(solid(10, 10, kGreen));
    front->setPosition(30, 20);
    auto behind = Sprite::createWithTexture(solid(10, 10, kBlue));
    behind->setPosition(30, 20);
    // The sprites are added in the reverse of their z-order, so the order of adding alone would
    // leave blue on top.
    root_->addChild(front, 2);
    root_->addChild(back, 1);
    root_->addChild(behind, 0);
    draw(*root_);
    expectColor(at(30, 20), kGreen);
    // x 22 is inside the 20-wide red sprite (20..40) but outside the 10-wide green and blue ones
    // (25..35).
    expectColor(at(22, 20), kRed);
}

TEST_F(SoftwareFrame, TheScreenshotIsAPngOfTheWholeSurface)
{
    auto sprite = Sprite::createWithTexture(solid(10, 10, kRed));
    // With the anchor at its corner and the default position, the sprite covers points 0..10 both
    // ways and so fills the bottom-left corner of the picture.
    sprite->setAnchorPoint({0, 0});
    root_->addChild(sprite);
    draw(*root_);
    const auto path = (std::filesystem::temp_directory_path() / "stage_render_shot.png").string();
    std::string error;
    ASSERT_TRUE(renderer_.saveFrame(path, &error)) << error;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, kWidth);
    EXPECT_EQ(shot->h, kHeight);
    // The loaded PNG may have another pixel layout. RGBA32 fixes the byte order to r, g, b, a on
    // every platform, and rows are stepped by pitch because they may be padded.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // Bottom-left point (0, 0) is the last row of the picture.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + (kHeight - 1) * rgba->pitch;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    std::filesystem::remove(path);
}

TEST_F(SoftwareFrame, ASpriteOfTheWorldTwiceTheSurfaceIsDrawnAtHalfSize)
{
    // A world of 160 x 96 points on an 80 x 48 surface halves each length. draw() can't be used
    // because it visits through ctx_, which maps points to pixels one to one. The coordinates
    // given to at() below are therefore pixels, not points.
    RenderContext half(&renderer_, {kWidth * 2, kHeight * 2});
    auto sprite = Sprite::createWithTexture(solid(20, 20, kRed));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(40, 20);  // pixels 20..30 across, 10..20 up
    root_->addChild(sprite);
    renderer_.beginFrame(kBlack);
    root_->visit(half, AffineTransform::identity(), 255);
    half.flush();
    expectColor(at(25, 15), kRed);
    expectColor(at(31, 15), kBlack);
    expectColor(at(25, 21), kBlack);
}

// Loads the test atlas for each test. The frame and texture caches are shared by the whole
// program, so both are emptied again in TearDown(), which gtest runs even when the assertion in
// SetUp() fails.
class AtlasFrames : public SoftwareFrame {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(dataPath("atlas.plist"), &error)) << error;
        // Loading the atlas has put its page in the texture cache under the page's own path.
        // Nearest filtering keeps the enlarged frames from mixing with neighbouring pixels of the
        // page.
        TextureCache::instance().getTextureForKey(dataPath("atlas.png"))->setFilter(TextureFilter::Nearest);
    }
    void TearDown() override
    {
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
    }
};

TEST_F(AtlasFrames, AFrameIsCutFromItsPage)
{
    auto red = Sprite::createWithSpriteFrameName("red.png");
    EXPECT_EQ(red->getContentSize(), Size(4, 4));
    // 4 x 4 pixels become 20 x 20 points around (20, 20), so the frame covers 10..30: x 11 is just
    // inside and x 9 just outside.
    red->setScale(5);
    red->setPosition(20, 20);
    root_->addChild(red);
    draw(*root_);
    expectColor(at(20, 20), kRed);
    expectColor(at(11, 20), kRed);
    expectColor(at(9, 20), kBlack);  // the transparent rest of the page is not drawn
}

// The content size must be that of the upright picture, 12 x 4, however it is stored on the page.
// Scaled by 5 from (5, 10) it covers x 5..65 and y 10..30, with red up to 25, green up to 45 and
// blue up to 65; the points read are the middles of the thirds.
TEST_F(AtlasFrames, ARotatedFrameIsDrawnUpright)
{
    auto stripe = Sprite::createWithSpriteFrameName("stripe.png");
    EXPECT_EQ(stripe->getContentSize(), Size(12, 4));
    stripe->setScale(5);
    stripe->setAnchorPoint({0, 0});
    stripe->setPosition(5, 10);  // 60 x 20 points: thirds of 20
    root_->addChild(stripe);
    draw(*root_);
    expectColor(at(15, 20), kRed);
    expectColor(at(35, 20), kGreen);
    expectColor(at(55, 20), kBlue);
    expectColor(at(66, 20), kBlack);
    expectColor(at(35, 31), kBlack);
}

// The untrimmed 8 x 8 box scales to 32 x 32, with the picture at x 16..32, y 0..16. Mirroring must
// flip the trim offset too: in the box 40..72 the picture moves to the left half, 40..56, so (48,
// 8) is green and (64, 8) is empty.
TEST_F(AtlasFrames, ATrimmedFrameKeepsItsUntrimmedBoxAndItsOffset)
{
    auto trim = Sprite::createWithSpriteFrameName("trim.png");
    EXPECT_EQ(trim->getContentSize(), Size(8, 8));
    trim->setScale(4);
    trim->setAnchorPoint({0, 0});
    trim->setPosition(0, 0);  // 32 x 32; the picture fills the bottom-right quarter
    auto mirrored = Sprite::createWithSpriteFrameName("trim.png");
    mirrored->setScale(4);
    mirrored->setAnchorPoint({0, 0});
    mirrored->setPosition(40, 0);
    mirrored->setFlippedX(true);
    root_->addChild(trim);
    root_->addChild(mirrored);
    draw(*root_);
    expectColor(at(24, 8), kGreen);
    expectColor(at(8, 8), kBlack);
    expectColor(at(24, 24), kBlack);
    expectColor(at(48, 8), kGreen);
    expectColor(at(64, 8), kBlack);
}

TEST(TextureLoading, APictureIsLoadedOnceWithItsSizeAndTransparency)
{
    auto& cache = TextureCache::instance();
    // The cache is shared with the other tests, so it is emptied first to make the counts below
    // exact.
    cache.removeAllTextures();
    auto sprite = Sprite::create(dataPath("atlas.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getTexture()->hasTransparentPixels());
    EXPECT_EQ(cache.addImage(dataPath("atlas.png")).get(), sprite->getTexture());
    EXPECT_EQ(cache.size(), 1u);
    // This drops the last reference held outside the cache, which is what lets
    // removeUnusedTextures() evict the picture.
    sprite.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 0u);
}

// Covers a file that doesn't exist and one that exists but can't be decoded. Both give an empty
// result, an error containing the requested name, and no cache entry. A sprite made from a missing
// picture is still a usable object, with no texture and a size of 0 x 0.
TEST(TextureLoading, AMissingOrUndecodablePictureNamesTheFileAndIsNotCached)
{
    auto& cache = TextureCache::instance();
    cache.removeAllTextures();
    for (const std::string& name : {std::string("images/no_such_picture.png"), dataPath("not_a_picture.png")}) {
        std::string error;
        EXPECT_FALSE(cache.addImage(name, &error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    EXPECT_EQ(cache.size(), 0u);
    auto empty = Sprite::create("images/no_such_picture.png");
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST(TextureLoading, ABadAtlasNamesItsFileAndLeavesTheFrameCacheAlone)
{
    auto& frames = SpriteFrameCache::instance();
    frames.removeSpriteFrames();
    // This frame was there before the failed loads; it must survive them, and no frame of a
    // failing atlas may join it.
    frames.addSpriteFrame(SpriteFrame::create(solid(2, 2, kRed), {0, 0, 2, 2}), "kept.png");
    const struct {
        std::string file;
        // For an atlas whose page is missing, the message has to name the page, not the plist that
        // refers to it.
        std::string named;  // the file the message must name
    } cases[] = {
        {dataPath("no_such_atlas.plist"), dataPath("no_such_atlas.plist")},
        {dataPath("malformed.plist"), dataPath("malformed.plist")},
        {dataPath("missing_page.plist"), "no_such_page.png"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(frames.addSpriteFramesWithFile(c.file, &error)) << c.file;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames.getSpriteFrameByName("kept.png"));
    frames.removeSpriteFrames();
}

// Consecutive quads share a draw call while texture and blend mode stay the same. Five sprites of
// each texture make two runs, and ten quads of two triangles make 20.
TEST(QuadBatching, SpritesSharingATextureAndBlendGoOutInOneCall)
{
    NullRenderer renderer;
    RenderContext ctx(&renderer, {800, 480});
    auto root = Node::create();
    auto a = solid(4, 4, kRed);
    auto b = solid(4, 4, kBlue);
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::createWithTexture(i < 5 ? a : b);
        s->setPosition(static_cast<float>(10 + i * 10), 10);
        root->addChild(s);
    }
    root->visit(ctx, AffineTransform::identity(), 255);
    ctx.flush();
    EXPECT_EQ(renderer.drawCalls(), 2u);
    EXPECT_EQ(renderer.trianglesDrawn(), 20u);

    // A faded sprite in the middle needs blending, so it breaks the run.
    renderer.resetCounters();
    // Among the first five sprites, the third now needs Alpha while the rest stay Opaque. The runs
    // become 2 opaque, 1 faded, 2 opaque and the 5 of the other texture: four calls.
    root->getChildren()[2]->setOpacity(100);
    root->visit(ctx, AffineTransform::identity(), 255);
    ctx.flush();
    EXPECT_EQ(renderer.drawCalls(), 4u);
}

// The 10 x 10 sprite is visited at three places in an 800 x 480 world. It covers x -25..-15, then
// y 495..505, both fully outside, and last x -9..1, where one point still shows. Only that last
// visit may add a quad.
TEST(QuadBatching, SpritesOffScreenAreNotDrawn)
{
    NullRenderer renderer;
    RenderContext ctx(&renderer, {800, 480});
    auto s = Sprite::createWithTexture(solid(10, 10, kRed));
    s->setPosition(-20, 240);
    s->visit(ctx, AffineTransform::identity(), 255);
    s->setPosition(400, 500);
    s->visit(ctx, AffineTransform::identity(), 255);
    s->setPosition(-4, 240);  // partly on screen
    s->visit(ctx, AffineTransform::identity(), 255);
    ctx.flush();
    EXPECT_EQ(ctx.batch().quadCount(), 1u);
}

} // namespace
} // namespace stage

namespace stage {
namespace {

TEST_F(SoftwareFrame, APictureScaledFarPastTheScreenIsCutToItAndKeepsItsPlace)
{
    // Four quadrants, scaled so that only the meeting point of the four shows on screen.
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    std::vector<std::uint8_t> px;
    for (const Color4B& c : {red, green, blue, white}) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    auto texture = Texture::createFromPixels(2, 2, px.data(), "quadrants");
    texture->setFilter(TextureFilter::Nearest);
    auto sprite = Sprite::createWithTexture(texture);
    // The sprite covers x -460..540 and y -476..524, so the screen shows only the part from 0.46
    // to 0.54 of the picture's width. Each point read lies 20 across and 12 up or down from the
    // centre, in a different quadrant.
    sprite->setScale(500);  // 1000 x 1000 points on an 80 x 48 screen
    sprite->setPosition(40, 24);
    root_->addChild(sprite);
    draw(*root_);

    // The picture's top row (red, green) is above the centre, its bottom row below.
    expectColor(at(20, 36), red);
    expectColor(at(60, 36), green);
    expectColor(at(20, 12), blue);
    expectColor(at(60, 12), white);
}

// The first rectangle lies right of the 100 x 50 viewport and the second below and left of it, so
// neither is counted. The third surrounds the viewport on all sides: it has no corner inside, yet
// must be kept. The quads carry no texture, which the batch accepts.
TEST(QuadBatch, QuadsOutsideTheViewportAreDroppedAndOthersCut)
{
    NullRenderer renderer;
    QuadBatch batch(&renderer);
    batch.setViewport(100, 50);
    const QuadUv uv;
    const auto toPixels = AffineTransform::identity();
    batch.addRect(nullptr, BlendMode::Alpha, toPixels, {200, 0, 10, 10}, uv, {});
    batch.addRect(nullptr, BlendMode::Alpha, toPixels, {-10, -10, 5, 5}, uv, {});
    EXPECT_EQ(batch.quadCount(), 0u);
    batch.addRect(nullptr, BlendMode::Alpha, toPixels, {-100, -100, 1000, 1000}, uv, {});
    EXPECT_EQ(batch.quadCount(), 1u);
    batch.flush();
    EXPECT_EQ(batch.drawCallCount(), 1u);
}

} // namespace
} // namespace stage
