// Touch callbacks bound to one node: the listener claims a touch by answering its beginning.
#pragma once

#include "stage/base/Ref.h"
#include "stage/input/Touch.h"

#include <functional>

namespace stage {

class Node;

class TouchListener : public Ref {
public:
    static RefPtr<TouchListener> create() { return makeRef<TouchListener>(); }

    /// Offered a touch that begins; true claims it. Unset: never claims.
    std::function<bool(const Touch&)> onTouchBegan;
    /// These reach only a listener that claimed the touch.
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    /// When set, a touch this listener claims is not offered to the listeners behind it.
    void setSwallowTouches(bool on) { swallow_ = on; }
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }
    /// A disabled listener is offered nothing.
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    /// The node it is bound to while registered, else null.
    [[nodiscard]] Node* getNode() const { return node_; }

private:
    friend class TouchDispatcher;
    Node* node_ = nullptr;  // borrowed: the node's cleanup unregisters the listener
    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace stage
