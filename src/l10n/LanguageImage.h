// Button pictures with their caption drawn in, for the languages that have them.
#pragma once

#include <array>
#include <string_view>

namespace delvix {

/// A picture that stands for the button `key` while the language `code` is current.
struct LanguageImage {
    std::string_view code;
    std::string_view key;
    std::string_view image;
};

/// A language without rows here gets plain buttons with translated captions.
inline constexpr std::array<LanguageImage, 10> kLanguageImages{{
    {"en", "btnYes", "images/btn_yes.png"},
    {"en", "btnNo", "images/btn_no.png"},
    {"en", "btnContinue", "images/mainmenu/btn_continue.png"},
    {"en", "btnNewGame", "images/mainmenu/btn_newGame.png"},
    {"en", "btnMenu", "images/mainmenu/btn_exitToMenu.png"},
    {"en", "btnMap", "images/mainmenu/btn_map.png"},
    {"en", "btnSave", "images/mainmenu/btn_save.png"},
    {"en", "btnUse", "images/btn_use.png"},
    {"en", "btnBuy", "images/btn_buy.png"},
    {"en", "btnCredits", "images/options/btn_credits.png"},
}};

} // namespace delvix
