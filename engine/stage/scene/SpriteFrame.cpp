/*
 * Builds frames from their full trimming data, or, for a plain region, with zero offset and the
 * region's own size as the untrimmed size.
 */
#include "stage/scene/SpriteFrame.h"

namespace stage {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                                        Size originalSize)
{
    return makeRef<SpriteFrame>(std::move(texture), rect, rotated, offset, originalSize);
}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect rect)
{
    return makeRef<SpriteFrame>(std::move(texture), rect, false, Vec2{}, rect.size);
}

} // namespace stage
