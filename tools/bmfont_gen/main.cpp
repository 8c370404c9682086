// bmfont_gen: renders characters of a TTF (and a fallback font for what it lacks) into a bitmap
// font: an AngelCode text .fnt plus one PNG page. Glyphs are white with a dark outline, so a
// label can tint them to any colour.
//
//   bmfont_gen --font F.ttf [--fallback G.ttf] --size PX [--outline PX] --chars UTF8
//              --face NAME --fnt OUT.fnt --page OUT.png
#include "FntWriter.h"
#include "Utf8.h"
#include "atlas_pack/ShelfPacker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// Turns a string of characters into sorted, unique code points, renders each one from the main
// font or the fallback, packs the trimmed bitmaps with packShelves and writes the page PNG, then
// the .fnt text. The rendered glyphs and the pack items are parallel vectors, which works because
// packing keeps the order. Offsets are worked out in renderGlyph, while page positions are filled
// in by main once the layout is known. Fonts are used only between TTF_Init and TTF_Quit.
struct Options {
    std::string font, fallback, chars, face, fnt, page;
    int size = 64;
    int outline = 4;
};

// The same file opened twice, since the outline width is a setting of the font object: one handle
// draws plain glyphs, the other the thicker shape behind them. Both stay null when no font was
// opened.
struct FontPair {
    FontPtr fill{nullptr, TTF_CloseFont};
    FontPtr outline{nullptr, TTF_CloseFont};
};

int fail(const std::string& message)
{
    std::fprintf(stderr, "bmfont_gen: %s\n", message.c_str());
    return 1;
}

// On failure a handle that did open stays in pair and is closed with it.
bool openPair(const std::string& path, const Options& o, bool bold, FontPair& pair)
{
    pair.fill.reset(TTF_OpenFont(path.c_str(), o.size));
    pair.outline.reset(TTF_OpenFont(path.c_str(), o.size));
    if (!pair.fill || !pair.outline)
        return false;
    TTF_SetFontOutline(pair.outline.get(), o.outline);
    if (bold) {
        // Both handles get the style, so that the fill and its outline keep the same shape.
        TTF_SetFontStyle(pair.fill.get(), TTF_STYLE_BOLD);
        TTF_SetFontStyle(pair.outline.get(), TTF_STYLE_BOLD);
    }
    return true;
}

// Used for the page entry and for the default face name, neither of which should carry a
// directory.
std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A null pixels with zero width and height marks a glyph without ink, which still needs its
// advance. Can be moved but not copied, because it owns the surface.
struct Rendered {
    tools::FntGlyph glyph;
    SurfacePtr pixels{nullptr, SDL_FreeSurface};
};

