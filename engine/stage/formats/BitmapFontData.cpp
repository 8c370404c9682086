// Look-ups over a parsed bitmap font; binary searches over the sorted tables.
#include "stage/formats/BitmapFontData.h"

#include <algorithm>

namespace stage {

// Finds glyphs and kerning amounts by binary search, so both tables must already be in ascending
// order or entries will be missed. The glyph pointer leads into the vector and dangles once that
// vector reallocates.
const BitmapGlyph* BitmapFontData::glyph(char32_t id) const
{
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), id,
                                     [](const BitmapGlyph& g, char32_t v) { return g.id < v; });
    return it != glyphs.end() && it->id == id ? &*it : nullptr;
}

int BitmapFontData::kerning(char32_t first, char32_t second) const
{
    const auto before = [](const BitmapKerning& k, std::pair<char32_t, char32_t> v) {
        return k.first < v.first || (k.first == v.first && k.second < v.second);
    };
    // If a pair is stored more than once, this lands on the first of them.
    const auto it = std::lower_bound(kernings.begin(), kernings.end(), std::pair{first, second}, before);
    return it != kernings.end() && it->first == first && it->second == second ? it->amount : 0;
}

} // namespace stage
