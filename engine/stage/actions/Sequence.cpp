// Sequence: each step is started when the one before ends, within the same frame.
#include "stage/actions/Sequence.h"

#include <algorithm>

namespace stage {

namespace {

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& steps)
{
    float sum = 0;
    for (const auto& s : steps) sum += s->getDuration();
    return sum;
}

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> steps)
{
    std::erase_if(steps, [](const RefPtr<FiniteTimeAction>& s) { return !s; });
    return steps;
}

} // namespace

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> steps)
{
    return makeRef<Sequence>(std::move(steps));
}

// The base is built before steps_, so the duration is summed over a filtered copy first, and only
// then is the argument moved into steps_.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> steps)
    : FiniteTimeAction(totalDuration(withoutNulls(steps))), steps_(withoutNulls(std::move(steps)))
{
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    done_ = false;
    elapsed_ = 0;
}

void Sequence::stop()
{
    // A step that is not started yet, or that has already lost its target, is left alone.
    if (currentStarted_ && current_ < steps_.size() && steps_[current_]->getTarget()) steps_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

float Sequence::advance(float dt)
{
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    float left = dt;
    // With steps of 1 s and 2 s and a dt of 1.5, the first hands back 0.5 and is stopped, then the
    // second starts and gets that 0.5 in the same call.
    while (current_ < steps_.size()) {
        FiniteTimeAction& step = *steps_[current_];
        if (!currentStarted_) {
            step.startWithTarget(target_);
            currentStarted_ = true;
        }
        left = step.advance(left);
        if (!target_) return 0;  // stopped by something the step did
        if (!step.isDone()) return 0;
        step.stop();
        ++current_;
        currentStarted_ = false;
    }
    // An empty sequence gets here on its first advance and hands back the whole dt.
    done_ = true;
    return left;
}

void Sequence::update(float progress)
{
    if (progress >= 1) {
        // More than any step can still need, so that rounding cannot leave one unfinished.
        advance(getDuration() + 1);
        return;
    }
    // Progress becomes time, and only the part beyond elapsed_ is run: at 1 s of 4, a progress of
    // 0.5 advances 1 s more.
    const float wanted = progress * getDuration();
    if (wanted > elapsed_) advance(wanted - elapsed_);
}

} // namespace stage
