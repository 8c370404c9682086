// The node's geometry model, child order, drawing order, opacity and enter/exit.
#include "stage/render/NullRenderer.h"
#include "stage/render/RenderContext.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Node.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage {
namespace {

// Compares within a thousandth, since scaled and rotated positions are rarely exact in floating
// point.
void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Without an anchor argument the anchor is (0, 0), so the position is where the node's bottom-left
// corner lies.
RefPtr<Node> nodeAt(Vec2 position, Size size, Vec2 anchor = {})
{
    auto n = Node::create();
    n->setContentSize(size);
    n->setAnchorPoint(anchor);
    n->setPosition(position);
    return n;
}

// An anchor of (0.5, 0.5) on a 40 x 20 node is the local point (20, 10). That point lands on the
// position (100, 50), which puts the bottom-left corner at (80, 40).
TEST(NodeGeometry, TheAnchorPointSitsAtThePosition)
{
    auto n = nodeAt({100, 50}, {40, 20}, {0.5f, 0.5f});
    expectNear(n->convertToWorldSpace({20, 10}), {100, 50});
    expectNear(n->convertToWorldSpace({0, 0}), {80, 40});
    const Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 80);
    EXPECT_FLOAT_EQ(box.minY(), 40);
    EXPECT_FLOAT_EQ(box.size.width, 40);
}

// The anchor point stays put while distances from it grow: the corner, 20 left and 10 below, moves
// to 20 * 2 = 40 left and 10 * 3 = 30 below, which is (60, 70).
TEST(NodeGeometry, ScaleStretchesAboutTheAnchorPoint)
{
    auto n = nodeAt({100, 100}, {40, 20}, {0.5f, 0.5f});
    n->setScaleX(2);
    n->setScaleY(3);
    expectNear(n->convertToWorldSpace({20, 10}), {100, 100});
    expectNear(n->convertToWorldSpace({0, 0}), {60, 70});
    expectNear(n->convertToWorldSpace({40, 20}), {140, 130});
}

TEST(NodeGeometry, RotationTurnsClockwiseInDegrees)
{
    auto n = nodeAt({0, 0}, {10, 10});
    n->setRotationDegrees(90);
    // With y up, clockwise takes +x to -y and +y to +x.
    expectNear(n->convertToWorldSpace({1, 0}), {0, -1});
    expectNear(n->convertToWorldSpace({0, 1}), {1, 0});
}

// Half a turn swaps opposite corners about the fixed centre: the corner 10 left and 10 below (50,
// 50) ends up 10 right and 10 above it, at (60, 60).
TEST(NodeGeometry, RotationTurnsAboutTheAnchorPoint)
{
    auto n = nodeAt({50, 50}, {20, 20}, {0.5f, 0.5f});
    n->setRotationDegrees(180);
    expectNear(n->convertToWorldSpace({10, 10}), {50, 50});
    expectNear(n->convertToWorldSpace({0, 0}), {60, 60});
}

TEST(NodeGeometry, AChildLivesInItsParentsBottomLeftSpace)
{
    // The parent's anchor offset is taken off in its own transform, so a child at (0, 0)
    // sits on the parent's bottom-left corner wherever the anchor is.
    auto parent = nodeAt({200, 100}, {100, 60}, {0.5f, 0.5f});
    parent->setScale(2);
    auto child = nodeAt({10, 5}, {4, 4});
    parent->addChild(child);
    // The parent's corner lies half its scaled size from its position, at (200 - 100, 100 - 60) =
    // (100, 40). The child's offset (10, 5) is doubled by the parent's scale, giving (120, 50);
    // the next line takes the same point back.
    expectNear(child->convertToWorldSpace({0, 0}), {200 - 100 + 20, 100 - 60 + 10});
    expectNear(child->convertToNodeSpace({120, 50}), {0, 0});
}

