#include "stage/ui/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace stage {

namespace {

struct PatternDeleter { void operator()(FcPattern* p) const { FcPatternDestroy(p); } };
struct LangSetDeleter { void operator()(FcLangSet* l) const { FcLangSetDestroy(l); } };
struct ConfigDeleter { void operator()(FcConfig* c) const { FcConfigDestroy(c); } };
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::optional<SystemFontFile> lookUp(std::string& why)
{
    // A configuration of our own, dropped after the one look-up, rather than fontconfig's
    // process-wide one that would live (unfreed) to the end of the run.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        why = "fontconfig cannot load its configuration";
        return std::nullopt;
    }
    Pattern pattern(FcPatternCreate());
    std::unique_ptr<FcLangSet, LangSetDeleter> langs(FcLangSetCreate());
    if (!pattern || !langs) {
        why = "fontconfig is out of memory";
        return std::nullopt;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcLangSetAdd(langs.get(), reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs.get());
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        why = "fontconfig matches no sans-serif font for zh-cn";
        return std::nullopt;
    }
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return SystemFontFile{reinterpret_cast<const char*>(file), index};
}

} // namespace

std::optional<SystemFontFile> findSystemFont(std::string* error)
{
    // Fontconfig's answer does not change during a run, and asking it costs a scan.
    static std::string why;
    static const std::optional<SystemFontFile> found = lookUp(why);
    if (!found && error) *error = "no system font: " + why;
    return found;
}

} // namespace stage
