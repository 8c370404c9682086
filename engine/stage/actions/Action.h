// The base of everything a node can run over time: bound to one target while it runs.
#pragma once

#include "stage/base/Ref.h"

namespace stage {

class Node;

/// Tag of an action that has none.
inline constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    /// Binds the action to `target` and resets it to its beginning. An action runs on one
    /// target at a time.
    virtual void startWithTarget(Node* target);
    /// Unbinds it; a stopped action changes nothing more. Also called on an action that is
    /// stopped from inside its own step, which then returns at once.
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;

    /// The node it runs on, or null when it is not running.
    [[nodiscard]] Node* getTarget() const { return target_; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // borrowed: the action manager stops the action before the node dies

private:
    int tag_ = kActionTagInvalid;
};

} // namespace stage
