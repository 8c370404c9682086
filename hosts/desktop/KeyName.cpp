// The script spellings of the keys.
#include "desktop/KeyName.h"

#include <array>

namespace desktop {

namespace {
// Maps keys to script words and back by a linear search of one shared table, so both directions
// agree.
struct KeyWord {
    KeyName key;
    std::string_view word;
};

// Needs one row for each KeyName: a missing row would be filled with key Left and an empty word.
constexpr std::array<KeyWord, kKeyNameCount> kKeyWords{{
    {KeyName::Left, "left"},
    {KeyName::Right, "right"},
    {KeyName::Up, "up"},
    {KeyName::Down, "down"},
    {KeyName::Enter, "enter"},
    {KeyName::Back, "back"},
    {KeyName::DpadLeft, "dpad-left"},
    {KeyName::DpadRight, "dpad-right"},
    {KeyName::DpadUp, "dpad-up"},
    {KeyName::DpadDown, "dpad-down"},
    {KeyName::DpadCenter, "dpad-center"},
}};
} // namespace

std::optional<KeyName> keyNameFromText(std::string_view word)
{
    for (const auto& k : kKeyWords)
        if (k.word == word)
            return k.key;
    return std::nullopt;
}

std::string_view keyNameText(KeyName key)
{
    for (const auto& k : kKeyWords)
        if (k.key == key)
            return k.word;
    // Reached only for a value without a row; "?" is no key word, so it does not parse back.
    return "?";
}

} // namespace desktop
