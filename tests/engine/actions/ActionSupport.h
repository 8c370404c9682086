// A running root node and a frame step for the action tests.
#pragma once

#include "stage/actions/ActionManager.h"
#include "stage/scene/Node.h"
#include "stage/stage/Stage.h"

#include <gtest/gtest.h>

namespace stage::test {

class ActionTest : public ::testing::Test {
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
    }

    static ActionManager& actions() { return Stage::instance().actionManager(); }
    /// Frames of `dt` seconds. The first frame after an action is run steps it by 0.
    static void tick(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) actions().update(dt);
    }
    RefPtr<Node> child()
    {
        RefPtr<Node> n = Node::create();
        root_->addChild(n);
        return n;
    }

    RefPtr<Node> root_;
};

} // namespace stage::test
