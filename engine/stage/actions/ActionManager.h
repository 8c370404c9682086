// The running actions of the run, per node; stepped once a frame by the stage.
#pragma once

#include "stage/actions/Action.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace stage {

/// An action is started on its target when it is added and first stepped with a time of 0 on
/// the next update, so that it shows its starting state in the frame it was run in and its
/// full length afterwards. Done actions are dropped after their last step.
///
/// Actions (through their callbacks) may run, stop and remove actions and nodes while the
/// manager steps: removed ones are stopped at once and reclaimed after the update.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`. With `paused` (the target is not running) the target's
    /// actions wait until resumeTarget().
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    /// Stops the first running action of `target` with that tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions(const Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t numberOfRunningActions(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    /// Steps every running action of every unpaused target by `dt` seconds.
    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        bool fresh = true;  // not stepped yet: its first step is at time 0
        bool dead = false;
    };
    struct Target {
        const Node* node = nullptr;
        std::vector<Running> actions;
        std::size_t live = 0;
        bool paused = false;
    };

    Target* find(const Node* target) const;
    void kill(Target& record, Running& entry);
    void reclaim();

    std::vector<std::unique_ptr<Target>> order_;  // targets in the order they got their first action
    std::unordered_map<const Node*, Target*> index_;
    std::vector<RefPtr<Action>> graveyard_;  // dead actions on their way out of reclaim()
    bool updating_ = false;
    bool reclaiming_ = false;
    bool hasDead_ = false;
};

} // namespace stage
