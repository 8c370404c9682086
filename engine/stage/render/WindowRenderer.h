// The desktop back end: SDL's renderer on a window (accelerated when the machine offers it).
#pragma once

#include "stage/render/SdlRenderer.h"

namespace stage {

class WindowRenderer : public SdlRenderer {
public:
    /// Draws on `window`, which the caller keeps alive longer than this renderer.
    /// Check isValid(): SDL may refuse; `vsync` waits for the display on each frame.
    explicit WindowRenderer(SDL_Window* window, bool vsync = true);

    [[nodiscard]] bool isValid() const { return sdlRenderer() != nullptr; }
};

} // namespace stage
