// Measures one frame of the engine's clockwork: 50 timers and 50 running actions (moves,
// sequences and endless pulses) on a running tree, and counts the allocations it makes.
#include "stage/actions/ActionManager.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/scene/Node.h"
#include "stage/stage/Stage.h"
#include "stage/time/Scheduler.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Counts the program's allocations while the timed loop runs. Not inlined, so that the
// compiler does not pair an inlined malloc with an inlined free and warn about the pair.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace stage;

void BM_TimersAndActionsOneFrame(benchmark::State& state)
{
    Stage& stage = Stage::instance();
    RefPtr<Node> root = Node::create();
    root->onEnter();
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 25; ++i) {
        nodes.push_back(Node::create());
        root->addChild(nodes.back());
    }

    long fired = 0;
    const float intervals[] = {0, 0.016f, 0.05f, 0.1f, 2.0f};
    for (int i = 0; i < 50; ++i) {
        Node& n = *nodes[static_cast<std::size_t>(i) % nodes.size()];
        n.schedule([&fired](float) { ++fired; }, "timer" + std::to_string(i), intervals[i % 5]);
    }
    for (int i = 0; i < 50; ++i) {
        Node& n = *nodes[static_cast<std::size_t>(i) % nodes.size()];
        switch (i % 3) {
        case 0: n.runAction(MoveBy::create(1e9f, {1, 1})); break;
        case 1: n.runAction(Sequence::create({MoveBy::create(1e9f, {1, 0}), ScaleTo::create(1, 2)})); break;
        default:
            n.runAction(RepeatForever::create(
                Sequence::create({ScaleTo::create(0.5f, 1.05f), ScaleTo::create(0.5f, 0.95f)})));
            break;
        }
    }
    // Warm up: every pulse has turned round at least once.
    for (int i = 0; i < 120; ++i) {
        stage.scheduler().update(1.0f / 60);
        stage.actionManager().update(1.0f / 60);
    }

    allocations = 0;
    counting = true;
    for (auto _ : state) {
        stage.scheduler().update(1.0f / 60);
        stage.actionManager().update(1.0f / 60);
    }
    counting = false;
    benchmark::DoNotOptimize(fired);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load()) / static_cast<double>(state.iterations()));

    root->onExit();
    root->cleanup();
}
BENCHMARK(BM_TimersAndActionsOneFrame);

} // namespace
