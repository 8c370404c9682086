// Spawn: a part that has ended is stopped and left alone; the rest keep running.
#include "stage/actions/Spawn.h"

#include <algorithm>

namespace stage {

namespace {

// Null entries are checked here because the constructor measures the parts before it erases the
// nulls from parts_.
float longest(const std::vector<RefPtr<FiniteTimeAction>>& parts)
{
    float d = 0;
    for (const auto& p : parts)
        if (p) d = std::max(d, p->getDuration());
    return d;
}

} // namespace

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> parts) { return makeRef<Spawn>(std::move(parts)); }

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> parts) : FiniteTimeAction(longest(parts)), parts_(std::move(parts))
{
    std::erase_if(parts_, [](const RefPtr<FiniteTimeAction>& p) { return !p; });
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    elapsed_ = 0;
    for (const auto& p : parts_) p->startWithTarget(target);
}

void Spawn::stop()
{
    // A part loses its target when it is stopped, so the target tells which parts still run.
    for (const auto& p : parts_)
        if (p->getTarget()) p->stop();
    FiniteTimeAction::stop();
}

float Spawn::advance(float dt)
{
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    float left = dt;
    bool allDone = true;
    // Each running part gets the full dt, and the smallest rest is kept: parts of 1 s and 3 s
    // given 4 s hand back 3 and 1, so 1 is left.
    for (const auto& p : parts_) {
        if (!p->getTarget()) continue;  // ended (and stopped) earlier
        const float rest = p->advance(dt);
        if (!target_) return 0;  // stopped by something the part did
        if (p->isDone()) {
            p->stop();
            left = std::min(left, rest);
        } else {
            allDone = false;
        }
    }
    // With no parts allDone stays true, so an empty spawn ends on its first advance and returns
    // all of dt.
    if (!allDone) return 0;
    done_ = true;
    return left;
}

void Spawn::update(float progress)
{
    if (progress >= 1) {
        // The extra second carries the parts past their ends even if rounding left elapsed_
        // slightly off.
        advance(getDuration() + 1);
        return;
    }
    const float wanted = progress * getDuration();
    if (wanted > elapsed_) advance(wanted - elapsed_);
}

} // namespace stage
