// One headless frame of the mine view, 800 x 480: four tile layers (126-pixel tiles at scale
// 0.75; two opaque, two with transparent pixels and empty cells), 50 sprites and 10 label-sized
// quads, drawn through the stage; beside it a plain SDL loop drawing the same quads with the
// same blend modes through SDL_RenderGeometry. The stage should stay within 1.3x of the loop.
#include "stage/render/NullRenderer.h"
#include "stage/render/RenderContext.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/Texture.h"
#include "stage/stage/Stage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

namespace {

using namespace stage;

constexpr int kScreenW = 800;
constexpr int kScreenH = 480;
constexpr int kTile = 126;
constexpr float kMapScale = 0.75f;
constexpr int kTilesetSide = 8;  // 8 x 8 tiles in a 1008 x 1008 page
constexpr int kColumns = 100;
constexpr int kRows = 150;
constexpr int kSprites = 50;
constexpr int kLabels = 10;
// Where the camera looks: the map container's position.
constexpr float kCameraX = -40 * kTile * kMapScale + 13;
// A tile is 94.5 pixels on screen, so the camera sits at (-3767, -5663). The odd 13 and 7 leave
// cells cut by the edges: column 39 shows only its last 13 pixels and row 59 its top 7.
constexpr float kCameraY = -60 * kTile * kMapScale + 7;

/// Which tile a layer shows at a cell (0: empty).
int tileAt(int layer, int column, int row)
{
    // Empties a fifth of the cells in layers 2 and 3; for example layer 2, column 0, row 1 gives 0
    // + 3 + 2 = 5, so nothing is drawn there.
    if (layer >= 2 && (column * 7 + row * 3 + layer) % 5 == 0) return 0;
    // Stays within 1 to 64, the tiles of one page. Column 2, row 1 of layer 0 gives 62 + 17 = 79,
    // 79 % 64 = 15, so tile 16.
    return 1 + (column * 31 + row * 17 + layer * 5) % (kTilesetSide * kTilesetSide);
}

std::vector<std::uint8_t> pixels(int w, int h, bool transparent, int seed)
{
    // The cast comes first so that the whole product is computed in size_t, not int.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // The colour sums wrap at 256, which gives repeating ramps: x = 100 with seed 0 stores
            // 300 - 256 = 44.
            p[0] = static_cast<std::uint8_t>(x * 3 + seed);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed * 7);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed * 13);
            const int cx = x % kTile - kTile / 2, cy = y % kTile - kTile / 2;
            // A transparent picture gets three kinds of alpha: 255 within 50 pixels of a tile's
            // centre, and outside it 128 on every third diagonal and 0 elsewhere. Blending thus
            // meets solid, half and clear pixels. Sprites and labels are smaller than a tile in at
            // least one direction and show only part of a disc.
            p[3] = !transparent ? 255 : cx * cx + cy * cy < 50 * 50 ? 255 : (x + y) % 3 == 0 ? 128 : 0;
        }
    return px;
}

// The pictures both benchmarks draw, so that they compare the same pixels. TileGrid keeps a bare
// pointer to a tileset, so an Art must outlive the grids made from it.
struct Art {
    std::array<RefPtr<Texture>, 4> tilesets;
    RefPtr<Texture> sprite;
    std::array<RefPtr<Texture>, kLabels> labels;

    Art()
    {
        const int side = kTile * kTilesetSide;
        for (int i = 0; i < 4; ++i) {
            // The split at 2 must agree with the empty cells in tileAt and with the blend modes
            // chosen in plainSdlFrame.
            const auto px = pixels(side, side, i >= 2, i);
            tilesets[i] = Texture::createFromPixels(side, side, px.data(), "tiles");
            tilesets[i]->setFilter(TextureFilter::Nearest);
        }
        const auto spx = pixels(64, 64, true, 9);
        sprite = Texture::createFromPixels(64, 64, spx.data(), "sprite");
        // Labels have a texture each, so they cannot share a draw call the way the sprites can.
        for (int i = 0; i < kLabels; ++i) {
            const auto lpx = pixels(200, 40, true, 20 + i);
            labels[i] = Texture::createFromPixels(200, 40, lpx.data(), "label");
        }
    }
};

// The centre of a sprite. x runs from 40 to 759, so a 64-wide sprite stays inside the 800; sprite
// 8 lands at (96, 34).
Vec2 spritePosition(int i) { return {static_cast<float>(40 + (i * 97) % 720), static_cast<float>(30 + (i * 53) % 420)}; }
// The bottom-left corner of a label: even ones at x = 120, odd ones at 520, each 40 higher than
// the last. Label 9 ends at 440, still on screen.
Vec2 labelPosition(int i) { return {static_cast<float>(120 + (i % 2) * 400), static_cast<float>(40 + i * 40)}; }