// Each setter is called after the transform has been read, so a setter that left a stored
// transform in place would show the old value here. Anchor (1, 1) moves the corner of the 10 x 10
// node from (30, 40) to (20, 30), and growing it to 20 x 20 moves it to (10, 20).
TEST(NodeGeometry, ChangingAValueAfterReadingTheTransformRebuildsIt)
{
    auto n = nodeAt({10, 10}, {10, 10});
    expectNear(n->convertToWorldSpace({0, 0}), {10, 10});
    n->setPosition(30, 40);
    expectNear(n->convertToWorldSpace({0, 0}), {30, 40});
    n->setAnchorPoint({1, 1});
    expectNear(n->convertToWorldSpace({0, 0}), {20, 30});
    n->setContentSize({20, 20});
    expectNear(n->convertToWorldSpace({0, 0}), {10, 20});
}

TEST(NodeGeometry, MovingALayersAnchorMovesWhatItHoldsByOffsetTimesWidthTimesScale)
{
    // A new layer takes its content size from the stage, so the visible size must be set before
    // Layer::create().
    Stage::instance().setVisibleSize({800, 480});
    auto container = Layer::create();
    EXPECT_EQ(container->getContentSize(), Size(800, 480));
    EXPECT_EQ(container->getAnchorPoint(), Vec2(0, 0));
    container->setScale(0.5f);
    auto child = nodeAt({100, 100}, {1, 1});
    container->addChild(child);
    expectNear(child->convertToWorldSpace({0, 0}), {50, 50});
    // The anchor is a fraction of the layer's size: 0.01 * 800 points * 0.5 scale shifts the
    // contents 4 points left, from 50 to 46.
    container->setAnchorPoint({0.01f, 0});  // a shake
    expectNear(child->convertToWorldSpace({0, 0}), {50 - 0.01f * 800 * 0.5f, 50});
}

// Each tag is the index at which the child was added. Sorting by z gives -1 (tag 3), then 0 (tags
// 1, 4), then 5 (tags 0, 2, 5); an unstable sort could swap tags within a group.
TEST(NodeChildren, EqualZOrdersKeepTheOrderTheyWereAdded)
{
    auto parent = Node::create();
    std::vector<Node*> added;
    const int zs[] = {5, 0, 5, -1, 0, 5};
    for (int i = 0; i < 6; ++i) {
        auto c = Node::create();
        c->setTag(i);
        parent->addChild(c, zs[i]);
    }
    std::vector<int> tags;
    for (const auto& c : parent->getChildren()) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{3, 1, 4, 0, 2, 5}));
}

// Both children start at z 0, so a comes first because it was added first. Raising a to 3 must
// reorder the parent's list although the call is made on the child, and the lookup by tag must
// still find it.
TEST(NodeChildren, ChangingAZOrderResortsTheChildren)
{
    auto parent = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    parent->addChild(a, 0, 1);
    parent->addChild(b, 0, 2);
    EXPECT_EQ(parent->getChildren().front().get(), a.get());
    a->setZOrder(3);
    EXPECT_EQ(parent->getChildren().front().get(), b.get());
    EXPECT_EQ(parent->getChildByTag(1), a.get());
}

TEST(NodeChildren, RemovingAChildDetachesItAndReleasesItsOwnership)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child, 0, 7);
    // One reference is the local variable and the other is the parent's. Removal must give back
    // exactly the parent's, leaving 1.
    EXPECT_EQ(child->refCount(), 2);
    parent->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->refCount(), 1);
    EXPECT_TRUE(parent->getChildren().empty());
}

// The second addChild() is ignored: the child stays with its first parent, and b doesn't list it.
// To move a node, remove it from its old parent first.
TEST(NodeChildren, AChildWithAParentIsNotAddedTwice)
{
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_TRUE(b->getChildren().empty());
}

// The child outlives the parent because the test holds its own reference. The dying parent has to
// clear the child's link, or getParent() would return a destroyed node.
TEST(NodeChildren, ADeadParentLeavesSurvivingChildrenWithoutAParent)
{
    auto child = Node::create();
    {
        auto parent = Node::create();
        parent->addChild(child);
    }
    EXPECT_EQ(child->getParent(), nullptr);
}

