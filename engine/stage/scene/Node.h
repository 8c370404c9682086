// The scene-graph node: geometry, hierarchy, drawing order, lifecycle, and the
// per-node timers and actions (held by the stage's Scheduler and ActionManager).
#pragma once

#include "stage/base/AffineTransform.h"
#include "stage/base/Color.h"
#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace stage {

class Action;
class RenderContext;

/// Callback of a timer: receives the summed frame time since it last fired.
using TimerCallback = std::function<void(float elapsed)>;

/// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // --- hierarchy (parents own children) -------------------------------------------------
    /// Adds a child with a z-order and tag; equal z-orders keep the order they were added.
    void addChild(Node* child, int zOrder = 0, int tag = -1);
    template <class T>
    void addChild(const RefPtr<T>& child, int zOrder = 0, int tag = -1) { addChild(child.get(), zOrder, tag); }
    /// Removes a child; with cleanup its timers and actions are stopped too.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    /// Children in drawing order: by z-order, then by the order they were added.
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const;
    [[nodiscard]] Node* getParent() const { return parent_; }
    void setZOrder(int z);
    [[nodiscard]] int getZOrder() const { return zOrder_; }

    // --- geometry -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    void setAnchorPoint(Vec2 a);
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    [[nodiscard]] Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScaleX(float s);
    void setScaleY(float s);
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    /// Clockwise, in degrees.
    void setRotationDegrees(float deg);
    [[nodiscard]] float getRotationDegrees() const { return rotation_; }

    /// Local space -> parent space.
    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    /// Local space -> world (screen points).
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// The content rectangle in the parent's space.
    [[nodiscard]] Rect getBoundingBox() const;

    // --- look -----------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    /// 0..255. Does not pass to children unless cascade opacity is on.
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Tint multiplied into the node's own drawing.
    void setColor(Color3B c) { color_ = c; }
    [[nodiscard]] Color3B getColor() const { return color_; }
    void setTag(int t) { tag_ = t; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    [[nodiscard]] const std::string& getName() const { return name_; }

    // --- lifecycle ------------------------------------------------------------------------
    /// Called when the node (or an ancestor) joins the running scene; resumes its timers and actions.
    virtual void onEnter();
    /// Called when it leaves the running scene; pauses its timers and actions.
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return running_; }
    /// Stops every timer and action of this node and its children.
    void cleanup();

    // --- timers (held by the stage's Scheduler, keyed by node and key) --------------------
    /// Fires every `interval` seconds (0: every frame) after an initial `delay`, `repeat`
    /// extra times (kRepeatForever: until unscheduled). Replaces a timer of the same key.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    /// Fires once after `delay` seconds.
    void scheduleOnce(TimerCallback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllTimers();
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    /// Pauses (resumes) this node's timers and actions; children are not touched.
    void pause();
    void resume();

    // --- actions (held by the stage's ActionManager) ---------------------------------------
    /// Starts an action on this node; the node keeps it until it is done or stopped.
    Action* runAction(RefPtr<Action> action);
    template <class T>
    Action* runAction(const RefPtr<T>& action) { return runAction(RefPtr<Action>(action)); }
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // --- drawing --------------------------------------------------------------------------
    /// Draws this node and its children: children with negative z first, then itself, then the rest.
    virtual void visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity);
    /// Draws only this node's own content (default: nothing).
    virtual void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity);

protected:
    void markTransformDirty() { transformDirty_ = true; }

private:
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenSorted_ = true;
    std::uint64_t arrival_ = 0;  ///< order of addition, for stable z sorting
    std::uint64_t nextArrival_ = 0;  ///< stamp given to the next child added

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    bool cascadeOpacity_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    int zOrder_ = 0;
    std::string name_;
    bool running_ = false;
};

} // namespace stage
