// Hands work from any thread to the main thread, which runs it once per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace stage {

/// A thread-safe queue of tasks that only the main thread runs.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    /// Queues `task`; safe from any thread. An empty task is ignored.
    void post(Task task);

    /// Runs, in posting order, every task queued before the call. Tasks posted while it runs
    /// (by those tasks or by other threads) wait for the next drain. Main thread only.
    /// Returns how many tasks ran.
    std::size_t drain();

    /// How many tasks wait for the next drain.
    [[nodiscard]] std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

} // namespace stage
