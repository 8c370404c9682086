// Text on screen, from a TrueType font (rendered into one texture) or a BMFont bitmap font
// (one quad per glyph). Its content size is the text's extent, or the dimensions given; lines
// break at '\n' and, for TrueType text with a width, between words.
#pragma once

#include "stage/render/QuadUv.h"
#include "stage/scene/Node.h"
#include "stage/scene/Texture.h"
#include "stage/ui/BitmapFont.h"
#include "stage/ui/TextAlignment.h"
#include "stage/ui/TtfFont.h"

#include <string>
#include <vector>

namespace stage {

class Label : public Node {
public:
    /// A TrueType label. `fontFile` is an asset name or an absolute path; "" means the system
    /// font. `dimensions` 0 x 0 sizes the box to the text; a width wraps the text to it; a
    /// height fixes the box's height. When the font cannot be opened the log names it and the
    /// label keeps its text but draws nothing.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    /// A bitmap-font label of the .fnt `fntFile`; a missing or malformed font (or page) is
    /// logged by name and the label draws nothing.
    static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                          TextHAlignment hAlign = TextHAlignment::Left);

    /// An empty label without a font.
    Label();

    /// Switches to a TrueType font; false (label unchanged, `error` naming the file) when it
    /// cannot be opened.
    [[nodiscard]] bool setTTFFont(const std::string& fontFile, float fontSize, std::string* error = nullptr);
    /// Switches to a bitmap font; false (label unchanged, `error` naming the file) on failure.
    [[nodiscard]] bool setBMFont(const std::string& fntFile, std::string* error = nullptr);
    [[nodiscard]] bool hasFont() const { return ttf_ || bitmap_; }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setDimensions(Size dimensions);
    [[nodiscard]] Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a);
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return vAlign_; }
    /// The TrueType size in points (0 for a bitmap font).
    [[nodiscard]] float getFontSize() const { return ttf_ ? static_cast<float>(ttf_->pointSize()) : 0.0f; }
    /// Lines after breaking, as laid out last.
    [[nodiscard]] std::size_t getLineCount() const { return lineCount_; }

    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    struct GlyphQuad {
        const Texture* texture;
        Rect rect;  // in the label's box, y up
        QuadUv uv;
    };

    void relayout();
    void layoutTtf();
    void layoutBitmap();

    std::string text_;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    RefPtr<TtfFont> ttf_;
    RefPtr<BitmapFont> bitmap_;
    RefPtr<Texture> rendered_;  // the TrueType text, white on transparent
    std::vector<GlyphQuad> quads_;
    Rect inkBounds_;  // union of the quads, for skipping labels off screen
    std::size_t lineCount_ = 0;
};

} // namespace stage
