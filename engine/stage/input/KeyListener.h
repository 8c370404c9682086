// Key callbacks bound to one node.
#pragma once

#include "stage/base/Ref.h"
#include "stage/input/KeyCode.h"

#include <functional>

namespace stage {

class Node;

class KeyListener : public Ref {
public:
    static RefPtr<KeyListener> create() { return makeRef<KeyListener>(); }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    /// A disabled listener hears nothing.
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// The node it is bound to while registered, else null.
    [[nodiscard]] Node* getNode() const { return node_; }

private:
    friend class KeyDispatcher;
    Node* node_ = nullptr;  // borrowed: the node's cleanup unregisters the listener
    bool enabled_ = true;
};

} // namespace stage
