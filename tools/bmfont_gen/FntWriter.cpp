// AngelCode text format: one "tag key=value ..." line per record; strings are quoted.
#include "FntWriter.h"

namespace tools {

// Builds the whole description as one string, in the order info, common, page, chars, kernings,
// with one line per glyph in the order of the vector. The caller supplies finished numbers;
// nothing is measured or checked here. Colour, style and channel settings are fixed text, so they
// do not vary with the font.
std::string fntText(const FntFont& f)
{
    // One value serves as both the horizontal and the vertical spacing.
    const std::string sp = std::to_string(f.spacing);
    std::string out = "info face=\"" + f.face + "\" size=" + std::to_string(f.size) +
                      " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" +
                      sp + "," + sp + " outline=0\n";
    out += "common lineHeight=" + std::to_string(f.lineHeight) + " base=" + std::to_string(f.base) +
           " scaleW=" + std::to_string(f.pageWidth) + " scaleH=" + std::to_string(f.pageHeight) +
           " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    out += "page id=0 file=\"" + f.pageFile + "\"\n";
    // Taken from the same vector as the loop below, so the count matches the lines that follow.
    out += "chars count=" + std::to_string(f.glyphs.size()) + "\n";
    for (const FntGlyph& g : f.glyphs) {
        out += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
               " width=" + std::to_string(g.width) + " height=" + std::to_string(g.height) +
               " xoffset=" + std::to_string(g.xOffset) + " yoffset=" + std::to_string(g.yOffset) +
               " xadvance=" + std::to_string(g.xAdvance) + " page=0 chnl=15\n";
    }
    out += "kernings count=0\n";
    return out;
}

} // namespace tools
