// The headless back end: SDL's software renderer drawing into a surface in memory, whose
// pixels tests and screenshots read back.
#pragma once

#include "stage/render/SdlRenderer.h"

#include <memory>

namespace stage {

class SoftwareRenderer : public SdlRenderer {
public:
    /// A surface of `width` x `height` pixels. Check isValid(): SDL may refuse.
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;

    [[nodiscard]] bool isValid() const { return sdlRenderer() != nullptr; }
    /// The pixel at (x, y), y counted from the top, as drawn so far; opaque black outside.
    [[nodiscard]] Color4B pixelAt(int x, int y);
    /// The surface, with every queued drawing command carried out.
    [[nodiscard]] SDL_Surface* surface();

private:
    SoftwareRenderer(SDL_Surface* surface);

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
};

} // namespace stage
