/*
 * Turns a string into textured quads and queues them for drawing. Changing the font, text, box or
 * alignment runs relayout(), which drops the old quads and builds new ones. A TrueType text is
 * painted into one texture shown by one quad, while a bitmap font gives a quad per visible glyph,
 * cut from the font's pages. draw() reads only the stored quads and their bounds, so a change that
 * affects layout must go through relayout() first.
 */
#include "stage/ui/Label.h"

#include "stage/files/AssetFailures.h"

#include "stage/base/Log.h"
#include "stage/render/RenderContext.h"
#include "stage/ui/FontCache.h"
#include "stage/ui/LineBreaker.h"
#include "stage/base/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace stage {

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto label = makeRef<Label>();
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->text_ = text;
    std::string error;
    // The setter lays out the text only on success. After a failure relayout() runs without a
    // font, which gives the label its box and no quads; the text is kept for a later font.
    if (!label->setTTFFont(fontFile, fontSize, &error)) {
        reportAssetFailure(error);
        label->relayout();
    }
    return label;
}

RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign)
{
    auto label = makeRef<Label>();
    label->hAlign_ = hAlign;
    label->text_ = text;
    std::string error;
    if (!label->setBMFont(fntFile, &error)) {
        reportAssetFailure(error);
        label->relayout();
    }
    return label;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

bool Label::setTTFFont(const std::string& fontFile, float fontSize, std::string* error)
{
    // Sizes are whole points: 12.5 becomes 13, and 12.6 then shares the same cached face.
    const int points = static_cast<int>(std::lround(fontSize));
    RefPtr<TtfFont> font = FontCache::instance().ttf(fontFile, points, error);
    if (!font) return false;
    ttf_ = std::move(font);
    // This may free the old font while quads_ still point at its pages, so relayout() has to
    // follow before anything draws.
    bitmap_.reset();
    relayout();
    return true;
}

bool Label::setBMFont(const std::string& fntFile, std::string* error)
{
    RefPtr<BitmapFont> font = FontCache::instance().bitmap(fntFile, error);
    if (!font) return false;
    bitmap_ = std::move(font);
    ttf_.reset();
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(Size dimensions)
{
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a)
{
    if (a == hAlign_) return;
    hAlign_ = a;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment a)
{
    if (a == vAlign_) return;
    vAlign_ = a;
    relayout();
}

void Label::relayout()
{
    // Quads hold plain texture pointers, so they go before the texture that rendered_ owns.
    quads_.clear();
    rendered_.reset();
    lineCount_ = 0;
    if (ttf_) layoutTtf();
    else if (bitmap_) layoutBitmap();
    else setContentSize(dimensions_);
    inkBounds_ = {};
    if (quads_.empty()) return;
    // Starts from the first quad, because starting from an empty rectangle would stretch the
    // bounds to the origin.
    float x0 = quads_.front().rect.minX(), y0 = quads_.front().rect.minY();
    float x1 = quads_.front().rect.maxX(), y1 = quads_.front().rect.maxY();
    for (const GlyphQuad& q : quads_) {
        x0 = std::min(x0, q.rect.minX());
        y0 = std::min(y0, q.rect.minY());
        x1 = std::max(x1, q.rect.maxX());
        y1 = std::max(y1, q.rect.maxY());
    }
    inkBounds_ = {x0, y0, x1 - x0, y1 - y0};
}

void Label::layoutTtf()
{
    const TtfFont& font = *ttf_;
    const std::vector<std::string> lines =
        breakLines(text_, dimensions_.width, [&font](std::string_view s) { return static_cast<float>(font.measure(s)); });
    lineCount_ = lines.size();
    std::vector<int> widths;
    int textWidth = 0;
    for (const std::string& line : lines) {
        widths.push_back(font.measure(line));
        textWidth = std::max(textWidth, widths.back());
    }
    // Lines are never set closer than the font height. With height 20 and line skip 24, three
    // lines take 20 + 2 * 24 = 68 pixels.
    const int step = std::max(font.lineSkip(), font.height());
    const int textHeight = lines.empty() ? 0 : font.height() + static_cast<int>(lines.size() - 1) * step;
    const Size box{dimensions_.width > 0 ? dimensions_.width : static_cast<float>(textWidth),
                   dimensions_.height > 0 ? dimensions_.height : static_cast<float>(textHeight)};
    setContentSize(box);

    const int w = static_cast<int>(std::ceil(box.width));
    const int h = static_cast<int>(std::ceil(box.height));
    // The content size is already set, so a label without visible text still takes up its box.
    if (w <= 0 || h <= 0 || textWidth == 0) return;
    // White on transparent; the node's colour tints it when drawn, so a colour change costs nothing.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    const int top = static_cast<int>(std::lround(alignedTop(vAlign_, box.height, static_cast<float>(textHeight))));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto surface = font.renderLine(lines[i]);
        // A line that yields no surface still keeps its place, as y0 comes from the line's index.
        if (!surface) continue;
        const int x0 = static_cast<int>(std::lround(alignedX(hAlign_, box.width, static_cast<float>(widths[i]))));
        const int y0 = top + static_cast<int>(i) * step;
        if (SDL_LockSurface(surface.get()) != 0) continue;
        const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            const int dy = y0 + y;
            // Rows and columns outside the box are dropped, so text larger than fixed dimensions
            // is cut at the edges, and dst stays inside pixels.
            if (dy < 0 || dy >= h) continue;
            for (int x = 0; x < surface->w; ++x) {
                const int dx = x0 + x;
                if (dx < 0 || dx >= w) continue;
                const std::uint8_t alpha = src[y * surface->pitch + x * 4 + 3];
                std::uint8_t* dst = &pixels[(static_cast<std::size_t>(dy) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(dx)) * 4];
                dst[0] = dst[1] = dst[2] = 255;
                // Lines may overlap by a few rows; the stronger coverage wins.
                dst[3] = std::max(dst[3], alpha);
            }
        }
        SDL_UnlockSurface(surface.get());
    }
    rendered_ = Texture::createFromPixels(w, h, pixels.data(), "label:" + text_.substr(0, 32));
    const float texW = static_cast<float>(w), texH = static_cast<float>(h);
    // Node space has y going up. A box 30.5 high gets a 31-pixel texture placed at y -0.5, so the
    // tops meet and the rounding hangs out below.
    quads_.push_back({rendered_.get(), {0, box.height - texH, texW, texH},
                      QuadUv::fromPixelRect(*rendered_, {0, 0, texW, texH})});
}

