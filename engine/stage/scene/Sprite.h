// A picture on screen: a whole texture, a region of one, or an atlas frame; mirrored, tinted
// and faded. Its content size is the (untrimmed) picture's size; its anchor is its centre.
#pragma once

#include "stage/render/BlendMode.h"
#include "stage/render/QuadUv.h"
#include "stage/scene/Node.h"
#include "stage/scene/SpriteFrame.h"
#include "stage/scene/Texture.h"

#include <optional>
#include <string>

namespace stage {

class Sprite : public Node {
public:
    /// A sprite with nothing to draw yet.
    static RefPtr<Sprite> create();
    /// The picture `file`, through the texture cache. When it cannot be loaded the log names
    /// the file and the sprite stays empty (size 0), so a running game carries on.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    /// A frame of the sprite-frame cache; empty (and logged) when the cache has none of that name.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();

    /// Shows the picture `file`; false (and the sprite unchanged) when it cannot be loaded.
    [[nodiscard]] bool initWithFile(const std::string& file);
    /// Shows the whole of `texture`.
    void setTexture(RefPtr<Texture> texture);
    /// Shows a region of the current texture; see SpriteFrame for the meaning of the values.
    void setTextureRect(const Rect& rect, bool rotated = false, std::optional<Size> untrimmedSize = {});
    void setSpriteFrame(RefPtr<SpriteFrame> frame);
    /// False (and nothing changed) when the cache has no such frame.
    bool setSpriteFrame(const std::string& frameName);

    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    [[nodiscard]] const Rect& getTextureRect() const { return rect_; }

    /// Mirrors the picture left to right inside its own box.
    void setFlippedX(bool f) { flippedX_ = f; }
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool f) { flippedY_ = f; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }

    /// Forces a blend mode; by default pictures without transparent pixels at full opacity
    /// are drawn opaque and the rest with alpha blending.
    void setBlendMode(std::optional<BlendMode> mode) { blend_ = mode; }
    [[nodiscard]] BlendMode blendModeFor(std::uint8_t opacity) const;

    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    void applyRegion(const Rect& rect, bool rotated, Vec2 offset, Size untrimmed);

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;       // region in page pixels, size as drawn
    Rect quad_;       // where the trimmed pixels go inside the content box
    QuadUv uv_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    std::optional<BlendMode> blend_;
};

} // namespace stage
