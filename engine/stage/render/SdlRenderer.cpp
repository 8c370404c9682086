/*
 * Carries out the drawing interface with SDL calls on one shared SDL renderer. A frame runs from
 * beginFrame, which refreshes the size and clears, through clips and triangles to endFrame, which
 * presents it. Without a renderer the drawing calls do nothing and saveFrame reports failure.
 */
#include "stage/render/SdlRenderer.h"

#include "stage/base/Log.h"
#include "stage/scene/Texture.h"

#include <SDL_image.h>

namespace stage {

namespace {

SDL_BlendMode sdlBlend(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    }
    return SDL_BLENDMODE_BLEND;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer, SDL_DestroyRenderer)
{
    if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &width_, &height_);
}

int SdlRenderer::pixelWidth() const { return width_; }
int SdlRenderer::pixelHeight() const { return height_; }

void SdlRenderer::beginFrame(Color4B c)
{
    if (!renderer_) return;
    // The output may have been resized since the last frame, so the stored size is read anew.
    SDL_GetRendererOutputSize(renderer_.get(), &width_, &height_);
    // SDL keeps a clip across frames; one left set would cut this frame too.
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::drawTriangles(const Texture* texture, BlendMode mode, const SDL_Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount)
{
    if (!renderer_) return;
    SDL_Texture* native = nullptr;
    if (texture) {
        native = texture->nativeFor(renderer_);
        // Without an upload the triangles are skipped, since a null texture would make SDL draw
        // them as plain colour.
        if (!native) return;
        // SDL takes the blend mode from the texture for textured geometry and from the renderer's
        // draw state for plain geometry.
        SDL_SetTextureBlendMode(native, sdlBlend(mode));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_.get(), sdlBlend(mode));
    }
    SDL_RenderGeometry(renderer_.get(), native, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::setClipRect(const SDL_Rect* pixels)
{
    if (renderer_) SDL_RenderSetClipRect(renderer_.get(), pixels);
}

void SdlRenderer::endFrame()
{
    if (renderer_) SDL_RenderPresent(renderer_.get());
}

bool SdlRenderer::saveFrame(const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (!renderer_) return fail("no renderer");
    // The smart pointer frees the surface on each return below, failures included.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!shot) return fail(SDL_GetError());
    // This has to come before endFrame, because presenting leaves the back buffer's contents
    // undefined.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        return fail(SDL_GetError());
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) return fail(IMG_GetError());
    return true;
}

} // namespace stage
