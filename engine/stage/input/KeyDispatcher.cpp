// Key delivery walks the listeners by index, so that callbacks may add and remove listeners.
#include "stage/input/KeyDispatcher.h"

#include "stage/base/Log.h"
#include "stage/scene/Node.h"

#include <algorithm>

namespace stage {

KeyDispatcher::KeyDispatcher() = default;

KeyDispatcher::~KeyDispatcher()
{
    // Listeners are shared and may outlive the dispatcher; without this they would still count as
    // registered and be refused by another one.
    for (const auto& l : listeners_) l->node_ = nullptr;
}

void KeyDispatcher::addListener(RefPtr<KeyListener> listener, Node* node)
{
    if (!listener || !node) return;
    if (listener->node_) {
        log("KeyDispatcher::addListener: the listener is already registered");
        return;
    }
    listener->node_ = node;
    listeners_.push_back(std::move(listener));
}

void KeyDispatcher::removeListener(KeyListener* listener)
{
    if (!listener || !listener->node_) return;
    // A null node marks the entry as removed at once, even if compact() has to leave it in the
    // list for now.
    listener->node_ = nullptr;
    hasRemoved_ = true;
    compact();
}

void KeyDispatcher::removeListenersFor(const Node* node)
{
    for (const auto& l : listeners_) {
        if (l->node_ == node) {
            l->node_ = nullptr;
            hasRemoved_ = true;
        }
    }
    compact();
}

std::size_t KeyDispatcher::listenerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->node_ != nullptr; }));
}

void KeyDispatcher::compact()
{
    // Erasing during a delivery would shift the entries under its index: with the first of two
    // gone, the second would move to 0 and be skipped. The outermost deliver() sweeps up at its
    // end.
    if (dispatching_ > 0 || !hasRemoved_) return;
    hasRemoved_ = false;
    std::erase_if(listeners_, [](const RefPtr<KeyListener>& l) { return l->node_ == nullptr; });
}

void KeyDispatcher::handleKeyPressed(KeyCode code) { deliver(code, true); }

void KeyDispatcher::handleKeyReleased(KeyCode code) { deliver(code, false); }

void KeyDispatcher::deliver(KeyCode code, bool pressed)
{
    // A counter rather than a flag, because a callback may deliver another key.
    ++dispatching_;
    // Fixed before the first callback, so listeners appended during this delivery are not reached.
    // The list cannot shrink meanwhile, which keeps every index below it valid.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RefPtr<KeyListener> l = listeners_[i];  // the callback may drop the last other owner
        // Checked just before each call, since an earlier callback may have removed or disabled
        // this listener or stopped its node.
        if (!l->node_ || !l->isEnabled() || !l->node_->isRunning()) continue;
        const auto& callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (callback) callback(code);
    }
    --dispatching_;
    compact();
}

} // namespace stage
