// A horizontal bar display: the left part of a picture, as wide as the percentage says.
// The picture's sprite is only read for its texture region; the bar draws it itself.
#pragma once

#include "stage/scene/Node.h"
#include "stage/scene/Sprite.h"

#include <string>

namespace stage {

class ProgressBar : public Node {
public:
    /// A bar showing `sprite`'s picture (a file's, a region's or an atlas frame's), at 0 %.
    static RefPtr<ProgressBar> create(RefPtr<Sprite> sprite);
    /// A bar of the picture `file`; a missing file is logged by name and draws nothing.
    static RefPtr<ProgressBar> create(const std::string& file);

    /// Anchor (0.5, 0.5), no picture, 0 %.
    ProgressBar();

    /// The picture; the bar's content size becomes the sprite's.
    void setSprite(RefPtr<Sprite> sprite);
    [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }
    /// How much is shown, from the left: 0 to 100, values outside are brought into range.
    void setPercentage(float percent);
    [[nodiscard]] float getPercentage() const { return percent_; }

    /// The bar's colour tints the picture (times the sprite's own colour).
    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    RefPtr<Sprite> sprite_;
    float percent_ = 0;
};

} // namespace stage
