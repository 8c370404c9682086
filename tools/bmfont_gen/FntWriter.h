// Writes a bitmap font description in AngelCode's text .fnt format (one page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct FntGlyph {
    std::uint32_t id = 0;  ///< Unicode code point
    int x = 0, y = 0, width = 0, height = 0;  ///< rectangle in the page
    int xOffset = 0, yOffset = 0;             ///< from the pen position and the line's top
    int xAdvance = 0;
};

struct FntFont {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;  ///< from the line's top to the baseline
    int pageWidth = 0, pageHeight = 0;
    std::string pageFile;
    int spacing = 2;
    std::vector<FntGlyph> glyphs;
};

/// The .fnt text: info, common, page, chars and an empty kernings block.
std::string fntText(const FntFont& font);

} // namespace tools
