// Playing a script frame by frame: which events arrive at the start of which frame, and
// when the script ends.
#include "desktop/ScriptPlayer.h"

#include "RecordingSink.h"
#include "desktop/Script.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using test::RecordingSink;
using Events = std::vector<std::string>;

// Plays short scripts through a ScriptPlayer and compares the events it sends with expected text.
// play() parses the script, stamps the sink with the current frame, and calls beginFrame until it
// returns false. Waits count 60 frames to the second, which gives the frame numbers in the
// expectations.
struct Run {
    Events events;
    std::int64_t framesRun = 0;
};

/// Plays a script to its end (or to a safety limit) the way the main loop does.
Run play(std::string_view text, std::int64_t limit = 100000)
{
    auto parsed = Script::parse(text, "t");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptPlayer player(std::move(*parsed.commands));
    RecordingSink sink;
    Run run;
    while (run.framesRun < limit) {
        sink.frame = run.framesRun;
        // The last call may send events and still return false. Those carry the number of a frame
        // that is not counted as run.
        if (!player.beginFrame(sink))
            break;
        ++run.framesRun;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.frame(), run.framesRun);
    run.events = sink.events;
    return run;
}

TEST(ScriptPlayer, WaitLetsItsFramesRunBeforeTheNextCommand)
{
    const auto run = play("wait 0.5\npress left\nwait 0.1\nrelease left\nwait 1\n");
    // 0.5 s is 30 frames and 0.1 s is 6 more, giving 36. The final second adds 60, so 96 frames
    // run.
    EXPECT_EQ(run.events, (Events{"30: down left", "36: up left"}));
    EXPECT_EQ(run.framesRun, 96);
}

TEST(ScriptPlayer, KeyIsDownForExactlyOneFrame)
{
    const auto run = play("key enter\nkey back\nwait 0.05\nkey up");
    // The release of enter and the press of back share frame 1. The wait of 3 frames then starts
    // at 2, so up goes down at 5.
    EXPECT_EQ(run.events, (Events{"0: down enter", "1: up enter", "1: down back", "2: up back",
                                  "5: down up", "6: up up"}));
    // The last up is sent at the start of frame 6, which then does not run.
    EXPECT_EQ(run.framesRun, 6);
}

TEST(ScriptPlayer, ClickGoesUpOneFrameLaterAtTheSamePlace)
{
    const auto run = play("wait 0.0167\nclick 0.25 0.5\ntouch 0.5 0.5\ndrag 0.75 0.5\nwait 0.0333\ndrag 1 1\nlift");
    // 0.0167 s rounds to 1 frame and 0.0333 s to 2. The click holds frame 1, then touch and drag
    // both arrive in frame 2.
    EXPECT_EQ(run.events, (Events{"1: began 0.25 0.5", "2: ended", "2: began 0.5 0.5", "2: moved 0.75 0.5",
                                  "4: moved 1 1", "4: ended"}));
    EXPECT_EQ(run.framesRun, 4);
}

TEST(ScriptPlayer, QuitEndsThePlayAtOnceAndLaterCommandsNeverRun)
{
    const auto run = play("wait 0.1\nscreenshot a.png\nquit\nkey left\nwait 10");
    EXPECT_EQ(run.events, (Events{"6: screenshot a.png", "6: quit"}));
    EXPECT_EQ(run.framesRun, 6);
}

TEST(ScriptPlayer, AScriptWithoutWaitsRunsNoFrame)
{
    auto run = play("press right\ntouch 0 0");
    // Press and touch take no frame, so one beginFrame call sends both and returns false.
    EXPECT_EQ(run.events, (Events{"0: down right", "0: began 0 0"}));
    EXPECT_EQ(run.framesRun, 0);
    run = play("");
    EXPECT_TRUE(run.events.empty());
    EXPECT_EQ(run.framesRun, 0);
}

TEST(ScriptPlayer, ZeroWaitsTakeNoTime)
{
    const auto run = play("wait 0\nkey left\nwait 0\nwait 0.0167\nkey right");
    // Only the key's own frame and the 0.0167 s wait move time on, from 0 to 2.
    EXPECT_EQ(run.events, (Events{"0: down left", "1: up left", "2: down right", "3: up right"}));
}

TEST(ScriptPlayer, AFinishedPlayerSendsNothingMore)
{
    auto parsed = Script::parse("key left", "t");
    ASSERT_TRUE(parsed.ok());
    ScriptPlayer player(std::move(*parsed.commands));
    RecordingSink sink;
    EXPECT_TRUE(player.beginFrame(sink));
    // This second call still sends the key's release, which makes the 2 events counted below. The
    // third sends none.
    EXPECT_FALSE(player.beginFrame(sink));
    EXPECT_FALSE(player.beginFrame(sink));
    EXPECT_EQ(sink.events.size(), 2U);
    EXPECT_EQ(player.currentLine(), 1);
}

} // namespace
} // namespace desktop
