// The per-node timers of the run: keyed by (node, key), advanced once a frame by the stage.
#pragma once

#include "stage/scene/Node.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stage {

/// A timer adds up the frame times it has seen; when the sum reaches its interval it fires
/// with that sum and starts again from zero (interval 0: every frame, with that frame's time).
/// With a delay, the first firing comes when the sum reaches the delay instead. A timer fires
/// `repeat + 1` times in all (kRepeatForever: until unscheduled).
///
/// Callbacks may schedule and unschedule freely, themselves included: a timer removed while
/// the timers run is only marked, and its storage is reclaimed after the last callback.
/// Timers added while the timers run start counting on the next frame.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts (or replaces) the timer `key` of `target`. A paused timer keeps its sum until
    /// its target is resumed. `target` is borrowed: unscheduleAll(target) must run before it dies.
    void schedule(const Node* target, TimerCallback callback, std::string_view key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const Node* target, std::string_view key);
    void unscheduleAll(const Node* target);
    [[nodiscard]] bool isScheduled(const Node* target, std::string_view key) const;

    /// Timers of a paused target do not advance. Timers added later to a paused target start paused.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    /// Advances every timer by `dt` seconds and fires those that are due, in the order they were scheduled.
    void update(float dt);

    /// Live timers, all targets together.
    [[nodiscard]] std::size_t timerCount() const;

private:
    struct Timer;
    struct Target {
        std::vector<Timer*> timers;
        bool paused = false;
    };

    Timer* find(const Node* target, std::string_view key) const;
    void kill(Timer* timer);
    void reclaim();

    std::vector<std::unique_ptr<Timer>> timers_;  // in the order they were scheduled
    std::unordered_map<const Node*, Target> targets_;
    std::vector<std::unique_ptr<Timer>> graveyard_;  // dead timers on their way out of reclaim()
    bool updating_ = false;
    bool reclaiming_ = false;
    bool hasDead_ = false;
};

} // namespace stage
