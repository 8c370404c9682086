/*
 * Wraps an SDL_ttf font for measuring and drawing single lines of text. open is the way in: it
 * starts SDL_ttf if needed, checks the size and hands the opened font to an object that closes it
 * when destroyed.
 */
#include "stage/ui/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace stage {

namespace {

// Checking TTF_WasInit first keeps repeated opens from raising SDL_ttf's initialisation count.
bool ensureTtf(std::string* error)
{
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    if (error) *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return false;
}

void freeSurface(SDL_Surface* s) { SDL_FreeSurface(s); }

} // namespace

void TtfFont::FontCloser::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

TtfFont::TtfFont(TTF_Font* font, std::string path, int pointSize)
    : font_(font), path_(std::move(path)), pointSize_(pointSize)
{
}

TtfFont::~TtfFont() = default;

RefPtr<TtfFont> TtfFont::open(const std::string& path, int pointSize, long faceIndex, std::string* error)
{
    if (!ensureTtf(error)) return {};
    if (pointSize <= 0) {
        if (error) *error = "cannot open font " + path + ": size " + std::to_string(pointSize) + " is not positive";
        return {};
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pointSize, faceIndex);
    if (!font) {
        if (error) *error = "cannot open font " + path + ": " + TTF_GetError();
        return {};
    }
    // The constructor is private, hence `new` here.
    return RefPtr<TtfFont>(new TtfFont(font, path, pointSize));
}

int TtfFont::height() const { return TTF_FontHeight(font_.get()); }

int TtfFont::lineSkip() const { return TTF_FontLineSkip(font_.get()); }

// Gives 0 for empty text and also when SDL_ttf fails.
int TtfFont::measure(std::string_view text) const
{
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // A string_view need not end in NUL, so the text is copied into a string first.
    if (TTF_SizeUTF8(font_.get(), std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

bool TtfFont::hasGlyph(char32_t codePoint) const { return TTF_GlyphIsProvided32(font_.get(), codePoint) != 0; }

std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> TtfFont::renderLine(std::string_view text) const
{
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> none(nullptr, freeSurface);
    if (text.empty()) return none;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> drawn(
        TTF_RenderUTF8_Blended(font_.get(), std::string(text).c_str(), SDL_Color{255, 255, 255, 255}), freeSurface);
    if (!drawn) return none;
    // Converted so the bytes lie in R, G, B, A order on any platform; a failed conversion also
    // yields null.
    return {SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0), freeSurface};
}

} // namespace stage
