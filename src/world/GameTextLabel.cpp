// The game scene's text labels.
#include "world/GameTextLabel.h"

#include "l10n/LanguageUtil.h"

namespace delvix {

// Builds the label in the current language's font; a base size of 20 at a font scale of 1.5 gives
// 30.
stage::RefPtr<stage::Label> makeGameTextLabel(const std::string& text, float baseSize)
{
    const LanguageUtil& language = LanguageUtil::instance();
    return stage::Label::createWithTTF(text, language.getCurrTTFFontName(), baseSize * language.getCurrFontScale());
}

} // namespace delvix
