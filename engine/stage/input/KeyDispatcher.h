// Delivers key presses and releases to the key listeners of running nodes.
#pragma once

#include "stage/input/KeyCode.h"
#include "stage/input/KeyListener.h"

#include <cstddef>
#include <vector>

namespace stage {

class Node;

/// Every listener of a running node hears every key, in the order the listeners were added
/// (keys are not swallowed). Listeners may be added and removed from inside callbacks; one
/// added during a delivery hears the next key.
class KeyDispatcher {
public:
    KeyDispatcher();
    ~KeyDispatcher();
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    /// Binds `listener` to `node` (borrowed; its cleanup unregisters it). A second add is ignored.
    void addListener(RefPtr<KeyListener> listener, Node* node);
    void removeListener(KeyListener* listener);
    void removeListenersFor(const Node* node);
    [[nodiscard]] std::size_t listenerCount() const;

    void handleKeyPressed(KeyCode code);
    void handleKeyReleased(KeyCode code);

private:
    void deliver(KeyCode code, bool pressed);
    void compact();

    std::vector<RefPtr<KeyListener>> listeners_;
    int dispatching_ = 0;
    bool hasRemoved_ = false;
};

} // namespace stage
