#include "ui/hud/DelvixSkyAndSurfaceLayer.h"

#include "stage/scene/Sprite.h"

namespace delvix {

stage::RefPtr<DelvixSkyAndSurfaceLayer> DelvixSkyAndSurfaceLayer::create()
{
    auto layer = stage::makeRef<DelvixSkyAndSurfaceLayer>();
    // Centred vertically on the layer's origin, so half the sky rises above the surface row.
    auto sky = stage::Sprite::create("images/bg_sky.png");
    sky->setAnchorPoint({0, 0.5f});
    sky->setPosition(0, 0);
    sky->setScale(kSkyScale);
    layer->addChild(sky, 10);
    return layer;
}

} // namespace delvix
