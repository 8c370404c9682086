// A picture in memory, ready to be drawn by any SDL back end: RGBA pixels plus the back end's
// uploaded copy, made on first use.
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace stage {

enum class TextureFilter : std::uint8_t {
    Linear,   ///< smooth when scaled
    Nearest,  ///< sharp pixels; also keeps neighbouring tiles of a tileset from bleeding
};

class Texture : public Ref {
public:
    /// A texture holding a copy of `surface`'s pixels (any format). Null when SDL cannot
    /// convert it; `error` then says why.
    static RefPtr<Texture> createFromSurface(SDL_Surface* surface, std::string name, std::string* error = nullptr);
    /// A texture of `width` x `height` RGBA pixels, rows top to bottom.
    static RefPtr<Texture> createFromPixels(int width, int height, const std::uint8_t* rgba, std::string name);
    ~Texture() override;

    [[nodiscard]] int pixelsWide() const { return width_; }
    [[nodiscard]] int pixelsHigh() const { return height_; }
    [[nodiscard]] Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// The asset name it was loaded from (or the name given at creation).
    [[nodiscard]] const std::string& getName() const { return name_; }
    /// True when some pixel is not fully opaque; such pictures are drawn with blending.
    [[nodiscard]] bool hasTransparentPixels() const { return hasTransparentPixels_; }

    void setFilter(TextureFilter f) { filter_ = f; }
    [[nodiscard]] TextureFilter getFilter() const { return filter_; }

    /// The pixels, SDL_PIXELFORMAT_RGBA32. Owned by the texture.
    [[nodiscard]] SDL_Surface* surface() const { return surface_.get(); }

    /// The copy uploaded to `renderer`, made (or remade, after a change of renderer) on demand.
    /// Null when SDL refuses. For the SDL back ends.
    SDL_Texture* nativeFor(const std::shared_ptr<SDL_Renderer>& renderer) const;

private:
    Texture(SDL_Surface* rgbaSurface, std::string name);
    void releaseNative() const;

    struct SurfaceDeleter { void operator()(SDL_Surface* s) const; };

    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    bool hasTransparentPixels_ = false;
    TextureFilter filter_ = TextureFilter::Linear;

    // The upload belongs to its renderer, which may die first (SDL then frees it for us).
    mutable std::weak_ptr<SDL_Renderer> nativeOwner_;
    mutable SDL_Texture* native_ = nullptr;
    mutable TextureFilter nativeFilter_ = TextureFilter::Linear;
};

} // namespace stage