// Draws the outline, then the fill inset by the outline width, and trims the result to its ink.
bool renderGlyph(std::uint32_t cp, const FontPair& fonts, int lineAscent, int outline, Rendered& out,
                 std::string& error)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Metrics come from the plain font, so the box and the advance do not include the outline.
    if (TTF_GlyphMetrics32(fonts.fill.get(), cp, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        error = TTF_GetError();
        return false;
    }
    out.glyph.id = cp;
    // The outline width is added once per glyph: advance 20 with outline 4 becomes 24.
    out.glyph.xAdvance = advance + outline;
    if (maxX <= minX || maxY <= minY)
        return true;  // a space: nothing to draw

    SurfacePtr back(TTF_RenderGlyph32_Blended(fonts.outline.get(), cp, SDL_Color{43, 26, 16, 255}), SDL_FreeSurface);
    SurfacePtr front(TTF_RenderGlyph32_Blended(fonts.fill.get(), cp, SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    if (!back || !front) {
        error = TTF_GetError();
        return false;
    }
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, back->w, back->h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_FillRect(canvas.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(back.get(), SDL_BLENDMODE_BLEND);
    // The soft edges of the white fill have to mix with the dark shape beneath; a plain copy would
    // punch half-transparent pixels into the outline.
    SDL_SetSurfaceBlendMode(front.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(back.get(), nullptr, canvas.get(), nullptr);
    // The outlined picture is larger by the outline width on each side, so the fill moves right
    // and down by that much to sit in its middle.
    SDL_Rect inset{outline, outline, front->w, front->h};
    SDL_BlitSurface(front.get(), nullptr, canvas.get(), &inset);

    // Starts as an inverted box, so the first pixel with ink sets all four edges; x1 still at -1
    // afterwards means that none was found.
    int x0 = canvas->w, y0 = canvas->h, x1 = -1, y1 = -1;
    for (int y = 0; y < canvas->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < canvas->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], canvas->format, &r, &g, &b, &a);
            if (a > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0)
        return true;
    // Both edges are inclusive: ink from column 3 to column 12 is 10 wide.
    out.glyph.width = x1 - x0 + 1;
    out.glyph.height = y1 - y0 + 1;
    // The fill starts at column outline of the canvas, so that column counts as zero. Ink that
    // begins at column 0 with outline 4 gives -4, which lets the outline reach left of the pen.
    out.glyph.xOffset = x0 - outline;
    // Fonts differ in ascent; every glyph is placed on the first font's baseline.
    out.glyph.yOffset = y0 + lineAscent - TTF_FontAscent(fonts.fill.get());
    out.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, out.glyph.width, out.glyph.height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Rect src{x0, y0, out.glyph.width, out.glyph.height};
    // The trimmed copy must keep the exact alpha of the canvas.
    SDL_SetSurfaceBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(canvas.get(), &src, out.pixels.get(), nullptr);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    // Options come as key and value, hence the step of two.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--font") o.font = value;
        else if (key == "--fallback") o.fallback = value;
        else if (key == "--chars") o.chars = value;
        else if (key == "--face") o.face = value;
        else if (key == "--fnt") o.fnt = value;
        else if (key == "--page") o.page = value;
        else if (key == "--size") o.size = std::atoi(value.c_str());
        else if (key == "--outline") o.outline = std::atoi(value.c_str());
        else return fail("unknown option " + key);
    }
    if (o.font.empty() || o.chars.empty() || o.fnt.empty() || o.page.empty() || o.size <= 0 || o.outline < 0)
        return fail("--font, --chars, --fnt, --page and a positive --size are required");
    auto codePoints = tools::decodeUtf8(o.chars);
    if (!codePoints)
        return fail("--chars is not UTF-8");
    // unique removes only neighbouring duplicates, so sorting has to come first: "BAB" becomes A,
    // B. The .fnt lines come out in ascending code point order as a result.
    std::sort(codePoints->begin(), codePoints->end());
    codePoints->erase(std::unique(codePoints->begin(), codePoints->end()), codePoints->end());

    if (TTF_Init() != 0)
        return fail(TTF_GetError());
    FontPair primary;
    FontPair fallback;
    if (!openPair(o.font, o, false, primary))
        return fail(o.font + ": " + TTF_GetError());
    // The fallback (a regular CJK face) is emboldened to match the weight of the number font.
    if (!o.fallback.empty() && !openPair(o.fallback, o, true, fallback))
        return fail(o.fallback + ": " + TTF_GetError());
    // The main font's ascent is the common reference, also for glyphs taken from the fallback.
    const int ascent = TTF_FontAscent(primary.fill.get());

    std::vector<Rendered> glyphs;
    std::string error;
    for (std::uint32_t cp : *codePoints) {
        const FontPair* fonts = &primary;
        // The choice is made per character, so one text may mix both fonts. A character found in
        // neither stops the run before any file is written.
        if (!TTF_GlyphIsProvided32(primary.fill.get(), cp)) {
            if (!fallback.fill || !TTF_GlyphIsProvided32(fallback.fill.get(), cp))
                return fail("no font has U+" + std::to_string(cp) + " \"" + tools::encodeUtf8(cp) + "\"");
            fonts = &fallback;
        }
        Rendered r;
        if (!renderGlyph(cp, *fonts, ascent, o.outline, r, error))
            return fail(error);
        glyphs.push_back(std::move(r));
    }

    std::vector<tools::PackItem> items;
    // Glyphs without ink go in as 0x0 items, which keeps the indices aligned.
    for (const Rendered& r : glyphs)
        items.push_back({tools::encodeUtf8(r.glyph.id), r.glyph.width, r.glyph.height});
    // The gap of 2 equals the default spacing of FntFont, which is not set below; change the two
    // together.
    const tools::PackedPage pageSize = tools::packShelves(items, 2);
    if (pageSize.width == 0)
        return fail("glyphs do not fit a page");
    // If no glyph has ink, the packed height is 0, and the page is still made one pixel high.
    SurfacePtr page(SDL_CreateRGBSurfaceWithFormat(0, pageSize.width, std::max(1, pageSize.height), 32,
                                                   SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface);
    SDL_FillRect(page.get(), nullptr, 0);

    tools::FntFont font;
    font.face = o.face.empty() ? baseName(o.font) : o.face;
    font.size = o.size;
    // Leaves room for the outline above and below the text.
    font.lineHeight = TTF_FontLineSkip(primary.fill.get()) + 2 * o.outline;
    // Vertical offsets count from the top of the outlined picture, so the baseline is lower by one
    // outline width: ascent 50 with outline 4 gives 54.
    font.base = ascent + o.outline;
    font.pageWidth = page->w;
    font.pageHeight = page->h;
    font.pageFile = baseName(o.page);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        tools::FntGlyph g = glyphs[i].glyph;
        // A glyph without pixels keeps position 0,0 but is still listed, so that a space moves the
        // pen.
        if (glyphs[i].pixels) {
            g.x = items[i].x;
            g.y = items[i].y;
            SDL_Rect dst{g.x, g.y, g.width, g.height};
            // Copies the alpha into the transparent page unchanged.
            SDL_SetSurfaceBlendMode(glyphs[i].pixels.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(glyphs[i].pixels.get(), nullptr, page.get(), &dst);
        }
        font.glyphs.push_back(g);
    }
    if (IMG_SavePNG(page.get(), o.page.c_str()) != 0)
        return fail(o.page + ": " + IMG_GetError());
    std::ofstream out(o.fnt, std::ios::binary | std::ios::trunc);
    out << tools::fntText(font);
    // A file that could not be opened or fully written is noticed here, after the flush.
    if (!out.flush())
        return fail(o.fnt + ": cannot write");
    glyphs.clear();
    // Assigning an empty pair closes both fonts now. Left to their destructors they would be
    // closed at the end of main, after TTF_Quit had already shut the library down.
    primary = {};
    fallback = {};
    TTF_Quit();
    return 0;
}
