// Tests of the queue that carries work from other threads to the main thread.
#include "stage/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using stage::MainThreadQueue;

TEST(MainThreadQueue, RunsTasksOnlyWhenDrainedInPostingOrder)
{
    MainThreadQueue q;
    std::vector<int> ran;
    q.post([&] { ran.push_back(1); });
    q.post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(q.pending(), 2u);
    EXPECT_EQ(q.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.drain(), 0u);
    EXPECT_EQ(ran.size(), 2u);
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextDrain)
{
    MainThreadQueue q;
    int inner = 0;
    // The outer task posts into the queue that is running it, so post() must work during a drain.
    // Leaving the inner task for the next drain also means that a task which posts itself again
    // cannot keep one drain going forever.
    q.post([&] { q.post([&] { ++inner; }); });
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(inner, 1);
}

TEST(MainThreadQueue, TasksPostedFromManyThreadsAllRunOnTheDrainingThread)
{
    MainThreadQueue q;
    constexpr int threads = 4;
    constexpr int perThread = 500;
    std::vector<std::thread> posters;
    const std::thread::id mainId = std::this_thread::get_id();
    // These two counters are plain ints because only tasks change them, and tasks run inside
    // drain() on this thread. The posters raise finished themselves, so that one is atomic.
    int ran = 0;
    int offThread = 0;
    std::atomic<int> finished{0};
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < perThread; ++i)
                q.post([&] {
                    ++ran;
                    offThread += std::this_thread::get_id() != mainId;
                });
            ++finished;
        });
    // Drains while the posters run, as the frame loop would.
    while (finished.load() < threads) {
        q.drain();
        std::this_thread::yield();
    }
    for (std::thread& t : posters) t.join();
    // Tasks posted after the loop's last drain() but before finished reached 4 are still queued
    // here.
    q.drain();
    EXPECT_EQ(ran, threads * perThread);
    EXPECT_EQ(offThread, 0);
}
