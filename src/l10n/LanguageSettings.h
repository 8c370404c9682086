// The languages the game can be played in: one row per language, in cycling order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace delvix {

/// One language: its catalog, how its labels are drawn and how the options screen shows it.
struct LanguageSettings {
    std::int32_t id;              ///< place in the cycling order, from 0
    std::string_view code;        ///< also handed to the catalog reader
    std::string_view name;
    std::string_view nativeName;
    std::string_view ttfFont;     ///< label font file; empty means the system font
    std::string_view catalog;     ///< asset name of the MO catalog
    std::string_view sprite;      ///< atlas frame of the flag
    float fontScale;              ///< multiplier of every label's base font size
    std::array<std::int32_t, 3> flags;  ///< carried by every row, read by nothing
};

/// The Chinese row has no font file: the system font is the one sure to cover its script.
inline constexpr std::array<LanguageSettings, 2> kLanguageTable{{
    {0, "ch", "Chinese simpl", "Chinese simpl", "", "lng/zh_Ch.mo", "obj_flag_zh.png", 0.9F, {1, 0, 0}},
    {1, "en", "English", "English", "fonts/Cartwheel.ttf", "lng/en.mo", "obj_flag_en.png", 1.0F, {1, 0, 0}},
}};

} // namespace delvix
