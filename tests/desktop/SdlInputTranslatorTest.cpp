// Window events become input events: keyboard, mouse as the finger, game controllers.
#include "desktop/SdlInputTranslator.h"

#include "RecordingSink.h"
#include "desktop/FrameClock.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using Events = std::vector<std::string>;

// Hand-made SDL events go into a translator, and the strings that its RecordingSink collects are
// compared with the expected list. The four small builders fill in just the event fields these
// tests need, and each handle call also passes the window size, by which mouse pixels turn into
// fractions. Every sink test makes its own sink and translator, so nothing carries over between
// tests. The last two tests need no sink: they check the pixel-to-fraction function and the frame
// clock directly.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The state is the mask of buttons held during the motion, not a button number: 0 is hovering and
// SDL_BUTTON_LMASK is a drag with the left button.
SDL_Event mouseMotion(Uint32 state, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event controllerButton(Uint32 type, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

TEST(SdlInputTranslator, KeyboardKeysMapToBackEnterAndTheArrows)
{
    test::RecordingSink sink;
    SdlInputTranslator t(sink);
    // Seven keys give fourteen events but six names, because Escape and Backspace both come out as
    // back.
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_RETURN, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}) {
        t.handle(keyEvent(SDL_KEYDOWN, sym), 800, 480);
        t.handle(keyEvent(SDL_KEYUP, sym), 800, 480);
    }
    EXPECT_EQ(sink.events, (Events{"0: down back", "0: up back", "0: down back", "0: up back", "0: down enter",
                                   "0: up enter", "0: down left", "0: up left", "0: down right", "0: up right",
                                   "0: down up", "0: up up", "0: down down", "0: up down"}));
}

TEST(SdlInputTranslator, AutoRepeatAndOtherKeysAreIgnored)
{
    test::RecordingSink sink;
    SdlInputTranslator t(sink);
    t.handle(keyEvent(SDL_KEYDOWN, SDLK_LEFT), 800, 480);
    // A repeat of 1 is how SDL marks the key-downs it generates while a key is held; passing it on
    // would look like a second press without a release between.
    t.handle(keyEvent(SDL_KEYDOWN, SDLK_LEFT, 1), 800, 480);
    t.handle(keyEvent(SDL_KEYDOWN, SDLK_a), 800, 480);
    t.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE), 800, 480);
    EXPECT_EQ(sink.events, (Events{"0: down left"}));
}

TEST(SdlInputTranslator, TheLeftMouseButtonIsTheFingerWithYUp)
{
    test::RecordingSink sink;
    SdlInputTranslator t(sink);
    t.handle(mouseMotion(0, 10, 10), 800, 400); // hovering is no touch
    t.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), 800, 400);
    // 200 of 800 is 0.25 from the left; 100 of 400 from the top is 0.75 once y is counted from the
    // bottom.
    t.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100), 800, 400);
    t.handle(mouseMotion(SDL_BUTTON_LMASK, 400, 400), 800, 400);
    t.handle(mouseMotion(SDL_BUTTON_LMASK, 900, -20), 800, 400); // captured outside the window
    // The release carries a position, but the ended event has none; the last moved event already
    // gave the place.
    t.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, -20), 800, 400);
    EXPECT_EQ(sink.events, (Events{"0: began 0.25 0.75", "0: moved 0.5 0", "0: moved 1 1", "0: ended"}));
}

TEST(SdlInputTranslator, ControllerDpadAndAAreTheDpadAndItsCentre)
{
    test::RecordingSink sink;
    SdlInputTranslator t(sink);
    // B is in the list to show that a button without a mapping adds no line: six presses give five
    // down events.
    for (Uint8 b : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B})
        t.handle(controllerButton(SDL_CONTROLLERBUTTONDOWN, b), 800, 480);
    t.handle(controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), 800, 480);
    EXPECT_EQ(sink.events, (Events{"0: down dpad-left", "0: down dpad-right", "0: down dpad-up", "0: down dpad-down",
                                   "0: down dpad-center", "0: up dpad-center"}));
}

TEST(SdlInputTranslator, ClosingTheWindowQuits)
{
    test::RecordingSink sink;
    SdlInputTranslator t(sink);
    SDL_Event e{};
    e.type = SDL_QUIT;
    t.handle(e, 800, 480);
    EXPECT_EQ(sink.events, (Events{"0: quit"}));
}

TEST(SdlInputTranslator, WindowFractionsClampAndSurviveAnEmptyWindow)
{
    // Pixel rows count downwards and fractions upwards, so the top left pixel is (0, 1) and the
    // bottom right corner (1, 0).
    EXPECT_EQ(windowFraction(0, 0, 640, 480), (std::pair{0.0, 1.0}));
    EXPECT_EQ(windowFraction(640, 480, 640, 480), (std::pair{1.0, 0.0}));
    // Each axis clamps by itself: -5 gives 0, and 1 - 999/480 is below zero and gives 0 too.
    EXPECT_EQ(windowFraction(-5, 999, 640, 480), (std::pair{0.0, 0.0}));
    // A window of no size must not lead to a division by zero; both fractions are then 0.
    EXPECT_EQ(windowFraction(10, 10, 0, 0), (std::pair{0.0, 0.0}));
}

TEST(FrameClock, MeasuredFrameTimesAreClampedToTheUsableRange)
{
    EXPECT_DOUBLE_EQ(FrameClock::clamp(1.0 / 60), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FrameClock::clamp(2.5), FrameClock::kMaxFrameTime);
    EXPECT_DOUBLE_EQ(FrameClock::clamp(-0.01), 0.0);
    // NaN compares false with everything, so a clamp built on comparisons alone can let it
    // through; here it has to become 0.
    EXPECT_DOUBLE_EQ(FrameClock::clamp(std::nan("")), 0.0);
    FrameClock clock(1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.tick(), 1.0 / 60); // the first frame has nothing to measure
    // This tick measures real time, which differs from run to run, so the test checks the bounds
    // and not a value.
    const double second = clock.tick();
    EXPECT_GE(second, 0.0);
    EXPECT_LE(second, FrameClock::kMaxFrameTime);
}

} // namespace
} // namespace desktop