/// Records its draws (name and the opacity it was given) into a shared log.
class Recorder : public Node {
public:
    // The log is borrowed, not owned. Tests declare it before the nodes, so it is destroyed after
    // them.
    Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void draw(RenderContext&, const AffineTransform&, std::uint8_t opacity) override
    {
        log_->push_back(name_ + ":" + std::to_string(opacity));
    }
    // The base class call comes first and passes the event to the children, so a node's own entry
    // is logged after those of its descendants. onExit() follows the same order.
    void onEnter() override
    {
        Node::onEnter();
        log_->push_back("enter " + name_);
    }
    void onExit() override
    {
        Node::onExit();
        log_->push_back("exit " + name_);
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Siblings with equal z keep the order they were added, so b precedes d, and both come before the
// root. Then follow c at 0 and a at 1. The invisible node is skipped together with the child below
// it.
TEST(NodeDrawing, NegativeZChildrenDrawBeforeTheirParentAndTheRestAfter)
{
    std::vector<std::string> log;
    auto root = makeRef<Recorder>("root", &log);
    root->addChild(makeRef<Recorder>("a", &log), 1);
    root->addChild(makeRef<Recorder>("b", &log), -1);
    root->addChild(makeRef<Recorder>("c", &log), 0);
    root->addChild(makeRef<Recorder>("d", &log), -1);
    auto hidden = makeRef<Recorder>("hidden", &log);
    hidden->addChild(makeRef<Recorder>("under hidden", &log));
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    NullRenderer renderer;
    RenderContext ctx(&renderer, {800, 480});
    root->visit(ctx, AffineTransform::identity(), 255);
    EXPECT_EQ(log, (std::vector<std::string>{"b:255", "d:255", "root:255", "c:255", "a:255"}));
}

// Without cascading a node's opacity affects only its own drawing, so even a root at 0 leaves mid
// at 128 and leaf at 255.
TEST(NodeDrawing, OpacityPassesToChildrenOnlyWhenTheNodeAsksForIt)
{
    std::vector<std::string> log;
    auto root = makeRef<Recorder>("root", &log);
    auto mid = makeRef<Recorder>("mid", &log);
    auto leaf = makeRef<Recorder>("leaf", &log);
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(0);
    mid->setOpacity(128);
    NullRenderer renderer;
    RenderContext ctx(&renderer, {800, 480});
    root->visit(ctx, AffineTransform::identity(), 255);
    EXPECT_EQ(log, (std::vector<std::string>{"root:0", "mid:128", "leaf:255"}));

    // The same tree is drawn again with cascading switched on for the root alone, so its opacity
    // reaches one level down and no further.
    log.clear();
    root->setOpacity(128);
    root->setCascadeOpacityEnabled(true);
    root->visit(ctx, AffineTransform::identity(), 255);
    // mid shows 128 * 128 / 255; it does not cascade, so leaf is untouched.
    EXPECT_EQ(log, (std::vector<std::string>{"root:128", "mid:64", "leaf:255"}));
}

TEST(NodeLifecycle, EnterAndExitReachTheWholeTreeAndSetRunning)
{
    std::vector<std::string> log;
    auto root = makeRef<Recorder>("root", &log);
    auto child = makeRef<Recorder>("child", &log);
    child->addChild(makeRef<Recorder>("grandchild", &log));
    root->addChild(child);
    root->onEnter();
    EXPECT_TRUE(root->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter grandchild", "enter child", "enter root"}));

    log.clear();
    auto late = makeRef<Recorder>("late", &log);
    // The root is already running, so a child added now must enter at once, and removing it must
    // make it exit. The local reference keeps the node alive for the check after the removal.
    root->addChild(late);
    EXPECT_TRUE(late->isRunning());
    root->removeChild(late.get());
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter late", "exit late"}));

    log.clear();
    // The exit reaches the nodes still in the tree, deepest first. The node removed above has
    // already exited and must not appear again.
    root->onExit();
    EXPECT_FALSE(root->isRunning());
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"exit grandchild", "exit child", "exit root"}));
}

} // namespace
} // namespace stage
