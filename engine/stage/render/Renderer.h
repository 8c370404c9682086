// The drawing interface the scene graph talks to, implemented by the window, software and
// null back ends. Coordinates reaching a renderer are already in pixels, y downwards.
#pragma once

#include "stage/base/Color.h"
#include "stage/render/BlendMode.h"

#include <SDL.h>

#include <string>

namespace stage {

class Texture;

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    /// Width and height of the drawing surface in pixels.
    [[nodiscard]] virtual int pixelWidth() const = 0;
    [[nodiscard]] virtual int pixelHeight() const = 0;

    /// Starts a frame by clearing the surface.
    virtual void beginFrame(Color4B clearColor) = 0;
    /// Draws indexed triangles; `texture` may be null for plain coloured triangles.
    virtual void drawTriangles(const Texture* texture, BlendMode mode, const SDL_Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount) = 0;
    /// Limits drawing to a rectangle in pixels; null lifts the limit.
    virtual void setClipRect(const SDL_Rect* pixels) = 0;
    /// Ends the frame (a window shows it).
    virtual void endFrame() = 0;

    /// Writes what has been drawn so far in this frame as a PNG file; `error` gets the reason
    /// of a failure.
    [[nodiscard]] virtual bool saveFrame(const std::string& path, std::string* error) = 0;
};

} // namespace stage
