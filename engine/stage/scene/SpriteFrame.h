// One picture cut out of a texture page: where it lies in the page, whether it is stored
// turned, and how its trimmed pixels sit in the untrimmed picture.
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/scene/Texture.h"

namespace stage {

class SpriteFrame : public Ref {
public:
    /// `rect`: page pixels, origin top-left, size as drawn (a rotated frame covers height x
    /// width in the page, turned 90 degrees clockwise). `offset`: centre of the trimmed picture
    /// from the centre of the untrimmed one, in points, y up. `originalSize`: untrimmed size.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    /// The whole of a region, untrimmed and unturned.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect rect);

    SpriteFrame(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
        : texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize)
    {
    }

    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] const RefPtr<Texture>& texture() const { return texture_; }
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    [[nodiscard]] Vec2 getOffset() const { return offset_; }
    [[nodiscard]] Size getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace stage
