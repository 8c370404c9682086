// A layer filled with one colour (dimming backdrops, fades).
#pragma once

#include "stage/scene/Layer.h"

namespace stage {

class LayerColor : public Layer {
public:
    /// Full screen, in `color` (its alpha becomes the opacity).
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) override;
};

} // namespace stage
