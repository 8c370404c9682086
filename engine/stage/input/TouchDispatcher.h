// Offers the one finger the engine tracks to the touch listeners of the running scene,
// front-most node first, and sends the rest of the touch to the listeners that claimed it.
#pragma once

#include "stage/base/Geometry.h"
#include "stage/input/Touch.h"
#include "stage/input/TouchListener.h"

#include <cstddef>
#include <vector>

namespace stage {

class Node;

/// Front-most means the reverse of drawing order: later siblings (by z-order, then arrival)
/// before earlier ones, a node's non-negative children before the node, the node before its
/// negative children. Only listeners of running nodes that are visible with every ancestor
/// take part. Listeners may be added and removed from inside callbacks; one added during a
/// touch's beginning is first offered the next touch.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Binds `listener` to `node` (borrowed; its cleanup unregisters it). A listener is
    /// registered once; a second add is ignored.
    void addListener(RefPtr<TouchListener> listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersFor(const Node* node);
    [[nodiscard]] std::size_t listenerCount() const;

    /// A finger goes down, offered to the listeners under `root`. A touch still active is
    /// cancelled first (one finger at a time).
    void handleTouchBegan(Vec2 location, Node* root);
    /// The same under the stage's running scene.
    void handleTouchBegan(Vec2 location);
    void handleTouchMoved(Vec2 location);
    void handleTouchEnded(Vec2 location);
    /// The system took the touch away (the claimers hear onTouchCancelled).
    void handleTouchCancelled();

    [[nodiscard]] bool isTouchActive() const { return active_; }
    [[nodiscard]] const Touch& currentTouch() const { return touch_; }

private:
    enum class Phase { moved, ended, cancelled };
    void finish(Phase phase);
    void compact();

    std::vector<RefPtr<TouchListener>> listeners_;  // in the order they were added
    std::vector<RefPtr<TouchListener>> claimers_;   // of the active touch, front-most first
    Touch touch_;
    bool active_ = false;
    int dispatching_ = 0;
    bool hasRemoved_ = false;
};

} // namespace stage
