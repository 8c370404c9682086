// Fuzzes the BMFont text parser; every parsed glyph must lie in its page and be found by id.
#include "stage/formats/BmFontParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = stage::parseBmFont(text, "fuzz.fnt");
    if (!result.ok())
        return 0;
    for (const stage::BitmapGlyph& g : result->glyphs) {
        if (g.x + g.width > result->scaleWidth || g.y + g.height > result->scaleHeight ||
            static_cast<std::size_t>(g.page) >= result->pageFiles.size() || result->glyph(g.id) != &g)
            std::abort();
    }
    return 0;
}
