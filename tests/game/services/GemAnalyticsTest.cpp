// Finding the gemstone in a real game scene reports the event once.
#include "game/play/PlayFixture.h"

#include "services/GoogleAnalytics.h"
#include "world/rules/TileIds.h"

#include "engine/net/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace delvix;

namespace {

constexpr int kX = 50;
constexpr int kY = 60;

// Plays in a real scene while a loopback server collects the requests, so a dug tile can be
// followed to the query it causes.
class GemAnalytics : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        GoogleAnalytics::resetInstance();
        // The address has to be in place before the base set-up, because starting the scene
        // already posts the screen view.
        GameOptions::instance().analyticsUrl = server_.url("");
        PlayTest::SetUp();
        // A failed assertion in the base returns only from the base's own function, so without
        // this check the lines below would go on with a half-built scene.
        if (HasFatalFailure())
            return;
        // Covers columns 47 to 51 from row 58. In column 50 the third entry, at row 60 where the
        // miner is placed, is 13 instead of 2.
        for (int x = kX - 3; x <= kX + 1; ++x)
            setColumn(x, kY - 2, {2, 2, x == kX ? 13 : 2, 2, 2});
        placeMiner(kX, kY);
        stage::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override
    {
        PlayTest::TearDown();
        GoogleAnalytics::resetInstance();
        GameOptions::instance().analyticsUrl.clear();
    }

    // Writes the tile first and then digs the same cell, so the result doesn't depend on what the
    // set-up laid there.
    void digOut(int x, int gid)
    {
        game_->setGID(gid, x, kY, "game");
        game_->processTileDig(x, kY, true);
    }

    /// Runs frames until the server has read `count` requests or a generous limit passes.
    bool waitForRequests(std::size_t count)
    {
        for (int i = 0; i < 1000; ++i) {
            if (server_.requestHeads().size() >= count)
                return true;
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    [[nodiscard]] long gemEvents() const
    {
        const auto heads = server_.requestHeads();
        return std::count_if(heads.begin(), heads.end(), [](const std::string& head) {
            return head.find("&t=event&ec=game&ea=BigDiamondFound&an=") != std::string::npos;
        });
    }

    testnet::LoopbackHttpServer server_;
    std::vector<std::string> log_;
};

} // namespace

TEST_F(GemAnalytics, TheFirstGemQuarterSendsBigDiamondFoundAndTheOthersSendNothing)
{
    // With this request out of the way, a second one can only come from a later post.
    ASSERT_TRUE(waitForRequests(1)); // the gameplay screen view of the set-up
    digOut(kX - 1, tile::kGemBottomLeft);
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(gemEvents(), 1);

    digOut(kX - 2, tile::kGemTopLeft);
    digOut(kX + 1, tile::kGemBottomRight);
    // That nothing was sent can't be waited for, so the posts are counted in the log instead.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "GoogleAnalytics post event"), 1);
}
