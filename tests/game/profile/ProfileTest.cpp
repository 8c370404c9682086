// Play-time accounting of the profile.
#include "app/profile/Profile.h"

#include "stage/base/Clock.h"
#include "stage/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace delvix;

namespace {

// Puts the clock and the log under the test's control: time moves only when nowMs_ is changed, and
// logged lines collect in log_.
class PlayTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage::setTimeSource([this] { return nowMs_; });
        stage::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override
    {
        // The lambdas set above hold a pointer to this fixture, so they have to be taken out
        // before it is destroyed.
        stage::setTimeSource({});
        stage::setLogSink({});
    }

    std::int64_t nowMs_ = 1'700'000'000'000;
    std::vector<std::string> log_;
    Profile profile_{"/nonexistent/settings.cfg"};
};

} // namespace

TEST_F(PlayTimeTest, TheFirstCallOnlyTakesTheTimeAndLaterOnesAddWholeSeconds)
{
    profile_.record().stat(LifetimeStat::PlaySeconds) = 40;
    profile_.updateElapsedTime();
    EXPECT_EQ(profile_.record().stat(LifetimeStat::PlaySeconds), 40);
    EXPECT_TRUE(log_.empty());

    // 2500 ms count as 2 whole seconds, so 40 becomes 42. The log line shows the total from before
    // the addition.
    nowMs_ += 2500;
    profile_.updateElapsedTime();
    EXPECT_EQ(profile_.record().stat(LifetimeStat::PlaySeconds), 42);
    EXPECT_EQ(log_, std::vector<std::string>{"TIME!!!!! 40"});

    // Each call truncates its own interval: the half second above is not carried over.
    nowMs_ += 999;
    profile_.updateElapsedTime();
    EXPECT_EQ(profile_.record().stat(LifetimeStat::PlaySeconds), 42);
    // The time stamp moves on even when the interval adds no second.
    EXPECT_EQ(profile_.lastTimeStampMs(), nowMs_);
}

TEST_F(PlayTimeTest, AStartForgetsThePreviousTimeStamp)
{
    profile_.updateElapsedTime();
    profile_.startUp();
    // With the old time stamp still in place, these 10 s would be added by the next call.
    nowMs_ += 10'000;
    const std::int32_t before = profile_.record().stat(LifetimeStat::PlaySeconds);
    profile_.updateElapsedTime();
    EXPECT_EQ(profile_.record().stat(LifetimeStat::PlaySeconds), before);
}
