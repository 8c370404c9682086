// Key delivery to the listeners of running nodes.
#include "stage/input/KeyDispatcher.h"
#include "stage/scene/Node.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage {
namespace {

// Sends key presses and releases through the dispatcher of the shared Stage and compares a text
// log with the expected deliveries. Each test gets a root node that has been entered, which makes
// its tree a running one, and listeners are tied to nodes of that tree. The dispatcher outlives
// the tests, so TearDown exits and cleans up the root and then requires that no listener is left.
class KeyDispatcherTest : public ::testing::Test {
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
        EXPECT_EQ(keys().listenerCount(), 0u) << "a listener outlived its node";
    }
    static KeyDispatcher& keys() { return Stage::instance().keyDispatcher(); }
    RefPtr<KeyListener> listen(Node* node, std::string name)
    {
        RefPtr<KeyListener> l = KeyListener::create();
        l->onKeyPressed = [this, name](KeyCode c) { log_.push_back(name + " down " + std::to_string(keyIndex(c))); };
        l->onKeyReleased = [this, name](KeyCode c) { log_.push_back(name + " up " + std::to_string(keyIndex(c))); };
        keys().addListener(l, node);
        return l;
    }

    RefPtr<Node> root_;
    std::vector<std::string> log_;
};

TEST_F(KeyDispatcherTest, EveryListenerOfARunningNodeHearsTheKeyInTheOrderAdded)
{
    RefPtr<Node> a = Node::create();
    root_->addChild(a);
    RefPtr<Node> loose = Node::create();
    listen(a.get(), "a");
    listen(loose.get(), "loose");  // not in the running tree
    listen(root_.get(), "root");
    keys().handleKeyPressed(KeyCode::back);
    keys().handleKeyReleased(KeyCode::dpadCenter);
    EXPECT_EQ(log_, (std::vector<std::string>{"a down 0", "root down 0", "a up 9", "root up 9"}));
    // This node never joined the tree, so cleaning up the root does not reach it; its listener
    // would fail the count in TearDown.
    keys().removeListenersFor(loose.get());
}

TEST_F(KeyDispatcherTest, ListenersAddedOrRemovedDuringDeliveryDoNotBreakIt)
{
    RefPtr<KeyListener> second;
    RefPtr<KeyListener> first = KeyListener::create();
    // Captures by reference because `second` is only assigned after this listener is registered.
    first->onKeyPressed = [&](KeyCode) {
        log_.push_back("first");
        keys().removeListener(second.get());
        listen(root_.get(), "late");
    };
    keys().addListener(first, root_.get());
    second = listen(root_.get(), "second");
    keys().handleKeyPressed(KeyCode::enter);
    // The removed listener is skipped although its turn had not come, and the one added meanwhile
    // waits for the next key.
    EXPECT_EQ(log_, std::vector<std::string>{"first"});
    log_.clear();
    // Otherwise the next press would log "first" again and add another "late".
    keys().removeListener(first.get());
    keys().handleKeyPressed(KeyCode::enter);
    EXPECT_EQ(log_, std::vector<std::string>{"late down 10"});
}

TEST_F(KeyDispatcherTest, CleaningUpANodeRemovesItsKeyListeners)
{
    RefPtr<Node> a = Node::create();
    root_->addChild(a);
    listen(a.get(), "a");
    // Called without an argument, this also cleans the node up, which is what drops the listener.
    a->removeFromParent();
    EXPECT_EQ(keys().listenerCount(), 0u);
    keys().handleKeyPressed(KeyCode::left);
    EXPECT_TRUE(log_.empty());
}

} // namespace
} // namespace stage
