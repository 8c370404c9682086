// The asynchronous HTTP client: libcurl on a worker thread, completions on the main thread.
#pragma once

#include "stage/net/HttpRequest.h"
#include "stage/net/HttpResponse.h"

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace stage {

class MainThreadQueue;
namespace detail {
struct HttpJob;
}

/// Sends requests on a worker thread of its own and posts each completion to the given
/// queue, so completions run on the main thread at its next drain. Completions are created,
/// called and destroyed on the main thread only. After shutdown() nothing is called back.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr double kMaxTimeoutSeconds = 300.0;
    static constexpr double kConnectTimeoutSeconds = 10.0;
    /// Answers with longer bodies fail rather than fill memory.
    static constexpr std::size_t kMaxBodyBytes = 16u << 20;

    /// `queue` must outlive the client.
    explicit HttpClient(MainThreadQueue& queue);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    /// Shuts down.
    ~HttpClient();

    /// Queues `request`; `done` (may be empty) later runs on the main thread with the outcome.
    /// Returns false, and never calls `done`, once the client is shut down.
    bool send(HttpRequest request, Completion done);

    /// Aborts requests in flight, drops queued ones and completions not yet run, and stops
    /// the worker. Main thread; safe to call twice.
    void shutdown();

private:
    using Job = detail::HttpJob;

    void run();
    void startLocked();

    MainThreadQueue& queue_;
    CURLM* multi_ = nullptr; // the worker's, apart from curl_multi_wakeup
    std::mutex mutex_;
    std::list<std::unique_ptr<Job>> incoming_; // guarded by mutex_
    std::list<std::unique_ptr<Job>> active_;   // the worker's; the caller's after join
    bool stopping_ = false;                    // guarded by mutex_
    std::thread worker_;
    // Read by completions on the main thread; cleared by shutdown().
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

} // namespace stage
