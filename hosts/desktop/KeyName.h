// The eleven keys a script or a recording can name, and their script spellings.
#pragma once

#include <optional>
#include <string_view>

namespace desktop {

enum class KeyName {
    Left,
    Right,
    Up,
    Down,
    Enter,
    Back,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    DpadCenter,
};

inline constexpr int kKeyNameCount = 11;

/// The key a script word names ("dpad-center"); nothing for any other word.
std::optional<KeyName> keyNameFromText(std::string_view word);
/// The script word of a key.
std::string_view keyNameText(KeyName key);

} // namespace desktop
