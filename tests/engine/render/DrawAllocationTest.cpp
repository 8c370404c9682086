// Drawing a frame allocates nothing once the first frames have sized the batch.
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Sprite.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Counts this program's allocations while a test asks for it. (GCC takes the free() of the
// replacement pair for a mismatch.) AddressSanitizer owns operator new itself, so a sanitized
// build keeps its own and skips the count.
#if defined(__SANITIZE_ADDRESS__)
#define DELVIX_COUNTS_ALLOCATIONS 0
#else
#define DELVIX_COUNTS_ALLOCATIONS 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace stage {
namespace {

TEST(DrawAllocation, AFrameOfSpritesAllocatesNothingAfterWarmUp)
{
    if (!DELVIX_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
    Stage& stage = Stage::instance();
    stage.reset();
    SoftwareRenderer renderer(160, 96);
    stage.setVisibleSize({160, 96});
    stage.setRenderer(&renderer);
    std::vector<std::uint8_t> px(16 * 16 * 4, 200);
    auto texture = Texture::createFromPixels(16, 16, px.data(), "grey");
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 80, 255}), -1);
    for (int i = 0; i < 40; ++i) {
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>(i * 4), static_cast<float>(i * 2));
        s->setOpacity(i % 3 == 0 ? 128 : 255);  // breaks the batch now and then
        s->setRotationDegrees(static_cast<float>(i));
        scene->addChild(s, i % 4);
    }
    stage.runWithScene(scene);
    stage.mainLoop(1.0f / 60);
    stage.mainLoop(1.0f / 60);

    allocations = 0;
    counting = true;
    int* volatile probe = new int(1);  // the counter itself works
    delete probe;
    const long counterCheck = allocations.exchange(0);
    for (int i = 0; i < 5; ++i) stage.mainLoop(1.0f / 60);
    counting = false;
    EXPECT_EQ(counterCheck, 1);
    EXPECT_EQ(allocations.load(), 0);
    stage.reset();
}

} // namespace
} // namespace stage
