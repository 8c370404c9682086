// The game scene's text labels.
#include "world/GameTextLabel.h"

namespace delvix {

namespace {

// Until the language layer chooses the font and its scale, the English row's are used.
constexpr const char* kTextFont = "fonts/Cartwheel.ttf";
constexpr float kTextFontScale = 1.0F;

} // namespace

stage::RefPtr<stage::Label> makeGameTextLabel(const std::string& text, float baseSize)
{
    return stage::Label::createWithTTF(text, kTextFont, baseSize * kTextFontScale);
}

} // namespace delvix
