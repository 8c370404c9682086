/*
 * Runs HTTP transfers on one worker thread and hands their outcomes to the main thread through the
 * queue. send() puts a job in incoming_ under the mutex and wakes the worker; run() takes the
 * waiting jobs, sets up their libcurl handles, drives them in active_ and posts each completion.
 * The job owns everything its transfer points into, so it must stay alive and in place until its
 * handle has left the multi handle. shutdown() silences posted completions, joins the worker and
 * only then tears down what is left.
 */
#include "stage/net/HttpClient.h"

#include "stage/base/MainThreadQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace stage {

namespace detail {

struct HttpJob {
    using Completion = HttpClient::Completion;
    HttpRequest request;
    Completion done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~HttpJob()
    {
        // The handle goes first, as it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

} // namespace detail

namespace {

using Job = detail::HttpJob;

void initCurlOnce()
{
    // curl_global_init is meant to run once per process, however many clients are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* job = static_cast<Job*>(user);
    const std::size_t n = size * count;
    if (job->body.size() + n > HttpClient::kMaxBodyBytes) {
        // Remembered because libcurl reports only a generic write error; responseOf() turns this
        // into a clear message.
        job->tooLarge = true;
        return 0; // makes libcurl fail the transfer
    }
    job->body.append(data, n);
    return n;
}

long timeoutMs(double seconds)
{
    // Written as a negation so that NaN also falls back to the default.
    if (!(seconds > 0.0)) seconds = HttpClient::kDefaultTimeoutSeconds;
    seconds = std::min(seconds, HttpClient::kMaxTimeoutSeconds);
    // At least 1, because libcurl takes 0 as "use the default": 0.0001 s would otherwise round to
    // 0.
    return std::max(1L, std::lround(seconds * 1000.0));
}

// Prepares the easy handle; false leaves the job to fail with its error text.
bool configure(Job& job)
{
    job.easy = curl_easy_init();
    if (!job.easy) return false;
    CURL* e = job.easy;
    const long total = timeoutMs(job.request.timeoutSeconds);
    // A 5 s request gives connecting 5000 ms, a 60 s request 10000 ms.
    const long connect = std::min(total, timeoutMs(HttpClient::kConnectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which do not suit a multi-threaded program.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connect);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, total);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText);
    // Lets run() get from a finished easy handle back to its job.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    for (const std::string& h : job.request.headers) {
        // On failure the append returns null and leaves the old list intact, so job.headers is
        // replaced only on success and the destructor can still free it.
        curl_slist* grown = curl_slist_append(job.headers, h.c_str());
        if (!grown) return false;
        job.headers = grown;
    }
    if (job.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
    if (job.request.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // An explicit size lets the body contain NUL bytes. libcurl does not copy the data given
        // below, so the request's body must stay unchanged until the transfer is over.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.request.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.request.body.data());
    }
    return true;
}

HttpResponse responseOf(Job& job, CURLcode code)
{
    HttpResponse r;
    r.tag = job.request.tag;
    if (code == CURLE_OK) {
        // A 404 or 500 arrives here too: CURLE_OK means the exchange completed, not that the
        // server agreed.
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
        r.body = std::move(job.body);
        return r;
    }
    if (job.tooLarge) r.error = "response body larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    else if (job.errorText[0] != '\0') r.error = job.errorText;
    else r.error = curl_easy_strerror(code);
    return r;
}

} // namespace

HttpClient::HttpClient(MainThreadQueue& queue)
    : queue_(queue)
{
    initCurlOnce();
}

HttpClient::~HttpClient()
{
    shutdown();
}

bool HttpClient::send(HttpRequest request, Completion done)
{
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        // The thread starts with the first request, so an unused client costs none. If the multi
        // handle could not be made, the worker stays unjoinable and the next send() tries again.
        if (!worker_.joinable()) startLocked();
        if (!multi_) return false;
        incoming_.push_back(std::move(job));
        curl_multi_wakeup(multi_);
    }
    return true;
}

void HttpClient::startLocked()
{
    // Call with mutex_ held. The multi handle must exist before the thread starts, because run()
    // uses it without checking.
    multi_ = curl_multi_init();
    if (multi_) worker_ = std::thread([this] { run(); });
}

void HttpClient::shutdown()
{
    // Completions already posted hold their own reference to this flag, so they can still read it,
    // and do nothing, after the client is gone.
    alive_->store(false);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        // Cuts short the worker's poll, which could otherwise delay the join by up to a second.
        if (multi_) curl_multi_wakeup(multi_);
    }
    // Outside the lock, because the worker needs mutex_ to see stopping_; joining while holding it
    // would deadlock.
    if (worker_.joinable()) worker_.join();
    // The worker is gone: what it left is torn down here, on the caller's thread, so that
    // completions (and what they captured) die on the main thread.
    for (auto& job : active_) curl_multi_remove_handle(multi_, job->easy);
    active_.clear();
    incoming_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

void HttpClient::run()
{
    for (;;) {
        std::list<std::unique_ptr<Job>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            // Takes the whole batch at once, so that send() is not blocked while handles are set
            // up.
            fresh.swap(incoming_);
        }
        for (auto it = fresh.begin(); it != fresh.end();) {
            Job& job = **it;
            CURLMcode added = CURLM_BAD_EASY_HANDLE;
            if (configure(job)) added = curl_multi_add_handle(multi_, job.easy);
            if (added != CURLM_OK) {
                HttpResponse r;
                r.tag = job.request.tag;
                r.error = job.errorText[0] ? job.errorText : "cannot set up the request";
                // Setup failures go through the queue like any other outcome, so the completion
                // never runs on the worker.
                queue_.post([alive = alive_, done = std::move(job.done), r = std::move(r)] {
                    if (*alive && done) done(r);
                });
                it = fresh.erase(it);
                continue;
            }
            ++it;
        }
        // Only list nodes move; the jobs keep the addresses that libcurl was given in configure().
        active_.splice(active_.end(), fresh);

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Job* finished = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &finished);
            // Copied out first, since msg is no longer valid once the handle is removed.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi_, msg->easy_handle);
            auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& j) { return j.get() == finished; });
            if (it == active_.end()) continue;
            // Must come before the erase, which destroys the job and the handle the status code is
            // read from.
            HttpResponse r = responseOf(**it, code);
            queue_.post([alive = alive_, done = std::move((*it)->done), r = std::move(r)] {
                if (*alive && done) done(r);
            });
            active_.erase(it);
        }
        // Sleeps until a socket is ready, a timeout is due, or send()/shutdown() wakes it.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

} // namespace stage