void Label::layoutBitmap()
{
    const BitmapFontData& data = bitmap_->data();
    struct Placed {
        const BitmapGlyph* glyph;
        float x;
        std::size_t line;
    };
    // Glyphs are first placed from the start of their line, because alignment needs the line's
    // full width, known only once the line ends.
    std::vector<Placed> placed;
    std::vector<float> widths(1, 0.0f);
    float pen = 0;
    char32_t previous = 0;
    for (char32_t cp : decodeUtf8(text_)) {
        // Only a line feed starts a new line here; the width in dimensions_ sets the box and the
        // alignment but wraps nothing.
        if (cp == '\n') {
            widths.back() = pen;
            widths.push_back(0);
            pen = 0;
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = data.glyph(cp);
        if (!glyph) {
            previous = 0;
            continue;
        }
        // Kerning moves the pen before the glyph is placed: after an advance of 10, a kerning of
        // -2 and an xOffset of 1 put the next glyph at 9. A line start or a character the font
        // lacks clears previous, so no pair spans it.
        if (previous) pen += static_cast<float>(data.kerning(previous, cp));
        placed.push_back({glyph, pen + static_cast<float>(glyph->xOffset), widths.size() - 1});
        pen += static_cast<float>(glyph->xAdvance);
        previous = cp;
    }
    widths.back() = pen;
    // widths starts with one entry, which would count an empty text as one line. A text ending in
    // a line feed does keep its empty last line.
    if (text_.empty()) widths.clear();
    lineCount_ = widths.size();

    const float lineHeight = static_cast<float>(data.lineHeight);
    const float textWidth = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    const float textHeight = lineHeight * static_cast<float>(widths.size());
    const Size box{dimensions_.width > 0 ? dimensions_.width : textWidth,
                   dimensions_.height > 0 ? dimensions_.height : textHeight};
    setContentSize(box);
    const float top = alignedTop(vAlign_, box.height, textHeight);
    for (const Placed& p : placed) {
        const BitmapGlyph& g = *p.glyph;
        const Texture* page = bitmap_->page(g.page);
        // A glyph without a picture has already advanced the pen, so skipping it here leaves its
        // gap in the line.
        if (!page || g.width <= 0 || g.height <= 0) continue;
        const float x = alignedX(hAlign_, box.width, widths[p.line]) + p.x;
        const float glyphTop = top + static_cast<float>(p.line) * lineHeight + static_cast<float>(g.yOffset);
        const float gw = static_cast<float>(g.width), gh = static_cast<float>(g.height);
        // Flips from top-down to bottom-up: in a box 40 high, a glyph 12 high whose top is 10 down
        // gets its bottom edge at 18.
        quads_.push_back({page, {x, box.height - glyphTop - gh, gw, gh},
                          QuadUv::fromPixelRect(*page, {static_cast<float>(g.x), static_cast<float>(g.y), gw, gh})});
    }
}

void Label::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity)
{
    if (quads_.empty() || opacity == 0) return;
    // Culls by the quads' bounds and not the content size, since bitmap glyphs are not clipped and
    // may reach outside the box.
    if (!toWorld.applyToRect(inkBounds_).intersects(ctx.visibleRect())) return;
    const AffineTransform toPixels = ctx.toPixels(toWorld);
    const Color3B c = getColor();
    for (const GlyphQuad& q : quads_)
        ctx.batch().addRect(q.texture, BlendMode::Alpha, toPixels, q.rect, q.uv, {c.r, c.g, c.b, opacity});
}

} // namespace stage