/// A tile layer as the map node will draw it: only the cells on screen, one batch per layer.
class TileGrid : public Node {
public:
    TileGrid(const Texture* tileset, int layer) : tileset_(tileset), layer_(layer)
    {
        setContentSize({static_cast<float>(kColumns * kTile), static_cast<float>(kRows * kTile)});
        // Texture corners are worked out once here, so draw only looks them up. Entry 0 stays at
        // its default because draw skips empty cells.
        for (int gid = 1; gid <= kTilesetSide * kTilesetSide; ++gid) {
            const int i = gid - 1;
            // Tiles are numbered row by row from 1: gid 10 has i = 9, column 1 and row 1, so its
            // rectangle starts at (126, 126).
            const Rect r(static_cast<float>(i % kTilesetSide * kTile), static_cast<float>(i / kTilesetSide * kTile),
                         kTile, kTile);
            uvs_[static_cast<std::size_t>(gid)] = QuadUv::fromPixelRect(*tileset_, r);
        }
    }

    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) override
    {
        // Brings the screen back into the grid's own unscaled coordinates, where a cell is kTile
        // wide. With the bench camera this leaves columns 39 to 48 and rows 59 to 65, 70 cells out
        // of 15000.
        const Rect seen = toWorld.inverted().applyToRect(ctx.visibleRect());
        // The bounds are clamped to the grid; if it lies wholly off screen the first passes the
        // last and the loops do nothing.
        const int c0 = std::max(0, static_cast<int>(std::floor(seen.minX() / kTile)));
        const int c1 = std::min(kColumns - 1, static_cast<int>(std::floor(seen.maxX() / kTile)));
        const int b0 = std::max(0, static_cast<int>(std::floor(seen.minY() / kTile)));
        const int b1 = std::min(kRows - 1, static_cast<int>(std::floor(seen.maxY() / kTile)));
        const AffineTransform m = ctx.toPixels(toWorld);
        const BlendMode mode = tileset_->hasTransparentPixels() ? BlendMode::Alpha : BlendMode::Opaque;
        for (int b = b0; b <= b1; ++b)      // b: row counted from the bottom
            for (int c = c0; c <= c1; ++c) {
                // tileAt counts rows from the top, so b is turned over: b = 59 is row 90.
                const int gid = tileAt(layer_, c, kRows - 1 - b);
                if (gid == 0) continue;
                ctx.batch().addRect(tileset_, mode, m,
                                    {static_cast<float>(c * kTile), static_cast<float>(b * kTile), kTile, kTile},
                                    uvs_[static_cast<std::size_t>(gid)], {255, 255, 255, opacity});
            }
    }

private:
    const Texture* tileset_;
    int layer_;
    std::array<QuadUv, kTilesetSide * kTilesetSide + 1> uvs_{};
};

void stageFrame(benchmark::State& state)
{
    Art art;
    SoftwareRenderer renderer(kScreenW, kScreenH);
    Stage& stage = Stage::instance();
    stage.reset();
    stage.setVisibleSize({kScreenW, kScreenH});
    stage.setRenderer(&renderer);
    auto scene = Scene::create();
    // Only the map hangs under the scaled, shifted container. Sprites and labels are children of
    // the scene and keep their size and screen positions.
    auto container = Node::create();
    container->setScale(kMapScale);
    container->setPosition(kCameraX, kCameraY);
    scene->addChild(container);
    for (int i = 0; i < 4; ++i) container->addChild(makeRef<TileGrid>(art.tilesets[i].get(), i), i);
    for (int i = 0; i < kSprites; ++i) {
        auto s = Sprite::createWithTexture(art.sprite);
        s->setPosition(spritePosition(i));
        scene->addChild(s, 10);
    }
    for (int i = 0; i < kLabels; ++i) {
        auto l = Sprite::createWithTexture(art.labels[static_cast<std::size_t>(i)]);
        // Makes the position mean the bottom-left corner, as plainSdlFrame takes it for labels.
        l->setAnchorPoint({0, 0});
        l->setPosition(labelPosition(i));
        scene->addChild(l, 20);
    }
    stage.runWithScene(scene);
    for (auto _ : state) {
        stage.mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(renderer.surface());
    }
    // Taken after the timed loop and before the renderer is swapped, so it shows the software
    // renderer's picture.
    if (const char* shot = std::getenv("BENCH_RENDER_SHOT")) (void)stage.screenshot(std::string(shot) + "-stage.png");
    // One extra untimed frame goes to a renderer that counts triangles; two make a quad.
    NullRenderer counter(kScreenW, kScreenH);
    stage.setRenderer(&counter);
    stage.mainLoop(1.0f / 60);
    state.counters["quads"] = static_cast<double>(counter.trianglesDrawn() / 2);
    stage.reset();
}
BENCHMARK(stageFrame)->Unit(benchmark::kMicrosecond);

