// Targets are kept in a vector in arrival order so that a frame steps them in a fixed order
// (runs repeat exactly) without lookups; the index only serves the per-node queries.
#include "stage/actions/ActionManager.h"

#include "stage/base/Log.h"

#include <algorithm>
#include <cassert>

namespace stage {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    for (const auto& record : order_)
        for (Running& entry : record->actions)
            if (!entry.dead) entry.action->stop();
}

ActionManager::Target* ActionManager::find(const Node* target) const
{
    const auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused)
{
    assert(target);
    if (!action) return;
    if (action->getTarget()) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    Target* record = find(target);
    if (!record) {
        order_.push_back(std::make_unique<Target>());
        record = order_.back().get();
        record->node = target;
        index_.emplace(target, record);
    }
    // A target outside the running tree never advances, whatever its record says.
    record->paused = record->paused || paused;
    Action* a = action.get();
    record->actions.push_back(Running{std::move(action)});
    ++record->live;
    a->startWithTarget(target);
}

void ActionManager::kill(Target& record, Running& entry)
{
    entry.dead = true;
    --record.live;
    hasDead_ = true;
    // Keep it alive through stop(): the entry may hold the last reference.
    const RefPtr<Action> keep = entry.action;
    keep->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->getTarget()) return;
    Target* record = find(action->getTarget());
    if (!record) return;
    for (std::size_t i = 0; i < record->actions.size(); ++i) {
        if (!record->actions[i].dead && record->actions[i].action.get() == action) {
            kill(*record, record->actions[i]);
            break;
        }
    }
    reclaim();
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Target* record = find(target);
    if (!record) return;
    for (std::size_t i = 0; i < record->actions.size(); ++i) {
        if (!record->actions[i].dead && record->actions[i].action->getTag() == tag) {
            kill(*record, record->actions[i]);
            break;
        }
    }
    reclaim();
}

void ActionManager::removeAllActions(const Node* target)
{
    Target* record = find(target);
    if (!record) return;
    // Index loop: stopping an action may (through its callbacks) reach this record again.
    for (std::size_t i = 0; i < record->actions.size(); ++i)
        if (!record->actions[i].dead) kill(*record, record->actions[i]);
    reclaim();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Target* record = find(target))
        for (const Running& entry : record->actions)
            if (!entry.dead && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const
{
    const Target* record = find(target);
    return record ? record->live : 0;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Target* record = find(target)) record->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Target* record = find(target)) record->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Target* record = find(target);
    return record && record->paused;
}

void ActionManager::update(float dt)
{
    assert(!updating_ && "ActionManager::update is not re-entrant");
    updating_ = true;
    // Targets and actions added meanwhile are reached by the index loops; they start with a
    // step of 0 wherever they land, so their timing does not depend on the order.
    for (std::size_t t = 0; t < order_.size(); ++t) {
        Target* record = order_[t].get();  // records are only freed by reclaim()
        for (std::size_t i = 0; i < record->actions.size() && !record->paused; ++i) {
            if (record->actions[i].dead) continue;
            const RefPtr<Action> action = record->actions[i].action;
            const float step = record->actions[i].fresh ? 0.0f : dt;
            record->actions[i].fresh = false;
            action->step(step);
            // The vector may have grown during the step, so index it again.
            Running& entry = record->actions[i];
            if (!entry.dead && action->isDone()) kill(*record, entry);
        }
    }
    updating_ = false;
    reclaim();
}

void ActionManager::reclaim()
{
    if (updating_ || reclaiming_ || !hasDead_) return;
    // Freeing an action may free what its callback holds, down to nodes whose cleanup comes
    // back here; those nested calls only mark, and this loop picks up what they marked.
    reclaiming_ = true;
    while (hasDead_) {
        hasDead_ = false;
        for (const auto& record : order_) {
            for (Running& e : record->actions)
                if (e.dead) graveyard_.push_back(std::move(e.action));
            std::erase_if(record->actions, [](const Running& e) { return e.dead; });
        }
        // A target without actions forgets its pause state; the next addAction() is told it afresh.
        std::erase_if(order_, [this](const std::unique_ptr<Target>& record) {
            if (record->live != 0) return false;
            index_.erase(record->node);
            return true;
        });
        graveyard_.clear();
    }
    reclaiming_ = false;
}

} // namespace stage
