// Recording a session as a script, and replaying that script.
#include "desktop/InputRecorder.h"

#include "RecordingSink.h"
#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {
namespace {

using test::RecordingSink;

/// Sends each event both to the recorder and to a sink that keeps the original.
class Tee : public InputSink {
public:
    // Keeps references only, so both sinks must outlive the Tee. Each event goes to `a` first and
    // then to `b`.
    Tee(InputSink& a, InputSink& b) : a_(a), b_(b) {}
    void keyDown(KeyName k) override { a_.keyDown(k); b_.keyDown(k); }
    void keyUp(KeyName k) override { a_.keyUp(k); b_.keyUp(k); }
    void touchBegan(double x, double y) override { a_.touchBegan(x, y); b_.touchBegan(x, y); }
    void touchMoved(double x, double y) override { a_.touchMoved(x, y); b_.touchMoved(x, y); }
    void touchEnded() override { a_.touchEnded(); b_.touchEnded(); }
    void screenshot(const std::string& f) override { a_.screenshot(f); b_.screenshot(f); }
    void quit() override { a_.quit(); b_.quit(); }

private:
    InputSink& a_;
    InputSink& b_;
};

/// A session: the input events of each frame, given as a function of the frame.
struct Session {
    InputRecorder recorder;
    RecordingSink original;
    std::int64_t frames = 0;

    template <class F>
    void run(std::int64_t count, F eventsAt)
    {
        Tee tee(recorder, original);
        for (std::int64_t f = 0; f < count; ++f) {
            // Set before the events so that the sink stamps them with this frame. The recorder has
            // no frame number to set: it counts frameDone() calls, so that call has to follow the
            // frame's events.
            original.frame = f;
            eventsAt(f, tee);
            recorder.frameDone();
        }
        frames = count;
    }
};

struct Replay {
    std::vector<std::string> events;
    std::int64_t framesRun = 0;
};

Replay replay(const std::string& text)
{
    auto parsed = Script::parse(text, "recorded");
    EXPECT_TRUE(parsed.ok()) << parsed.error << "\n" << text;
    Replay out;
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failed check is
    // followed by a return of an empty replay.
    if (!parsed.ok())
        return out;
    ScriptPlayer player(std::move(*parsed.commands));
    RecordingSink sink;
    for (;;) {
        sink.frame = out.framesRun;
        // beginFrame() sends the frame's events, so the sink's frame number must be set before it.
        // When it returns false the script is over and that frame is not counted.
        if (!player.beginFrame(sink))
            break;
        ++out.framesRun;
    }
    out.events = sink.events;
    return out;
}

TEST(InputRecorder, AReplayOfTheRecordingGivesTheSameEventsAtTheSameFramesAndLength)
{
    Session s;
    s.recorder.setHeader("delvix --seed 7 --size 1280x768\nsecond line");
    s.run(500, [](std::int64_t f, InputSink& in) {
        if (f == 0)
            in.keyDown(KeyName::DpadCenter);
        if (f == 1)
            in.keyUp(KeyName::DpadCenter);
        if (f == 17) {
            // Window pixels turned into fractions of the screen. Values such as 1/3 have no finite
            // decimal form, so the script must keep enough digits for the replayed events to
            // compare equal.
            in.touchBegan(641.0 / 1280.0, 1.0 - 100.0 / 768.0);
            in.keyDown(KeyName::Left); // two events in the same frame keep their order
        }
        if (f > 17 && f < 40)
            in.touchMoved(static_cast<double>(f) / 1280.0, 1.0 / 3.0);
        if (f == 40)
            in.touchEnded();
        if (f == 300)
            in.keyUp(KeyName::Left);
        if (f == 420)
            in.screenshot("mid.png");
    });
    const std::string text = s.recorder.scriptText();
    EXPECT_EQ(text.rfind("# delvix --seed 7 --size 1280x768\n# second line\n", 0), 0U) << text;

    const auto r = replay(text);
    EXPECT_EQ(r.events, s.original.events);
    // The last event is at frame 420, so the length only matches if the recording ends with a wait
    // for the remaining 80 frames.
    EXPECT_EQ(r.framesRun, 500);
}

TEST(InputRecorder, WaitsSitBetweenEventsAndUpToTheEnd)
{
    Session s;
    s.run(90, [](std::int64_t f, InputSink& in) {
        if (f == 30)
            in.keyDown(KeyName::Back);
        if (f == 31)
            in.keyUp(KeyName::Back);
    });
    // Waits are seconds rounded to four places: 30 / 60 = 0.5, 1 / 60 = 0.0167 and 59 / 60 =
    // 0.9833. Read back, 0.0167 * 60 = 1.002 is still one frame, and 30 + 1 + 59 makes the 90.
    // Press and release take no frame themselves.
    EXPECT_EQ(s.recorder.scriptText(), "wait 0.5\npress back\nwait 0.0167\nrelease back\nwait 0.9833\n");
}

TEST(InputRecorder, ARecordedQuitEndsTheScript)
{
    Session s;
    s.run(10, [](std::int64_t f, InputSink& in) {
        if (f == 6)
            in.quit();
    });
    // Quit comes at frame 6, hence 0.1 s. The four frames recorded after it leave no wait behind.
    EXPECT_EQ(s.recorder.scriptText(), "wait 0.1\nquit\n");
    EXPECT_EQ(replay(s.recorder.scriptText()).framesRun, 6);
}

TEST(InputRecorder, AnEmptySessionIsJustItsLength)
{
    Session s;
    s.run(0, [](std::int64_t, InputSink&) {});
    EXPECT_EQ(s.recorder.scriptText(), "");
    Session t;
    t.run(3, [](std::int64_t, InputSink&) {});
    EXPECT_EQ(t.recorder.scriptText(), "wait 0.05\n");
}

TEST(InputRecorder, AVeryLongPauseIsSplitIntoWaitsTheParserAccepts)
{
    InputRecorder rec;
    // 60,000,000 frames are 1,000,000 s, the longest single wait written here. Two of those leave
    // 5 frames, and 5 / 60 = 0.0833.
    const std::int64_t frames = 60'000'000LL * 2 + 5;
    for (std::int64_t f = 0; f < frames; ++f)
        rec.frameDone();
    rec.keyDown(KeyName::Up);
    const auto text = rec.scriptText();
    EXPECT_EQ(text, "wait 1000000\nwait 1000000\nwait 0.0833\npress up\n");
    auto parsed = Script::parse(text, "long");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
}

TEST(InputRecorder, WriteStoresTheScriptInAFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "delvix-recorder-test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "rec.txt").string();
    InputRecorder rec;
    rec.keyDown(KeyName::Enter);
    rec.frameDone();
    ASSERT_TRUE(rec.write(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), rec.scriptText());
    // write() does not make missing folders; it reports the failure by returning false.
    EXPECT_FALSE(rec.write((dir / "no-such-folder" / "rec.txt").string()));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace desktop
