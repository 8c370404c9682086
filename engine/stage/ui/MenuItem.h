// A button of a Menu: a box that can be pressed (selected), released, activated and disabled.
// Subclasses decide how each state looks.
#pragma once

#include "stage/scene/Node.h"

#include <functional>

namespace stage {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    /// Anchor (0.5, 0.5), enabled, not selected.
    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    /// Runs the callback when the item is enabled: what a completed tap does, and what key or
    /// gamepad focus calls to press the item by code.
    virtual void activate();
    /// Shows the pressed look. Public so that focus highlighting can use it too.
    virtual void selected();
    /// Shows the normal look again.
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return selected_; }

    /// A disabled item ignores touches and activation.
    virtual void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    /// True when the screen point `world` lies in the item's box.
    [[nodiscard]] bool containsWorldPoint(Vec2 world) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace stage
