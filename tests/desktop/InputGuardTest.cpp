// Window input is brought into an order that a script can express.
#include "desktop/InputGuard.h"

#include "RecordingSink.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using Events = std::vector<std::string>;

// Escape and Backspace both arrive as Back, so the guard sees a second press with no release
// between. It passes on the first down and the first up, and drops the rest, including the up that
// came before any down.
TEST(InputGuard, ASecondDownOfAKeyAndAnUnmatchedUpAreDropped)
{
    test::RecordingSink sink;
    InputGuard guard(sink);
    guard.keyUp(KeyName::Back);
    guard.keyDown(KeyName::Back); // Escape
    guard.keyDown(KeyName::Back); // Backspace while Escape is held
    guard.keyDown(KeyName::Left);
    guard.keyUp(KeyName::Back);
    guard.keyUp(KeyName::Back);
    EXPECT_EQ(sink.events, (Events{"0: down back", "0: down left", "0: up back"}));
}

// Touches carry no finger number. The second began is dropped, but the move after it still passes
// as a move of the first finger.
TEST(InputGuard, OnlyOneFingerAtATimeAndNoMovesWithoutIt)
{
    test::RecordingSink sink;
    InputGuard guard(sink);
    guard.touchMoved(0.1, 0.1);
    guard.touchEnded();
    guard.touchBegan(0.5, 0.5);
    guard.touchBegan(0.7, 0.7);
    guard.touchMoved(0.6, 0.5);
    guard.touchEnded();
    guard.touchMoved(0.2, 0.2);
    EXPECT_EQ(sink.events, (Events{"0: began 0.5 0.5", "0: moved 0.6 0.5", "0: ended"}));
}

TEST(InputGuard, ReleaseAllLiftsTheFingerAndEveryKeyStillDown)
{
    test::RecordingSink sink;
    InputGuard guard(sink);
    guard.touchBegan(0.5, 0.5);
    guard.keyDown(KeyName::DpadUp);
    guard.keyDown(KeyName::Enter);
    // The second call must add nothing, since the first leaves nothing held. The whole list is
    // compared, so the order counts too: finger first, then the keys.
    guard.releaseAll();
    guard.releaseAll();
    EXPECT_EQ(sink.events, (Events{"0: began 0.5 0.5", "0: down dpad-up", "0: down enter", "0: ended",
                                   "0: up enter", "0: up dpad-up"}));
}

} // namespace
} // namespace desktop
