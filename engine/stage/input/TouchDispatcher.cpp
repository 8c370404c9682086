// The front-to-back order is found per touch from each listener's place in the tree, so
// that a touch costs a walk up from a few listener nodes rather than a walk of the scene.
#include "stage/input/TouchDispatcher.h"

#include "stage/base/Log.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/stage/Stage.h"

#include <algorithm>

namespace stage {

namespace {

std::size_t negativeChildren(const Node& node)
{
    const auto& kids = node.getChildren();
    return static_cast<std::size_t>(
        std::partition_point(kids.begin(), kids.end(), [](const RefPtr<Node>& c) { return c->getZOrder() < 0; }) -
        kids.begin());
}

// The node's place in drawing order under `root`, as a path of ranks from the root down
// (a node's own rank sits between its negative children and the rest). False when the node
// does not take part: not running, hidden (itself or an ancestor), or not under `root`.
bool drawingPath(const Node* node, const Node* root, std::vector<std::size_t>& path)
{
    path.clear();
    if (!node->isRunning() || !node->isVisible()) return false;
    path.push_back(negativeChildren(*node));
    for (const Node* n = node; n != root;) {
        const Node* parent = n->getParent();
        if (!parent || !parent->isVisible()) return false;
        const auto& kids = parent->getChildren();
        const auto at = static_cast<std::size_t>(
            std::find_if(kids.begin(), kids.end(), [n](const RefPtr<Node>& c) { return c.get() == n; }) - kids.begin());
        path.push_back(at < negativeChildren(*parent) ? at : at + 1);
        n = parent;
    }
    std::reverse(path.begin(), path.end());
    return true;
}

bool takesPart(const TouchListener& l) { return l.getNode() && l.isEnabled(); }

} // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    for (const auto& l : listeners_) l->node_ = nullptr;
}

void TouchDispatcher::addListener(RefPtr<TouchListener> listener, Node* node)
{
    if (!listener || !node) return;
    if (listener->node_) {
        log("TouchDispatcher::addListener: the listener is already registered");
        return;
    }
    listener->node_ = node;
    listeners_.push_back(std::move(listener));
}

void TouchDispatcher::removeListener(TouchListener* listener)
{
    if (!listener || !listener->node_) return;
    listener->node_ = nullptr;
    hasRemoved_ = true;
    compact();
}

void TouchDispatcher::removeListenersFor(const Node* node)
{
    for (const auto& l : listeners_) {
        if (l->node_ == node) {
            l->node_ = nullptr;
            hasRemoved_ = true;
        }
    }
    compact();
}

std::size_t TouchDispatcher::listenerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->node_ != nullptr; }));
}

void TouchDispatcher::compact()
{
    if (dispatching_ > 0 || !hasRemoved_) return;
    hasRemoved_ = false;
    std::erase_if(listeners_, [](const RefPtr<TouchListener>& l) { return l->node_ == nullptr; });
}

void TouchDispatcher::handleTouchBegan(Vec2 location)
{
    if (Scene* scene = Stage::instance().getRunningScene()) handleTouchBegan(location, scene);
}

void TouchDispatcher::handleTouchBegan(Vec2 location, Node* root)
{
    if (active_) finish(Phase::cancelled);
    if (!root) return;
    active_ = true;
    touch_ = Touch(location);
    claimers_.clear();

    struct Candidate {
        RefPtr<TouchListener> listener;
        std::vector<std::size_t> path;
    };
    // Touches are rare next to frames; this per-touch list is not worth a pool.
    std::vector<Candidate> candidates;
    std::vector<std::size_t> path;
    for (const auto& l : listeners_) {
        if (!takesPart(*l) || !l->onTouchBegan) continue;
        if (drawingPath(l->getNode(), root, path)) candidates.push_back({l, path});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.path > b.path; });

    ++dispatching_;
    for (const Candidate& c : candidates) {
        TouchListener& l = *c.listener;
        // An earlier callback may have removed, hidden or disabled this one.
        if (!takesPart(l) || !l.getNode()->isRunning()) continue;
        if (!l.onTouchBegan(touch_)) continue;
        claimers_.push_back(c.listener);
        if (l.isSwallowTouches()) break;
    }
    --dispatching_;
    compact();
}

void TouchDispatcher::handleTouchMoved(Vec2 location)
{
    if (!active_) return;
    touch_.moveTo(location);
    finish(Phase::moved);
}

void TouchDispatcher::handleTouchEnded(Vec2 location)
{
    if (!active_) return;
    touch_.moveTo(location);
    finish(Phase::ended);
}

void TouchDispatcher::handleTouchCancelled()
{
    if (active_) finish(Phase::cancelled);
}

void TouchDispatcher::finish(Phase phase)
{
    // A copy: a callback may start another touch or clear this one.
    const std::vector<RefPtr<TouchListener>> claimers =
        phase == Phase::moved ? claimers_ : std::exchange(claimers_, {});
    if (phase != Phase::moved) active_ = false;
    const Touch touch = touch_;
    ++dispatching_;
    for (const auto& l : claimers) {
        if (!l->getNode()) continue;
        const auto& callback =
            phase == Phase::moved ? l->onTouchMoved : phase == Phase::ended ? l->onTouchEnded : l->onTouchCancelled;
        if (callback) callback(touch);
    }
    --dispatching_;
    compact();
}

} // namespace stage
