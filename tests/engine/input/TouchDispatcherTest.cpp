// Which touch listeners are offered a touch, in which order, and who hears the rest of it.
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/Node.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace stage {
namespace {

// Sends touches through the dispatcher of the shared Stage and checks which listeners hear them,
// using a log of names. A touch begins with a root node whose tree decides the order of the
// offers; moves and the end then go to the listeners that claimed it by returning true. The
// helpers build nodes at a given z and attach logging listeners to them. The dispatcher outlives
// each test, so TearDown cleans up the tree and requires that no listener remains.
class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = Node::create();
        root_->onEnter();
    }
    void TearDown() override
    {
        root_->onExit();
        root_->cleanup();
        root_.reset();
        EXPECT_EQ(touches().listenerCount(), 0u) << "a listener outlived its node";
    }

    static TouchDispatcher& touches() { return Stage::instance().touchDispatcher(); }

    RefPtr<Node> add(Node* parent, int z)
    {
        RefPtr<Node> n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // A listener on `node` that logs its name for every event and claims when `claim` says so.
    RefPtr<TouchListener> listen(Node* node, std::string name, bool claim, bool swallow = false)
    {
        RefPtr<TouchListener> l = TouchListener::create();
        l->onTouchBegan = [this, name, claim](const Touch&) {
            log_.push_back(name);
            return claim;
        };
        l->onTouchMoved = [this, name](const Touch&) { log_.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](const Touch&) { log_.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](const Touch&) { log_.push_back(name + " cancelled"); };
        l->setSwallowTouches(swallow);
        touches().addListener(l, node);
        return l;
    }
    // A listener that claims the touch logs two entries here, its name and "ended"; one that
    // declines logs only its name.
    void tap()
    {
        touches().handleTouchBegan({1, 1}, root_.get());
        touches().handleTouchEnded({1, 1});
    }

    RefPtr<Node> root_;
    std::vector<std::string> log_;
};

TEST_F(TouchDispatcherTest, TheFrontMostNodeIsOfferedATouchFirst)
{
    // Drawn: back, root, aBehind, a, aFront, b, top.
    RefPtr<Node> back = add(root_.get(), -1);
    RefPtr<Node> top = add(root_.get(), 2);
    RefPtr<Node> a = add(root_.get(), 0);
    RefPtr<Node> b = add(root_.get(), 0);  // same z as a, added later: in front of it
    RefPtr<Node> aFront = add(a.get(), 1);
    RefPtr<Node> aBehind = add(a.get(), -1);
    // Registered in a scrambled order: registration must not decide.
    listen(aBehind.get(), "aBehind", false);
    listen(top.get(), "top", false);
    listen(root_.get(), "root", false);
    listen(a.get(), "a", false);
    listen(back.get(), "back", false);
    listen(b.get(), "b", false);
    listen(aFront.get(), "aFront", false);
    tap();
    // Exactly the drawing order reversed. Nobody claims or swallows, so all seven are offered the
    // touch. At equal z the later b precedes a, a's subtree stays together, and root comes after
    // its children at z 0 or more but before the one at -1.
    EXPECT_EQ(log_, (std::vector<std::string>{"top", "b", "aFront", "a", "aBehind", "root", "back"}));

    log_.clear();
    // Only a's own z changes; aBehind still beats top because the whole subtree moves with its
    // parent.
    a->setZOrder(3);  // a and its children now lie above everything else
    tap();
    EXPECT_EQ(log_, (std::vector<std::string>{"aFront", "a", "aBehind", "top", "b", "root", "back"}));
}

TEST_F(TouchDispatcherTest, AClaimedTouchReachesOnlyItsClaimersAndSwallowingHidesItFromThoseBehind)
{
    struct Case {
        const char* name;
        bool frontSwallows;
        std::vector<std::string> expected;
    };
    // The front node claims in both rows. Swallowing stops the offer there, so middle and back are
    // not even asked. Without it both are asked, and back, which claims, also hears the move and
    // the end.
    const Case cases[] = {
        {"swallowing", true, {"front", "front moved", "front ended"}},
        {"not swallowing",
         false,
         {"front", "middle", "back", "front moved", "back moved", "front ended", "back ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> back = add(root_.get(), 0);
        RefPtr<Node> middle = add(root_.get(), 1);
        RefPtr<Node> front = add(root_.get(), 2);
        listen(back.get(), "back", true);
        listen(middle.get(), "middle", false);  // offered, declines, hears no more
        listen(front.get(), "front", true, c.frontSwallows);
        touches().handleTouchBegan({5, 5}, root_.get());
        touches().handleTouchMoved({6, 5});
        touches().handleTouchEnded({7, 5});
        EXPECT_EQ(log_, c.expected);
        EXPECT_FALSE(touches().isTouchActive());
        log_.clear();
        // Drops this row's nodes together with their listeners, so the next row starts with only
        // its own three.
        root_->removeAllChildren();
    }
}

TEST_F(TouchDispatcherTest, OnlyListenersOfRunningVisibleEnabledNodesTakePart)
{
    struct Case {
        const char* name;
        // Takes away one condition for taking part; a row uses whichever of the three arguments it
        // needs.
        std::function<void(Node& parent, Node& node, TouchListener& l)> spoil;
    };
    const Case cases[] = {
        {"the node is hidden", [](Node&, Node& n, TouchListener&) { n.setVisible(false); }},
        {"an ancestor is hidden", [](Node& p, Node&, TouchListener&) { p.setVisible(false); }},
        {"the listener is disabled", [](Node&, Node&, TouchListener& l) { l.setEnabled(false); }},
        {"the node left the tree", [](Node&, Node& n, TouchListener&) { n.removeFromParent(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = add(root_.get(), 0);
        RefPtr<Node> node = add(parent.get(), 0);
        RefPtr<TouchListener> l = listen(node.get(), "node", true);
        listen(root_.get(), "root", true);
        // A first tap shows that the node does get touches, so its silence afterwards is due to
        // the change alone.
        tap();
        ASSERT_EQ(log_.front(), "node");
        log_.clear();
        c.spoil(*parent, *node, *l);
        tap();
        EXPECT_EQ(log_, (std::vector<std::string>{"root", "root ended"}));
        log_.clear();
        // In the last row the node left the tree without cleanup, so removing root's children no
        // longer reaches it. Root itself lives on across rows, and its listener would otherwise
        // pile up.
        touches().removeListenersFor(node.get());
        touches().removeListenersFor(root_.get());
        root_->removeAllChildren();
    }
}

TEST_F(TouchDispatcherTest, TheTouchCarriesItsLocationsInPoints)
{
    RefPtr<TouchListener> l = TouchListener::create();
    std::vector<Vec2> seen;
    l->onTouchBegan = [&](const Touch& t) {
        seen.push_back(t.getLocation());
        return true;
    };
    // Records where the finger was before this move and how far it went.
    l->onTouchMoved = [&](const Touch& t) {
        seen.push_back(t.getPreviousLocation());
        seen.push_back(t.getDelta());
    };
    l->onTouchEnded = [&](const Touch& t) {
        seen.push_back(t.getLocation());
        seen.push_back(t.getStartLocation());
    };
    touches().addListener(l, root_.get());
    touches().handleTouchBegan({10, 20}, root_.get());
    touches().handleTouchMoved({15, 18});
    touches().handleTouchMoved({16, 30});
    touches().handleTouchEnded({17, 31});
    // The move from {10, 20} to {15, 18} gives the delta {5, -2}, and the next one to {16, 30}
    // gives {1, 12}. Each delta counts from the previous point, not from the start, which is still
    // {10, 20} at the end.
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {10, 20}, {5, -2}, {15, 18}, {1, 12}, {17, 31}, {10, 20}}));
}

TEST_F(TouchDispatcherTest, ListenersAddedOrRemovedDuringATouchDoNotBreakIt)
{
    RefPtr<Node> back = add(root_.get(), 0);
    RefPtr<Node> front = add(root_.get(), 1);
    RefPtr<TouchListener> backListener = listen(back.get(), "back", true);
    RefPtr<TouchListener> front2;
    RefPtr<TouchListener> frontListener = TouchListener::create();
    frontListener->onTouchBegan = [&](const Touch&) {
        log_.push_back("front");
        // The back node lies behind this one, so its listener is removed while its offer is still
        // to come.
        touches().removeListener(backListener.get());
        // The check adds the listener on the first tap only; otherwise each tap would add another.
        if (!front2) front2 = listen(front.get(), "late", true);
        // Declining without swallowing leaves the touch open to others, so the missing "back" can
        // only come from its removal.
        return false;
    };
    touches().addListener(frontListener, front.get());
    tap();
    EXPECT_EQ(log_, std::vector<std::string>{"front"}) << "removed: not offered; added: not yet";
    log_.clear();
    tap();
    // Both listeners sit on the same node, and the one added later is asked later. Only "late"
    // claims, so only it hears the end.
    EXPECT_EQ(log_, (std::vector<std::string>{"front", "late", "late ended"}));
}

TEST_F(TouchDispatcherTest, ANewTouchCancelsOneStillActive)
{
    listen(root_.get(), "root", true);
    touches().handleTouchBegan({1, 1}, root_.get());
    // No end came for the first touch, so its claimer hears a cancel before it is offered the new
    // one.
    touches().handleTouchBegan({2, 2}, root_.get());
    touches().handleTouchEnded({2, 2});
    touches().handleTouchMoved({3, 3});  // no finger down: nothing
    EXPECT_EQ(log_, (std::vector<std::string>{"root", "root cancelled", "root", "root ended"}));
}

TEST_F(TouchDispatcherTest, CleaningUpANodeRemovesItsListenersEvenMidTouch)
{
    RefPtr<Node> n = add(root_.get(), 0);
    listen(n.get(), "n", true);
    touches().handleTouchBegan({1, 1}, root_.get());
    n->removeFromParent();  // with cleanup
    EXPECT_EQ(touches().listenerCount(), 0u);
    touches().handleTouchEnded({1, 1});
    // The claimer's listener went with its node, so it hears neither an end nor a cancel.
    EXPECT_EQ(log_, std::vector<std::string>{"n"});
}

} // namespace
} // namespace stage
