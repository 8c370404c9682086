/*
 * Draws the left part of a sprite's picture by shortening its quad and texture region together.
 * The sprite is not added as a child; draw reads its texture, frame, colour and size at each call.
 * The percentage applies to the whole picture box, including margins trimmed from an atlas frame.
 */
#include "stage/ui/ProgressBar.h"

#include "stage/render/RenderContext.h"

#include <algorithm>

namespace stage {

RefPtr<ProgressBar> ProgressBar::create(RefPtr<Sprite> sprite)
{
    auto bar = makeRef<ProgressBar>();
    bar->setSprite(std::move(sprite));
    return bar;
}

RefPtr<ProgressBar> ProgressBar::create(const std::string& file) { return create(Sprite::create(file)); }

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

void ProgressBar::setSprite(RefPtr<Sprite> sprite)
{
    // The content size is copied at this moment, while the percentage carries over to the new
    // picture.
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size{});
}

// Keeping the range here lets draw rely on the cut staying inside the box.
void ProgressBar::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void ProgressBar::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity)
{
    if (!sprite_ || opacity == 0 || percent_ <= 0) return;
    const Texture* texture = sprite_->getTexture();
    if (!texture) return;
    const Rect& region = sprite_->getTextureRect();
    const SpriteFrame* frame = sprite_->getSpriteFrame();
    const bool rotated = frame && frame->isRotated();
    const Vec2 offset = frame ? frame->getOffset() : Vec2{};
    const Size box = sprite_->getContentSize();
    // Where the (possibly trimmed) pixels sit in the picture's box, as a sprite places them.
    const Rect pixels{(box.width - region.size.width) / 2 + offset.x, (box.height - region.size.height) / 2 + offset.y,
                      region.size.width, region.size.height};
    // The cut is measured in the box, then moved to the pixels' left edge. With a box 100 wide and
    // centred pixels 60 wide, they start at 20: 50 % shows 30 of them, and 10 % shows none.
    const float cut = box.width * percent_ / 100.0f;
    const float shown = std::clamp(cut - pixels.minX(), 0.0f, pixels.size.width);
    if (shown <= 0 || pixels.size.height <= 0) return;
    const Rect local{pixels.origin, {shown, pixels.size.height}};
    if (!toWorld.applyToRect(local).intersects(ctx.visibleRect())) return;
    // A turned region keeps its origin: the picture's left part is the region's top rows.
    const QuadUv uv = QuadUv::fromPixelRect(*texture, {region.origin, {shown, region.size.height}}, rotated);
    const Color3B bar = getColor();
    const Color3B own = sprite_->getColor();
    // Multiplies channels with 255 as one, in int so the product cannot overflow: 128 and 128 give
    // 64.
    auto mix = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    ctx.batch().addRect(texture, sprite_->blendModeFor(opacity), ctx.toPixels(toWorld), local, uv,
                        {mix(bar.r, own.r), mix(bar.g, own.g), mix(bar.b, own.b), opacity});
}

} // namespace stage
