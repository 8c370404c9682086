/*
 * Setters that change the picture all end in applyRegion, which turns a region of the current
 * texture into a quad inside the content box, texture coordinates and the node's content size. The
 * texture must be in place before applyRegion runs, because the coordinates are computed from it
 * there and then. draw works from these stored values and adds mirroring, culling, tint and blend
 * mode.
 */
#include "stage/scene/Sprite.h"

#include "stage/files/AssetFailures.h"

#include "stage/base/Log.h"
#include "stage/render/RenderContext.h"
#include "stage/scene/SpriteFrameCache.h"
#include "stage/scene/TextureCache.h"

namespace stage {

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& file)
{
    auto sprite = create();
    (void)sprite->initWithFile(file);  // a failure is logged; the empty sprite is the safe value
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture)
{
    auto sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame)
{
    auto sprite = create();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    auto sprite = create();
    if (!sprite->setSpriteFrame(name)) reportAssetFailure("no sprite frame '" + name + "' in the loaded atlases");
    return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Sprite::initWithFile(const std::string& file)
{
    std::string error;
    RefPtr<Texture> texture = TextureCache::instance().addImage(file, &error);
    if (!texture) {
        reportAssetFailure(error);
        return false;
    }
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(RefPtr<Texture> texture)
{
    texture_ = std::move(texture);
    // The old frame no longer describes what is shown.
    frame_.reset();
    const Size s = texture_ ? texture_->getContentSize() : Size{};
    applyRegion({0, 0, s.width, s.height}, false, {}, s);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, std::optional<Size> untrimmedSize)
{
    frame_.reset();
    applyRegion(rect, rotated, {}, untrimmedSize.value_or(rect.size));
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame)
{
    // A null frame leaves the current picture in place.
    if (!frame) return;
    texture_ = frame->texture();
    applyRegion(frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
    // Moved last, since the lines above still read from frame.
    frame_ = std::move(frame);
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    RefPtr<SpriteFrame> frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) return false;
    setSpriteFrame(std::move(frame));
    return true;
}

// A 40 x 20 rect in a 64 x 32 untrimmed box with offset (2, 3) gets its quad at (12 + 2, 6 + 3) =
// (14, 9).
void Sprite::applyRegion(const Rect& rect, bool rotated, Vec2 offset, Size untrimmed)
{
    rect_ = rect;
    // The trimmed pixels are centred in the untrimmed box, then moved by the offset.
    quad_ = {(untrimmed.width - rect.size.width) / 2 + offset.x, (untrimmed.height - rect.size.height) / 2 + offset.y,
             rect.size.width, rect.size.height};
    uv_ = texture_ ? QuadUv::fromPixelRect(*texture_, rect, rotated) : QuadUv{};
    setContentSize(untrimmed);
}

BlendMode Sprite::blendModeFor(std::uint8_t opacity) const
{
    if (blend_) return *blend_;
    // Even a fully opaque picture needs blending once opacity falls to 254 or less.
    return (texture_ && texture_->hasTransparentPixels()) || opacity < 255 ? BlendMode::Alpha : BlendMode::Opaque;
}

void Sprite::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity)
{
    if (!texture_ || opacity == 0 || quad_.size.width <= 0 || quad_.size.height <= 0) return;
    // Flips work on copies, so the stored quad stays unmirrored and repeated draws do not flip it
    // back.
    Rect quad = quad_;
    QuadUv uv = uv_;
    const Size box = getContentSize();
    // Mirroring inside the box keeps a trimmed picture's margins on the mirrored side.
    if (flippedX_) {
        // With box width 64 and a quad from 14 to 54, the new origin is 10: margins of 14 and 10
        // swap sides.
        quad.origin.x = box.width - quad.maxX();
        uv = uv.flippedX();
    }
    if (flippedY_) {
        quad.origin.y = box.height - quad.maxY();
        uv = uv.flippedY();
    }
    // Tested after mirroring, because a flip can move a trimmed quad into or out of view.
    if (!toWorld.applyToRect(quad).intersects(ctx.visibleRect())) return;
    const Color3B c = getColor();
    ctx.batch().addRect(texture_.get(), blendModeFor(opacity), ctx.toPixels(toWorld), quad, uv,
                        {c.r, c.g, c.b, opacity});
}

} // namespace stage
