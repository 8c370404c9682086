// Node: hierarchy, geometry, drawing order and enter/exit. Its timer, action and pause
// members live in NodeScheduling.cpp, beside the scheduler they talk to.
#include "stage/scene/Node.h"

#include "stage/base/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node()
{
    // Children held elsewhere outlive this node, so their parent pointers are cleared below rather
    // than left dangling.
    cleanup();
    for (const RefPtr<Node>& child : children_) child->parent_ = nullptr;
}

// --- hierarchy ------------------------------------------------------------------------------

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    // A node has one parent at a time; moving it means removing it first.
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    assert(child != this);
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // The value -1 means no tag was given and keeps the one the child has.
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.emplace_back(child);
    childrenSorted_ = false;
    // Entering comes last, so the child's onEnter already finds its parent and its place in the
    // list.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (!child || child->parent_ != this) return;
    const auto it = std::find(children_.begin(), children_.end(), child);
    // During removeAllChildren a child still names this parent but has left the list; a nested
    // removal then ends here.
    if (it == children_.end()) return;
    const RefPtr<Node> keep = *it;  // the child may have no other owner
    // The child exits and cleans up while parent_ is still set, so its handlers can reach the
    // parent.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    // onExit may have changed the list, so look again.
    const auto again = std::find(children_.begin(), children_.end(), child);
    if (again != children_.end()) children_.erase(again);
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf)
{
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren)
{
    std::vector<RefPtr<Node>> leaving;
    // The list is emptied before handlers run, so changes they make to it cannot disturb the loop,
    // and children they add stay.
    leaving.swap(children_);
    for (const RefPtr<Node>& child : leaving) {
        if (child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
    }
}

Node* Node::getChildByTag(int tag) const
{
    // The search follows drawing order: among equal tags the lowest z wins, then the earliest
    // added.
    for (const RefPtr<Node>& child : getChildren())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const
{
    sortChildren();
    return children_;
}

void Node::sortChildren() const
{
    if (childrenSorted_) return;
    // (z, arrival) is a total order, so a plain sort is stable enough and allocates nothing.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
    childrenSorted_ = true;
}

void Node::setZOrder(int z)
{
    if (z == zOrder_) return;
    zOrder_ = z;
    // The parent sorts again when its children are next read or visited. The arrival number stays,
    // so a child moved to another z and back regains its old place among equals.
    if (parent_) parent_->childrenSorted_ = false;
}

// --- geometry -------------------------------------------------------------------------------

void Node::setPosition(Vec2 p)
{
    // Setters just store the value and mark the matrix stale; it is rebuilt on the next read,
    // however many setters ran.
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a)
{
    anchor_ = a;
    transformDirty_ = true;
}

void Node::setContentSize(Size s)
{
    contentSize_ = s;
    // The anchor is a fraction of this size, so a resize shifts the node's origin as well.
    transformDirty_ = true;
}

void Node::setScaleX(float s)
{
    scaleX_ = s;
    transformDirty_ = true;
}

void Node::setScaleY(float s)
{
    scaleY_ = s;
    transformDirty_ = true;
}

void Node::setRotationDegrees(float deg)
{
    rotation_ = deg;
    transformDirty_ = true;
}

const AffineTransform& Node::nodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    // position * rotation * scale * (minus the anchor point), written out.
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        const float r = rotation_ * std::numbers::pi_v<float> / 180.0f;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // Clockwise with y up: x turns towards -y.
    const float a = cs * scaleX_, b = -sn * scaleX_, c = sn * scaleY_, d = cs * scaleY_;
    // The offset puts the anchor on the position: size 100 x 50, anchor (0.5, 0.5), scale 2 and
    // position (200, 100) give an offset of (100, 50).
    transform_ = {a, b, c, d, position_.x - (a * ax + c * ay), position_.y - (b * ax + d * ay)};
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform m = nodeToParentTransform();
    // Each ancestor's mapping is applied after the ones below it. The product is not cached, so a
    // call costs one step per level.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform().concat(m);
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverted().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and covers this node's own content size, not its children.
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::onEnter()
{
    running_ = true;
    resume();
    // A copy: an entering child may add or remove siblings.
    const std::vector<RefPtr<Node>> children = getChildren();
    // A handler may have removed this child, or added and thereby already entered it; the test
    // avoids entering it wrongly or twice.
    for (const RefPtr<Node>& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit()
{
    // The copy also keeps children alive if a handler removes them. They exit before this node
    // pauses and stops running.
    const std::vector<RefPtr<Node>> children = getChildren();
    for (const RefPtr<Node>& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
    pause();
    running_ = false;
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity)
{
    // Hiding a node hides its whole subtree, since the children are visited from here.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Opacities multiply: 128 under a parent at 128 gives 16384 / 255, cut to 64.
    const auto shown = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading, children start again from 255, which also drops the fading of ancestors
    // further up.
    const std::uint8_t passed = cascadeOpacity_ ? shown : std::uint8_t{255};
    sortChildren();
    std::size_t i = 0;
    // Relies on the sort above: children with negative z are drawn behind this node, and the
    // second loop continues from the same index with z 0 and up in front.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(ctx, toWorld, passed);
    draw(ctx, toWorld, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, toWorld, passed);
}

// A plain node shows nothing itself and serves to group and place its children.
void Node::draw(RenderContext&, const AffineTransform&, std::uint8_t) {}

} // namespace stage
