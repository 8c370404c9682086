/*
 * Picks an SDL renderer for a window, trying acceleration first and software second, and passes it
 * to the base, null if both fail.
 */
#include "stage/render/WindowRenderer.h"

#include "stage/base/Log.h"

namespace stage {

namespace {

SDL_Renderer* createFor(SDL_Window* window, bool vsync)
{
    if (!window) return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        logf("accelerated renderer unavailable (%s); drawing in software", SDL_GetError());
        // The second attempt requests software alone, so the vsync flag is not carried over.
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) logf("cannot create a renderer for the window: %s", SDL_GetError());
    return r;
}

} // namespace

WindowRenderer::WindowRenderer(SDL_Window* window, bool vsync) : SdlRenderer(createFor(window, vsync)) {}

} // namespace stage
