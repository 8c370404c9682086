// The game scene reports its screen view when it is set up, and only to a given address.
#include "game/scene/GameSceneFixture.h"

#include "services/GoogleAnalytics.h"

#include "engine/net/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

using scenetest::GameSceneTest;

namespace {

// Starts a real scene per test. The reporter is a shared instance, so it is dropped before and
// after each test and no state carries over.
class GameAnalyticsTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        delvix::GoogleAnalytics::resetInstance();
    }
    void TearDown() override
    {
        delvix::GoogleAnalytics::resetInstance();
        delvix::GameOptions::instance().analyticsUrl.clear();
        GameSceneTest::TearDown();
    }

    // Counts log lines that equal the text exactly, so a longer line that merely contains it is
    // not counted.
    [[nodiscard]] long postedHits() const { return std::count(log_.begin(), log_.end(), "GoogleAnalytics post hit"); }
};

} // namespace

TEST_F(GameAnalyticsTest, TheSetUpSendsTheGameplayScreenViewToTheGivenAddress)
{
    testnet::LoopbackHttpServer server;
    delvix::GameOptions::instance().analyticsUrl = server.url("");
    ASSERT_NE(startGame(), nullptr);
    EXPECT_EQ(postedHits(), 1);

    bool received = false;
    // Waits up to 1000 rounds of 5 ms, about five seconds of sleep, and runs a frame in each so
    // the game keeps going meanwhile.
    for (int i = 0; i < 1000 && !received; ++i) {
        step(1);
        received = !server.requestHeads().empty();
        if (!received)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(received);
    const std::string head = server.requestHeads().front();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(head.rfind("GET /collect?v=1&ul=", 0), 0U) << head;
    EXPECT_NE(head.find("&cid=1&t=appview&cd=gameplay&an="), std::string::npos) << head;
}

TEST_F(GameAnalyticsTest, TheSetUpSendsNothingWithoutAnAddress)
{
    ASSERT_NE(startGame(), nullptr);
    // Two frames pass before the count, so a post made just after the start would show as well.
    step(2);
    EXPECT_EQ(postedHits(), 0);
}
