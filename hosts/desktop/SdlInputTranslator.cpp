// Translation of SDL window events into input events.
#include "desktop/SdlInputTranslator.h"

#include "stage/base/Log.h"

#include <algorithm>
#include <array>

namespace desktop {

namespace {
// Maps SDL events to InputSink calls: two tables name the keys and buttons, the left mouse button
// plays the finger, and window positions become fractions of the screen. handle() is the entry
// point and keeps no record of what is held, so ordering is left to the sink. The translator does
// keep a list of open controllers, filled at construction and by device events, since SDL sends
// controller button events only for controllers that are open.
struct KeyboardKey {
    SDL_Keycode sdl;
    KeyName key;
};

constexpr std::array<KeyboardKey, 8> kKeyboard{{
    {SDLK_ESCAPE, KeyName::Back},
    {SDLK_BACKSPACE, KeyName::Back},
    {SDLK_AC_BACK, KeyName::Back},
    {SDLK_RETURN, KeyName::Enter},
    {SDLK_LEFT, KeyName::Left},
    {SDLK_RIGHT, KeyName::Right},
    {SDLK_UP, KeyName::Up},
    {SDLK_DOWN, KeyName::Down},
}};

struct ControllerButton {
    SDL_GameControllerButton sdl;
    KeyName key;
};

constexpr std::array<ControllerButton, 5> kButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyName::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyName::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyName::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyName::DpadDown},
    {SDL_CONTROLLER_BUTTON_A, KeyName::DpadCenter},
}};
} // namespace

std::optional<KeyName> keyForKeyboard(SDL_Keycode key)
{
    for (const auto& k : kKeyboard)
        if (k.sdl == key)
            return k.key;
    return std::nullopt;
}

std::optional<KeyName> keyForControllerButton(Uint8 button)
{
    for (const auto& b : kButtons)
        if (b.sdl == button)
            return b.key;
    return std::nullopt;
}

std::pair<double, double> windowFraction(int x, int y, int width, int height)
{
    // A window without area would mean dividing by zero; its events land at the bottom-left
    // corner.
    if (width <= 0 || height <= 0)
        return {0.0, 0.0};
    const double fx = static_cast<double>(x) / width;
    // SDL counts y from the top, the sink from the bottom: in a 1280 by 768 window the point (320,
    // 192) becomes (0.25, 0.75).
    const double fy = 1.0 - static_cast<double>(y) / height;
    // Points outside the window are pulled to its edge, which keeps them in the 0 to 1 range that
    // scripts accept.
    return {std::clamp(fx, 0.0, 1.0), std::clamp(fy, 0.0, 1.0)};
}

SdlInputTranslator::SdlInputTranslator(InputSink& sink) : sink_(sink)
{
    // Controllers present at start-up also arrive as "device added" events when the
    // subsystem is up; opening is idempotent per instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        openController(i);
}

// Dropping controllers_ closes each controller, so the translator must go before SDL shuts the
// controller subsystem down.
SdlInputTranslator::~SdlInputTranslator() = default;

void SdlInputTranslator::openController(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    // A device index shifts as devices come and go, while the instance id stays with one
    // connection, so the id is what is compared.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const auto& c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id)
            return;
    ControllerPtr controller(SDL_GameControllerOpen(deviceIndex), &SDL_GameControllerClose);
    if (!controller) {
        stage::logf("cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    controllers_.push_back(std::move(controller));
}

void SdlInputTranslator::closeController(SDL_JoystickID id)
{
    std::erase_if(controllers_, [id](const ControllerPtr& c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id;
    });
}

// width and height must be in the same units as the mouse positions in the event.
void SdlInputTranslator::handle(const SDL_Event& event, int width, int height)
{
    switch (event.type) {
    case SDL_QUIT:
        sink_.quit();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is not a new press.
        if (event.key.repeat != 0)
            break;
        if (const auto key = keyForKeyboard(event.key.keysym.sym)) {
            if (event.type == SDL_KEYDOWN)
                sink_.keyDown(*key);
            else
                sink_.keyUp(*key);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            const auto [x, y] = windowFraction(event.button.x, event.button.y, width, height);
            sink_.touchBegan(x, y);
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held; a plain hover is no drag.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
            const auto [x, y] = windowFraction(event.motion.x, event.motion.y, width, height);
            sink_.touchMoved(x, y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            sink_.touchEnded();
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device "which" is a device index, but for a removed one it is an instance
        // id, so the two calls take different kinds of number.
        openController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto key = keyForControllerButton(event.cbutton.button)) {
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                sink_.keyDown(*key);
            else
                sink_.keyUp(*key);
        }
        break;
    default:
        break;
    }
}

} // namespace desktop
