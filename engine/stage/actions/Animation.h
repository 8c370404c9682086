// The frames of a frame animation and how long each one shows.
#pragma once

#include "stage/base/Ref.h"
#include "stage/scene/SpriteFrame.h"

#include <vector>

namespace stage {

class Animation : public Ref {
public:
    /// `delayPerFrame` seconds per frame; the whole runs `loops` times (at least once).
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, unsigned loops = 1)
    {
        return makeRef<Animation>(std::move(frames), delayPerFrame, loops);
    }
    Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, unsigned loops)
        : frames_(std::move(frames)), delay_(delayPerFrame > 0 ? delayPerFrame : 0), loops_(loops > 0 ? loops : 1)
    {
    }

    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    [[nodiscard]] float getDelayPerFrame() const { return delay_; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    /// Frames times delay times loops.
    [[nodiscard]] float getDuration() const
    {
        return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
    }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
    unsigned loops_;
};

} // namespace stage
