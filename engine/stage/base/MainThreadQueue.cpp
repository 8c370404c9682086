#include "stage/base/MainThreadQueue.h"

#include <utility>

namespace stage {

void MainThreadQueue::post(Task task)
{
    if (!task) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain()
{
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return 0;
        batch.swap(tasks_);
    }
    // Runs outside the lock so that a task may post (its work lands in the next drain).
    for (Task& task : batch) task();
    return batch.size();
}

std::size_t MainThreadQueue::pending() const
{
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace stage