/// The same picture without the scene graph: vertices written straight from the numbers.
void plainSdlFrame(benchmark::State& state)
{
    Art art;
    // Declared before the renderer so that it is freed after it: the software renderer draws into
    // this surface.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> r(SDL_CreateSoftwareRenderer(surface.get()),
                                                                     SDL_DestroyRenderer);
    // Copies a texture into SDL with the same filter. The returned pointers are not freed here
    // because SDL destroys a renderer's textures along with the renderer.
    auto upload = [&](const Texture& t, SDL_BlendMode mode) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r.get(), t.surface());
        SDL_SetTextureScaleMode(tex, t.getFilter() == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(tex, mode);
        return tex;
    };
    std::array<SDL_Texture*, 4> tiles{};
    for (int i = 0; i < 4; ++i) tiles[i] = upload(*art.tilesets[i], i >= 2 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Texture* sprite = upload(*art.sprite, SDL_BLENDMODE_BLEND);
    std::array<SDL_Texture*, kLabels> labels{};
    for (int i = 0; i < kLabels; ++i) labels[i] = upload(*art.labels[static_cast<std::size_t>(i)], SDL_BLENDMODE_BLEND);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Room for 1024 quads of 4 vertices and 6 indices. The largest batch is one layer of at most
    // 70 cells, so the vectors do not grow while timed.
    vertices.reserve(4096);
    indices.reserve(6144);
    const SDL_Color white{255, 255, 255, 255};
    // x, y: bottom-left in points (y up); u0..v1: texture corners.
    std::size_t quads = 0;
    // Queues one quad and turns y over, since SDL counts down from the top: label 0 at y = 40 with
    // height 40 spans 400 to 440. v0 therefore belongs to the top edge.
    auto quad = [&](float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
        ++quads;
        // Index of this quad's first vertex, read before the four are added. The two triangles
        // share the edge from bottom right to top left.
        const auto v = static_cast<int>(vertices.size());
        const float top = kScreenH - (y + h), bottom = kScreenH - y;
        vertices.push_back({{x, bottom}, white, {u0, v1}});
        vertices.push_back({{x + w, bottom}, white, {u1, v1}});
        vertices.push_back({{x, top}, white, {u0, v0}});
        vertices.push_back({{x + w, top}, white, {u1, v0}});
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    };
    // One call draws with one texture, so it must run before the next quad uses another. Clearing
    // keeps the capacity.
    auto flush = [&](SDL_Texture* tex) {
        SDL_RenderGeometry(r.get(), tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    };
    const float tile = kTile * kMapScale;
    const float page = kTile * kTilesetSide;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
        SDL_RenderClear(r.get());
        // The same cells as TileGrid::draw finds, but computed straight from the camera: (800 +
        // 3767) / 94.5 is 48.3, so column 48 is the last.
        const int c0 = std::max(0, static_cast<int>(std::floor(-kCameraX / tile)));
        const int c1 = std::min(kColumns - 1, static_cast<int>(std::floor((kScreenW - kCameraX) / tile)));
        const int b0 = std::max(0, static_cast<int>(std::floor(-kCameraY / tile)));
        const int b1 = std::min(kRows - 1, static_cast<int>(std::floor((kScreenH - kCameraY) / tile)));
        for (int layer = 0; layer < 4; ++layer) {
            for (int b = b0; b <= b1; ++b)
                for (int c = c0; c <= c1; ++c) {
                    const int gid = tileAt(layer, c, kRows - 1 - b);
                    if (gid == 0) continue;
                    const int i = gid - 1;
                    // Texture positions are fractions of the page: gid 10 starts at 126 / 1008 =
                    // 0.125 both ways.
                    const float u = static_cast<float>(i % kTilesetSide * kTile) / page;
                    const float v = static_cast<float>(i / kTilesetSide * kTile) / page;
                    quad(kCameraX + static_cast<float>(c) * tile, kCameraY + static_cast<float>(b) * tile, tile, tile,
                         u, v, u + kTile / page, v + kTile / page);
                }
            flush(tiles[static_cast<std::size_t>(layer)]);
        }
        for (int i = 0; i < kSprites; ++i) {
            const Vec2 p = spritePosition(i);
            // The position is the centre, hence half of 64 is taken off each way.
            quad(p.x - 32, p.y - 32, 64, 64, 0, 0, 1, 1);
        }
        flush(sprite);
        for (int i = 0; i < kLabels; ++i) {
            const Vec2 p = labelPosition(i);
            quad(p.x, p.y, 200, 40, 0, 0, 1, 1);
            flush(labels[static_cast<std::size_t>(i)]);
        }
        // Stored and zeroed in each pass, so the counter gives quads per frame, not a total, and
        // can be set beside that of stageFrame.
        state.counters["quads"] = static_cast<double>(quads);
        quads = 0;
        // SDL may hold back queued drawing until this call, so it has to stay inside the timed
        // loop.
        SDL_RenderPresent(r.get());
        benchmark::DoNotOptimize(surface->pixels);
    }
    if (const char* shot = std::getenv("BENCH_RENDER_SHOT"))
        IMG_SavePNG(surface.get(), (std::string(shot) + "-plain.png").c_str());
}
BENCHMARK(plainSdlFrame)->Unit(benchmark::kMicrosecond);

} // namespace
