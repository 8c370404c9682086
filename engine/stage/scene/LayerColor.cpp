/*
 * Fills a rectangle of the layer's content size with an untextured quad put into the context's
 * batch.
 */
#include "stage/scene/LayerColor.h"

#include "stage/render/RenderContext.h"

namespace stage {

RefPtr<LayerColor> LayerColor::create(Color4B color)
{
    auto layer = makeRef<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    // Alpha is kept apart from the colour, so fading changes opacity alone.
    layer->setOpacity(color.a);
    return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height)
{
    auto layer = create(color);
    layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity)
{
    const Size s = getContentSize();
    if (opacity == 0 || s.width <= 0 || s.height <= 0) return;
    const Color3B c = getColor();
    // Full opacity needs no blending; 254 or less must mix with what lies behind.
    ctx.batch().addRect(nullptr, opacity == 255 ? BlendMode::Opaque : BlendMode::Alpha, ctx.toPixels(toWorld),
                        {0, 0, s.width, s.height}, {}, {c.r, c.g, c.b, opacity});
}

} // namespace stage
