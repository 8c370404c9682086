// What the window and the software back ends share: drawing through an SDL_Renderer with
// SDL_RenderGeometry, and saving its pixels as PNG.
#pragma once

#include "stage/render/Renderer.h"

#include <memory>

namespace stage {

class SdlRenderer : public Renderer {
public:
    [[nodiscard]] int pixelWidth() const override;
    [[nodiscard]] int pixelHeight() const override;
    void beginFrame(Color4B clearColor) override;
    void drawTriangles(const Texture* texture, BlendMode mode, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void setClipRect(const SDL_Rect* pixels) override;
    void endFrame() override;
    /// Reads the pixels back with SDL_RenderReadPixels.
    [[nodiscard]] bool saveFrame(const std::string& path, std::string* error) override;

    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_.get(); }

protected:
    /// Takes ownership of `renderer` (may be null when creation failed; then nothing draws).
    explicit SdlRenderer(SDL_Renderer* renderer);
    /// Destroys the SDL renderer early, for subclasses whose own members it draws into.
    void releaseRenderer() { renderer_.reset(); }

private:
    // Shared so that textures can tell whether their upload's renderer still lives.
    std::shared_ptr<SDL_Renderer> renderer_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace stage
