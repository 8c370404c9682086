// Timers live in one vector in scheduling order, so a frame walks them without lookups;
// the per-target index is only used to schedule, unschedule and pause.
#include "stage/time/Scheduler.h"

#include <algorithm>
#include <cassert>

namespace stage {

struct Scheduler::Timer {
    const Node* target = nullptr;
    std::string key;
    TimerCallback callback;
    float interval = 0;
    float delay = 0;
    float elapsed = 0;
    unsigned repeat = 0;  // firings left after the next one (kRepeatForever: no end)
    bool delayPending = false;
    bool paused = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) const
{
    const auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Timer* t : it->second.timers)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(const Node* target, TimerCallback callback, std::string_view key, float interval,
                         unsigned repeat, float delay, bool paused)
{
    assert(target);
    Target& record = targets_[target];
    // Replacing keeps the record (and its pause state) alive.
    if (const auto old = std::ranges::find_if(record.timers, [&](const Timer* t) { return t->key == key; });
        old != record.timers.end()) {
        (*old)->dead = true;
        hasDead_ = true;
        record.timers.erase(old);
    }

    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(interval, 0.0f);
    timer->delay = std::max(delay, 0.0f);
    timer->delayPending = delay > 0;
    timer->repeat = repeat;

    timer->paused = record.paused || paused;
    record.paused = timer->paused;
    record.timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
    reclaim();
}

void Scheduler::unschedule(const Node* target, std::string_view key)
{
    if (Timer* t = find(target, key)) {
        kill(t);
        reclaim();
    }
}

void Scheduler::unscheduleAll(const Node* target)
{
    const auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Timer* t : it->second.timers) {
        t->dead = true;
        hasDead_ = true;
    }
    targets_.erase(it);
    reclaim();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const { return find(target, key) != nullptr; }

void Scheduler::pauseTarget(const Node* target)
{
    const auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = true;
    for (Timer* t : it->second.timers) t->paused = true;
}

void Scheduler::resumeTarget(const Node* target)
{
    const auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    for (Timer* t : it->second.timers) t->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const
{
    const auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

std::size_t Scheduler::timerCount() const
{
    std::size_t n = 0;
    for (const auto& entry : targets_) n += entry.second.timers.size();
    return n;
}

void Scheduler::kill(Timer* timer)
{
    timer->dead = true;
    hasDead_ = true;
    const auto it = targets_.find(timer->target);
    assert(it != targets_.end());
    std::erase(it->second.timers, timer);
    // The pause state goes with the last timer; a later schedule() is told it afresh.
    if (it->second.timers.empty()) targets_.erase(it);
}

void Scheduler::reclaim()
{
    // A dead timer's callback may be the one running right now; keep it until the frame's end.
    if (updating_ || reclaiming_ || !hasDead_) return;
    // Freeing a callback may free what it captured, down to nodes whose cleanup comes back
    // here; those nested calls only mark, and this loop picks up what they marked.
    reclaiming_ = true;
    while (hasDead_) {
        hasDead_ = false;
        for (auto& t : timers_)
            if (t->dead) graveyard_.push_back(std::move(t));
        std::erase(timers_, nullptr);
        graveyard_.clear();
    }
    reclaiming_ = false;
}

void Scheduler::update(float dt)
{
    assert(!updating_ && "Scheduler::update is not re-entrant");
    updating_ = true;
    // Timers added by callbacks land past `count` and wait for the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = *timers_[i];
        if (t.dead || t.paused) continue;
        t.elapsed += dt;
        const float due = t.delayPending ? t.delay : t.interval;
        if (t.elapsed < due) continue;

        const float sum = t.elapsed;
        t.elapsed = 0;
        t.delayPending = false;
        const bool last = t.repeat == 0;
        if (!last && t.repeat != kRepeatForever) --t.repeat;
        // Ended before the call, so that the callback may schedule the same key afresh.
        if (last) kill(&t);
        t.callback(sum);
    }
    updating_ = false;
    reclaim();
}

} // namespace stage
