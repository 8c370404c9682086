// Tile maps: one headless 800 x 480 frame of a map of four 100 x 150 layers of 126-pixel tiles
// seen at scale 0.75 (two layers opaque, two with transparent pixels and empty cells), drawn
// through the software renderer; and loading that map from its TMX file. Counters: quads and
// draw calls per frame, and allocations per frame once the batch has grown.
#include "stage/render/RenderContext.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/tilemap/TileMap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {
// Gate for the count: allocations made while setting up or reporting are left out. Both variables
// are atomic because operator new may run on any thread.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the allocator of the whole program, library code included; the default new[] also ends
// up here. A size of 0 asks for one byte because malloc(0) may return null, which would look like
// a failure.
void* operator new(std::size_t size)
{
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace stage;

constexpr int kScreenW = 800;
constexpr int kScreenH = 480;
constexpr int kTile = 126;
// The page is 1008 pixels wide. benchMap writes 126, 8 and 1008 into the map as plain text, so
// changing this or kTile means changing those too.
constexpr int kSide = 8;  // tiles per tileset row and column
constexpr int kColumns = 100;
constexpr int kRows = 150;
constexpr float kScale = 0.75f;

/// Writes one tileset picture: coloured tiles, either opaque or with a round opaque centre in
/// a see-through frame.
void writeTileset(const std::string& path, bool transparent, int seed)
{
    const int side = kTile * kSide;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * side + x) * 4];
            // Tile number in the page, row by row: x = 130, y = 10 is tile 1. It goes into the
            // colour, so neighbouring tiles look different.
            const int tile = (y / kTile) * kSide + x / kTile;
            const int dx = x % kTile - kTile / 2, dy = y % kTile - kTile / 2;
            p[0] = static_cast<std::uint8_t>(tile * 4 + seed * 50);
            p[1] = static_cast<std::uint8_t>(x % kTile + seed * 20);
            p[2] = static_cast<std::uint8_t>(y % kTile + tile);
            // Solid within 45 pixels of the tile's centre; beyond that every fourth diagonal is 96
            // and the rest is clear.
            p[3] = !transparent || dx * dx + dy * dy < 45 * 45 ? 255 : (dx + dy) % 4 == 0 ? 96 : 0;
        }
    // The surface borrows the memory of px and does not copy it, so px must live until the surface
    // is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s || IMG_SavePNG(s, path.c_str()) != 0) std::abort();
    SDL_FreeSurface(s);
}

/// Writes the map and its four tilesets into a scratch folder once; returns the map's path.
const std::string& benchMap()
{
    // Runs on the first call only, so both benchmarks share the files and neither writes them
    // while being timed. The folder name is fixed, so a later run writes over the old files.
    static const std::string path = [] {
        const auto dir = std::filesystem::temp_directory_path() / "delvix_bench_tilemap";
        std::filesystem::create_directories(dir);
        std::string xml = "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" +
                          std::to_string(kColumns) + "\" height=\"" + std::to_string(kRows) + "\" tilewidth=\"" +
                          std::to_string(kTile) + "\" tileheight=\"" + std::to_string(kTile) + "\">\n";
        const int perSet = kSide * kSide;
        for (int i = 0; i < 4; ++i) {
            const std::string picture = "tiles" + std::to_string(i) + ".png";
            writeTileset((dir / picture).string(), i >= 2, i);
            // Each set owns 64 numbers, starting at 1, 65, 129 and 193. Layer i uses only set i,
            // so a layer needs a single texture.
            xml += " <tileset firstgid=\"" + std::to_string(1 + i * perSet) + "\" name=\"set" + std::to_string(i) +
                   "\" tilewidth=\"126\" tileheight=\"126\" tilecount=\"" + std::to_string(perSet) +
                   "\" columns=\"8\">\n  <image source=\"" + picture + "\" width=\"1008\" height=\"1008\"/>\n </tileset>\n";
        }
        for (int i = 0; i < 4; ++i) {
            xml += " <layer name=\"layer" + std::to_string(i) + "\">\n  <data encoding=\"csv\">\n";
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    const bool empty = i >= 2 && (c * 7 + r * 3 + i) % 5 == 0;
                    // Layer 1, column 2, row 1 gives 62 + 17 + 5 = 84, 84 % 64 = 20, so gid 85,
                    // inside the second set's 65 to 128.
                    const int gid = empty ? 0 : 1 + i * perSet + (c * 31 + r * 17 + i * 5) % perSet;
                    xml += std::to_string(gid);
                    // A comma follows each number except the very last, as the CSV form expects.
                    xml += r == kRows - 1 && c == kColumns - 1 ? "\n" : ",";
                }
            xml += "  </data>\n </layer>\n";
        }
        xml += "</map>\n";
        const auto file = dir / "bench.tmx";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file) << xml;
        return file.string();
    }();
    return path;
}

void tileMapFrame(benchmark::State& state)
{
    RefPtr<TileMap> map = TileMap::create(benchMap());
    if (!map) {
        state.SkipWithError("the bench map did not load");
        return;
    }
    SoftwareRenderer renderer(kScreenW, kScreenH);
    RenderContext ctx(&renderer, {kScreenW, kScreenH});
    auto root = Node::create();
    auto container = Node::create();
    container->setScale(kScale);
    container->setPosition(-40 * kTile * kScale + 13, -60 * kTile * kScale + 7);  // somewhere inside the mine
    container->addChild(map);
    root->addChild(container);
    // Draws one frame without a Stage. The visit gathers quads in the batch, and the flush must
    // send what is left before the frame ends.
    auto frame = [&] {
        renderer.beginFrame({0, 0, 0, 255});
        root->visit(ctx, AffineTransform::identity(), 255);
        ctx.flush();
        renderer.endFrame();
    };
    // Its allocations come before counting starts, so the growth of the batch does not show in the
    // average.
    frame();  // sizes the batch
    std::size_t quads = 0, calls = 0;
    long frames = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        // Without this the numbers would add up over the frames; now they describe the last one.
        ctx.batch().resetCounters();
        frame();
        quads = ctx.batch().quadCount();
        calls = ctx.batch().drawCallCount();
        ++frames;
        benchmark::DoNotOptimize(renderer.surface());
    }
    // Switched off before the counters are stored, because adding them allocates too.
    counting = false;
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["drawCalls"] = static_cast<double>(calls);
    // An average over this run's frames, with 0 if the loop made no pass.
    state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    if (const char* shot = std::getenv("BENCH_TILEMAP_SHOT")) {
        std::string error;
        if (!renderer.saveFrame(shot, &error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(tileMapFrame)->Unit(benchmark::kMicrosecond);

// The map is written before the loop. Each pass builds a new TileMap, so the time includes
// destroying it.
void tileMapLoad(benchmark::State& state)
{
    const std::string& file = benchMap();
    for (auto _ : state) {
        TileMap map;
        std::string error;
        if (!map.load(file, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        // The name must match the first layer written by benchMap.
        benchmark::DoNotOptimize(map.getLayer("layer0"));
    }
}
BENCHMARK(tileMapLoad)->Unit(benchmark::kMillisecond);

} // namespace
