// Plain data of an AngelCode BMFont bitmap font: metrics, page files, glyphs and kerning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

/// One character's picture in a page and how to place it. Pixels, origin top-left, y down.
struct BitmapGlyph {
    char32_t id = 0;  ///< the UTF-32 code point
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;  ///< from the pen position to the picture's left edge
    int yOffset = 0;  ///< from the line's top to the picture's top edge
    int xAdvance = 0; ///< how far the pen moves after this character
    int page = 0;
    int channel = 15; ///< bit mask of the texture channels holding the glyph
};

struct BitmapKerning {
    char32_t first = 0;
    char32_t second = 0;
    int amount = 0;
};

/// A whole font: glyphs and kerning pairs sorted by code point for look-up.
struct BitmapFontData {
    std::string face;
    int size = 0;        ///< as written; BMFont writes a negative size for "match char height"
    int lineHeight = 0;  ///< distance between lines
    int base = 0;        ///< from the line's top to the base line
    int scaleWidth = 0;  ///< the page size every glyph must fit into
    int scaleHeight = 0;
    std::vector<std::string> pageFiles;  ///< by page id, as written, relative to the font's folder
    std::vector<std::string> pagePaths;  ///< by page id, joined to the font file's folder
    std::vector<BitmapGlyph> glyphs;     ///< ascending id
    std::vector<BitmapKerning> kernings; ///< ascending (first, second)

    /// The glyph of `id`, or nullptr when the font lacks it.
    const BitmapGlyph* glyph(char32_t id) const;
    /// The kerning to add between `first` and `second`; 0 when the font has none.
    int kerning(char32_t first, char32_t second) const;
};

} // namespace stage
