/*
 * Keeps a picture as an RGBA surface and uploads it to a renderer when nativeFor is called. The
 * surface outlives the upload, so a change of renderer is met by uploading again. The upload and
 * its owner are cached together and cleared together by releaseNative.
 */
#include "stage/scene/Texture.h"

#include <SDL.h>

#include <cstring>

namespace stage {

namespace {

bool anyTransparentPixel(const SDL_Surface* s)
{
    const auto* base = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * s->pitch;
        // RGBA32 keeps bytes in R, G, B, A order whatever the machine's byte order.
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return true;
    }
    return false;
}

} // namespace

void Texture::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Texture::Texture(SDL_Surface* rgbaSurface, std::string name)
    : surface_(rgbaSurface), name_(std::move(name)), width_(rgbaSurface->w), height_(rgbaSurface->h),
      hasTransparentPixels_(anyTransparentPixel(rgbaSurface))
{
}

RefPtr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string name, std::string* error)
{
    if (!surface) {
        if (error) *error = name + ": no picture";
        return {};
    }
    // Makes a new surface for the texture to own; the caller still owns the one passed in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        if (error) *error = name + ": " + SDL_GetError();
        return {};
    }
    return RefPtr<Texture>(new Texture(rgba, std::move(name)));
}

RefPtr<Texture> Texture::createFromPixels(int width, int height, const std::uint8_t* rgba, std::string name)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    // Source rows are tightly packed, but the surface's pitch may include padding, so rows are
    // copied one at a time.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    rgba + static_cast<std::ptrdiff_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    return RefPtr<Texture>(new Texture(s, std::move(name)));
}

Texture::~Texture() { releaseNative(); }

void Texture::releaseNative() const
{
    // Destroyed only while its renderer lives; otherwise the pointer is already stale and is just
    // forgotten.
    if (native_ && nativeOwner_.lock()) SDL_DestroyTexture(native_);
    native_ = nullptr;
    nativeOwner_.reset();
}

SDL_Texture* Texture::nativeFor(const std::shared_ptr<SDL_Renderer>& renderer) const
{
    // Compares control blocks, not addresses, so a new renderer placed where a dead one stood
    // still counts as different.
    const bool sameOwner = !nativeOwner_.owner_before(renderer) && !renderer.owner_before(nativeOwner_);
    if (native_ && !sameOwner) releaseNative();
    if (!native_) {
        native_ = SDL_CreateTextureFromSurface(renderer.get(), surface_.get());
        if (!native_) return nullptr;
        nativeOwner_ = renderer;
        // Records the opposite filter, so the check below is sure to set the scale mode on a fresh
        // upload.
        nativeFilter_ = filter_ == TextureFilter::Linear ? TextureFilter::Nearest : TextureFilter::Linear;
    }
    if (nativeFilter_ != filter_) {
        SDL_SetTextureScaleMode(native_, filter_ == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        nativeFilter_ = filter_;
    }
    return native_;
}

} // namespace stage
