// Turns the window's SDL events into input events: the mouse as the finger (fractions of
// the window, y up), the keyboard's Escape/Backspace, Return and arrows, and the d-pad and
// A button of every connected game controller.
#pragma once

#include "desktop/InputSink.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace desktop {

/// The key a keyboard key stands for, if any.
std::optional<KeyName> keyForKeyboard(SDL_Keycode key);
/// The key a controller button stands for, if any.
std::optional<KeyName> keyForControllerButton(Uint8 button);
/// A window position in pixels as fractions of a `width` x `height` window from its
/// bottom-left corner, clamped to 0..1 (a captured mouse may leave the window).
std::pair<double, double> windowFraction(int x, int y, int width, int height);

class SdlInputTranslator {
public:
    /// Sends to `sink` (borrowed). Controllers already connected are opened at once.
    explicit SdlInputTranslator(InputSink& sink);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    /// Handles one event of a window of `width` x `height` pixels (its SDL window size).
    /// A closed window becomes quit().
    void handle(const SDL_Event& event, int width, int height);

    [[nodiscard]] std::size_t controllerCount() const { return controllers_.size(); }

private:
    using ControllerPtr = std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)>;
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);

    InputSink& sink_;
    std::vector<ControllerPtr> controllers_;
};

} // namespace desktop
