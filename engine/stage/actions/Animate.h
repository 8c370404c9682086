// Shows the frames of an Animation on a Sprite, each for its delay.
#pragma once

#include "stage/actions/ActionInterval.h"
#include "stage/actions/Animation.h"

#include <cstddef>
#include <limits>

namespace stage {

class Sprite;

class Animate : public ActionInterval {
public:
    /// With `restoreOriginalFrame` the sprite gets back the frame it had when the action
    /// stops (at its end or when stopped early).
    static RefPtr<Animate> create(RefPtr<Animation> animation, bool restoreOriginalFrame = false);
    Animate(RefPtr<Animation> animation, bool restoreOriginalFrame);

    /// The target must be a Sprite; on any other node the action runs its time and shows nothing.
    void startWithTarget(Node* target) override;
    void stop() override;
    /// Frame i (counting across loops) shows from i x delay on; the last one stays at the end.
    void update(float progress) override;

    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }

private:
    static constexpr std::size_t kNoFrame = std::numeric_limits<std::size_t>::max();

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
    std::size_t shown_ = kNoFrame;
    bool restore_;
};

} // namespace stage
