// A slider: a track, the filled part of it up to the value, and a thumb the finger drags.
// Touches are read in the slider's own space, so a rotated slider (a vertical one) works too.
#pragma once

#include "stage/input/TouchListener.h"
#include "stage/scene/Node.h"
#include "stage/scene/Sprite.h"
#include "stage/ui/ProgressBar.h"

#include <functional>
#include <string>

namespace stage {

class Slider : public Node {
public:
    using ValueChanged = std::function<void(Slider*)>;

    /// A slider of three pictures (files); range 0..1, value 0. Missing pictures are logged.
    static RefPtr<Slider> create(const std::string& trackFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    static RefPtr<Slider> create(RefPtr<Sprite> track, RefPtr<Sprite> progress, RefPtr<Sprite> thumb);

    /// Content size = the track's; anchor (0.5, 0.5).
    Slider(RefPtr<Sprite> track, RefPtr<Sprite> progress, RefPtr<Sprite> thumb);

    /// Sets the lower end; the upper end is raised to it when below, and the value kept in range.
    void setMinimumValue(float v);
    /// Sets the upper end; the lower end is lowered to it when above, and the value kept in range.
    void setMaximumValue(float v);
    [[nodiscard]] float getMinimumValue() const { return min_; }
    [[nodiscard]] float getMaximumValue() const { return max_; }

    /// Sets the value, brought into range, and always reports it: a caller that stored an
    /// out-of-range value learns the one the slider kept.
    void setValue(float v);
    [[nodiscard]] float getValue() const { return value_; }
    /// Called after every setValue and after every drag that changes the value.
    void setValueChangedCallback(ValueChanged callback) { onChanged_ = std::move(callback); }

    /// A disabled slider ignores touches (setValue still works).
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// True while a finger drags it.
    [[nodiscard]] bool isTracking() const { return tracking_; }

    [[nodiscard]] Sprite* getThumb() const { return thumb_.get(); }
    [[nodiscard]] ProgressBar* getProgressBar() const { return progress_.get(); }

    void onEnter() override;
    void onExit() override;

private:
    void place(float v);
    void notify();
    [[nodiscard]] float valueAtWorld(Vec2 world) const;
    bool touchBegan(const Touch& touch);
    void drag(const Touch& touch);

    RefPtr<Sprite> track_;
    RefPtr<ProgressBar> progress_;
    RefPtr<Sprite> thumb_;
    RefPtr<TouchListener> listener_;
    ValueChanged onChanged_;
    float min_ = 0, max_ = 1, value_ = 0;
    bool enabled_ = true;
    bool tracking_ = false;
};

} // namespace stage
