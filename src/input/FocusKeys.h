// Which keys move the focus of a screen's focus list and which press the focused entry, as
// constant tables per screen layout. The back key is not here: screens act on its release.
#pragma once

#include "stage/input/KeyCode.h"

#include <span>

namespace delvix {

enum class FocusKeyRole {
    none,      ///< the screen may use the key for something else
    previous,  ///< focus the previous entry
    next,      ///< focus the next entry
    activate,  ///< press the focused entry
};

struct FocusKeyBinding {
    stage::KeyCode key;
    FocusKeyRole role;
};

/// Buttons in a row (main menu, pause menu): left and right, arrows or d-pad; enter or d-pad centre.
inline constexpr FocusKeyBinding kRowFocusKeys[] = {
    {stage::KeyCode::left, FocusKeyRole::previous},      {stage::KeyCode::dpadLeft, FocusKeyRole::previous},
    {stage::KeyCode::right, FocusKeyRole::next},         {stage::KeyCode::dpadRight, FocusKeyRole::next},
    {stage::KeyCode::dpadCenter, FocusKeyRole::activate}, {stage::KeyCode::enter, FocusKeyRole::activate},
};

/// Entries in a column (options, statistics): up and down, arrows or d-pad; enter or d-pad centre.
inline constexpr FocusKeyBinding kColumnFocusKeys[] = {
    {stage::KeyCode::up, FocusKeyRole::previous},         {stage::KeyCode::dpadUp, FocusKeyRole::previous},
    {stage::KeyCode::down, FocusKeyRole::next},           {stage::KeyCode::dpadDown, FocusKeyRole::next},
    {stage::KeyCode::dpadCenter, FocusKeyRole::activate}, {stage::KeyCode::enter, FocusKeyRole::activate},
};

/// A column driven by the keyboard alone (credits): the up and down arrows and enter.
inline constexpr FocusKeyBinding kKeyboardColumnFocusKeys[] = {
    {stage::KeyCode::up, FocusKeyRole::previous},
    {stage::KeyCode::down, FocusKeyRole::next},
    {stage::KeyCode::enter, FocusKeyRole::activate},
};

/// The role of `key` in `keys`; none when the table does not name it.
constexpr FocusKeyRole focusKeyRole(std::span<const FocusKeyBinding> keys, stage::KeyCode key)
{
    for (const FocusKeyBinding& binding : keys)
        if (binding.key == key) return binding.role;
    return FocusKeyRole::none;
}

} // namespace delvix
