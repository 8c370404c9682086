// Held-key tables and what the frame step derives from them.
#include "world/rules/KeyTables.h"

#include <algorithm>

namespace delvix {

using stage::KeyCode;

// Records key presses and releases in two parallel tables and turns them into steering, map
// panning and confirms. Both tables change together except when a confirm is taken, which leaves
// the direction table as it was. A code whose index lies past the tables is dropped here.
void KeyTables::set(KeyCode code, bool down)
{
    const std::size_t i = stage::keyIndex(code);
    if (i >= stage::kKeyCodeCount) {
        return;
    }
    direction_[i] = down;
    confirm_[i] = down;
}

void KeyTables::clear()
{
    direction_.fill(false);
    confirm_.fill(false);
}

bool KeyTables::takeConfirm()
{
    const std::size_t enter = stage::keyIndex(KeyCode::enter);
    const bool confirmed = confirm_[enter] || confirm_[stage::keyIndex(KeyCode::dpadCenter)];
    if (confirmed) {
        confirm_[enter] = false;
    }
    return confirmed;
}

Steer KeyTables::applyDirections(Steer steer) const
{
    if (eitherHeld(KeyCode::left, KeyCode::dpadLeft)) {
        // min keeps a stronger leftward value and lifts a weaker one: -0.4 becomes -1. With left
        // and right both held, the later max turns -1 into 1, so right wins; down wins over up
        // likewise.
        steer.dx = std::min(steer.dx, -1.0F);
    }
    if (eitherHeld(KeyCode::right, KeyCode::dpadRight)) {
        steer.dx = std::max(steer.dx, 1.0F);
    }
    if (eitherHeld(KeyCode::up, KeyCode::dpadUp)) {
        steer.dy = std::max(steer.dy, 1.0F);
    }
    if (eitherHeld(KeyCode::down, KeyCode::dpadDown)) {
        steer.dy = std::min(steer.dy, -1.0F);
    }
    return steer;
}

stage::Vec2 KeyTables::mapPan() const
{
    stage::Vec2 pan;
    // Signs are opposite to those of applyDirections, and a later assignment overrides an earlier
    // one.
    if (eitherHeld(KeyCode::left, KeyCode::dpadLeft)) {
        pan.x = 1;
    }
    if (eitherHeld(KeyCode::right, KeyCode::dpadRight)) {
        pan.x = -1;
    }
    if (eitherHeld(KeyCode::up, KeyCode::dpadUp)) {
        pan.y = -1;
    }
    if (eitherHeld(KeyCode::down, KeyCode::dpadDown)) {
        pan.y = 1;
    }
    return pan;
}

} // namespace delvix
