/*
 * Creates a memory surface, draws into it through the shared SDL code and hands its pixels back
 * after flushing pending commands.
 */
#include "stage/render/SoftwareRenderer.h"

#include <cstring>

namespace stage {

namespace {

SDL_Surface* makeSurface(int width, int height)
{
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

} // namespace

// The surface is made first because the base class needs it before surface_ exists.
SoftwareRenderer::SoftwareRenderer(int width, int height) : SoftwareRenderer(makeSurface(width, height)) {}

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface)
    : SdlRenderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr), surface_(surface, SDL_FreeSurface)
{
}

// The renderer (in the base) draws into surface_, so it must go first.
SoftwareRenderer::~SoftwareRenderer() { releaseRenderer(); }

SDL_Surface* SoftwareRenderer::surface()
{
    if (sdlRenderer()) SDL_RenderFlush(sdlRenderer());
    return surface_.get();
}

Color4B SoftwareRenderer::pixelAt(int x, int y)
{
    SDL_Surface* s = surface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 255};
    // Rows are pitch bytes apart, which may exceed width x 4; RGBA32 stores red, green, blue,
    // alpha in byte order.
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace stage
