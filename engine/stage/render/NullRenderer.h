// The back end of pure rule tests: draws nothing, only counts what it was given.
#pragma once

#include "stage/render/Renderer.h"

#include <cstddef>

namespace stage {

class NullRenderer : public Renderer {
public:
    /// A pretend surface of `width` x `height` pixels.
    explicit NullRenderer(int width = 800, int height = 480) : width_(width), height_(height) {}

    [[nodiscard]] int pixelWidth() const override { return width_; }
    [[nodiscard]] int pixelHeight() const override { return height_; }
    void beginFrame(Color4B) override { ++frames_; }
    void drawTriangles(const Texture*, BlendMode, const SDL_Vertex*, int vertexCount, const int*,
                       int indexCount) override
    {
        ++drawCalls_;
        vertices_ += static_cast<std::size_t>(vertexCount);
        triangles_ += static_cast<std::size_t>(indexCount / 3);
    }
    void setClipRect(const SDL_Rect*) override {}
    void endFrame() override {}
    /// There is no picture to save.
    [[nodiscard]] bool saveFrame(const std::string& path, std::string* error) override;

    [[nodiscard]] std::size_t framesBegun() const { return frames_; }
    [[nodiscard]] std::size_t drawCalls() const { return drawCalls_; }
    [[nodiscard]] std::size_t verticesDrawn() const { return vertices_; }
    [[nodiscard]] std::size_t trianglesDrawn() const { return triangles_; }
    void resetCounters() { frames_ = drawCalls_ = vertices_ = triangles_ = 0; }

private:
    int width_;
    int height_;
    std::size_t frames_ = 0;
    std::size_t drawCalls_ = 0;
    std::size_t vertices_ = 0;
    std::size_t triangles_ = 0;
};

} // namespace stage
