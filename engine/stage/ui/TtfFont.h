// One TrueType face at one size, opened with SDL2_ttf and shared by the labels that use it.
#pragma once

#include "stage/base/Ref.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace stage {

class TtfFont : public Ref {
public:
    /// Opens face `faceIndex` of the font file at `path` at `pointSize`. Null when the file
    /// cannot be opened as a font; `error` then names it and the cause.
    static RefPtr<TtfFont> open(const std::string& path, int pointSize, long faceIndex = 0,
                                std::string* error = nullptr);
    ~TtfFont() override;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] int pointSize() const { return pointSize_; }
    /// Height of one rendered line, in pixels.
    [[nodiscard]] int height() const;
    /// Distance from one line's top to the next's.
    [[nodiscard]] int lineSkip() const;
    /// Width of `text` (UTF-8) as rendered, in pixels.
    [[nodiscard]] int measure(std::string_view text) const;
    /// True when the face has a picture of `codePoint`.
    [[nodiscard]] bool hasGlyph(char32_t codePoint) const;
    /// `text` drawn in white with smooth edges, RGBA32; null for empty text or when SDL_ttf fails.
    [[nodiscard]] std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> renderLine(std::string_view text) const;

private:
    struct FontCloser { void operator()(TTF_Font* f) const; };

    TtfFont(TTF_Font* font, std::string path, int pointSize);

    std::unique_ptr<TTF_Font, FontCloser> font_;
    std::string path_;
    int pointSize_;
};

} // namespace stage
