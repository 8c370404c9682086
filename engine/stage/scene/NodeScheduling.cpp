// Node's timers, actions, pause and cleanup: thin forwards to the stage's scheduler, action
// manager and input dispatchers, which hold that state keyed by node.
#include "stage/actions/Action.h"
#include "stage/actions/ActionManager.h"
#include "stage/input/KeyDispatcher.h"
#include "stage/input/TouchDispatcher.h"
#include "stage/scene/Node.h"
#include "stage/stage/Stage.h"
#include "stage/time/Scheduler.h"

namespace stage {

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat, float delay)
{
    Stage::instance().scheduler().schedule(this, std::move(callback), key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(TimerCallback callback, const std::string& key, float delay)
{
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Stage::instance().scheduler().unschedule(this, key); }

void Node::unscheduleAllTimers() { Stage::instance().scheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const { return Stage::instance().scheduler().isScheduled(this, key); }

void Node::pause()
{
    Stage& stage = Stage::instance();
    stage.scheduler().pauseTarget(this);
    stage.actionManager().pauseTarget(this);
}

void Node::resume()
{
    Stage& stage = Stage::instance();
    stage.scheduler().resumeTarget(this);
    stage.actionManager().resumeTarget(this);
}

Action* Node::runAction(RefPtr<Action> action)
{
    Action* a = action.get();
    Stage::instance().actionManager().addAction(std::move(action), this, !running_);
    return a;
}

void Node::stopAction(Action* action)
{
    // Only this node's own action: another node's is not ours to stop.
    if (action && action->getTarget() == this) Stage::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { Stage::instance().actionManager().removeActionByTag(tag, this); }

void Node::stopAllActions() { Stage::instance().actionManager().removeAllActions(this); }

Action* Node::getActionByTag(int tag) const { return Stage::instance().actionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const
{
    return Stage::instance().actionManager().numberOfRunningActions(this);
}

void Node::cleanup()
{
    Stage& stage = Stage::instance();
    stage.scheduler().unscheduleAll(this);
    stage.actionManager().removeAllActions(this);
    stage.touchDispatcher().removeListenersFor(this);
    stage.keyDispatcher().removeListenersFor(this);
    // A copy: a child's cleanup may free what its callbacks held, siblings included.
    const std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) child->cleanup();
}

} // namespace stage
