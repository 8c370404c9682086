// Delivery of input events to the engine's dispatchers.
#include "desktop/StageInputSink.h"

#include "stage/input/KeyDispatcher.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/stage/Stage.h"

#include <array>

namespace desktop {

namespace {
// Key events are looked up in a fixed table and handed to the stage's key dispatcher, while
// touches are scaled from fractions to points for its touch dispatcher. The last touch point is
// kept between calls, because the end of a touch arrives without a position.
struct KeyPair {
    KeyName name;
    stage::KeyCode code;
};

// Rows are matched by name, so their order is free. Too many rows fail to compile, but a missing
// one does not, so a new key name needs its row added here.
constexpr std::array<KeyPair, kKeyNameCount> kKeyCodes{{
    {KeyName::Left, stage::KeyCode::left},
    {KeyName::Right, stage::KeyCode::right},
    {KeyName::Up, stage::KeyCode::up},
    {KeyName::Down, stage::KeyCode::down},
    {KeyName::Enter, stage::KeyCode::enter},
    {KeyName::Back, stage::KeyCode::back},
    {KeyName::DpadLeft, stage::KeyCode::dpadLeft},
    {KeyName::DpadRight, stage::KeyCode::dpadRight},
    {KeyName::DpadUp, stage::KeyCode::dpadUp},
    {KeyName::DpadDown, stage::KeyCode::dpadDown},
    {KeyName::DpadCenter, stage::KeyCode::dpadCenter},
}};
} // namespace

stage::KeyCode keyCodeFor(KeyName key)
{
    for (const auto& k : kKeyCodes)
        if (k.name == key)
            return k.code;
    // A name without a row acts as the back key.
    return stage::KeyCode::back;
}

stage::Vec2 StageInputSink::toPoints(double x, double y) const
{
    const stage::Size size = stage_.getVisibleSize();
    // With a visible size of 800 x 480, (0.5, 0.25) becomes (400, 120).
    return stage::Vec2(static_cast<float>(x * size.width), static_cast<float>(y * size.height));
}

void StageInputSink::keyDown(KeyName key) { stage_.keyDispatcher().handleKeyPressed(keyCodeFor(key)); }

void StageInputSink::keyUp(KeyName key) { stage_.keyDispatcher().handleKeyReleased(keyCodeFor(key)); }

void StageInputSink::touchBegan(double x, double y)
{
    // Stored even without a later move, so a plain tap ends where it began.
    last_ = toPoints(x, y);
    stage_.touchDispatcher().handleTouchBegan(last_);
}

void StageInputSink::touchMoved(double x, double y)
{
    last_ = toPoints(x, y);
    stage_.touchDispatcher().handleTouchMoved(last_);
}

void StageInputSink::touchEnded() { stage_.touchDispatcher().handleTouchEnded(last_); }

void StageInputSink::screenshot(const std::string& file)
{
    std::string why;
    // The write is tried on every call; only the text of the first failure is kept.
    if (!stage_.screenshot(file, &why) && firstError_.empty())
        // The stage's reason already starts with the file name.
        firstError_ = "cannot write the screenshot " + (why.empty() ? file : why);
}

} // namespace desktop
