// Tests of the HTTP client against a loopback server started by each test.
#include "stage/net/HttpClient.h"

#include "LoopbackHttpServer.h"
#include "stage/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

using stage::HttpClient;
using stage::HttpMethod;
using stage::HttpRequest;
using stage::HttpResponse;
using stage::MainThreadQueue;
using testnet::LoopbackHttpServer;

namespace {

// Bounds every wait so a broken client fails the test instead of hanging it.
constexpr auto kPatience = std::chrono::seconds(20);

// Gives each test its own server, queue and client. The client does its work in the background and
// puts completions in the queue; callbacks run only when the test drains it, on the test's own
// thread. Waits therefore watch the queue's pending count and are bounded by kPatience.
class HttpClientTest : public ::testing::Test {
protected:
    /// Waits for `n` completions to be queued, then drains once.
    bool deliver(std::size_t n = 1)
    {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        // Counts completions without running them, so nothing has been called back if this gives
        // up.
        while (queue_.pending() < n) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        queue_.drain();
        return true;
    }

    /// Sends one request and returns its response once delivered.
    std::optional<HttpResponse> fetch(HttpRequest request)
    {
        // Stays empty if no callback ran, which lets callers tell a missing response from a failed
        // one.
        std::optional<HttpResponse> got;
        EXPECT_TRUE(client_.send(std::move(request), [&](const HttpResponse& r) { got = r; }));
        EXPECT_TRUE(deliver());
        return got;
    }

    LoopbackHttpServer server_;
    MainThreadQueue queue_;
    // Declared last and so destroyed first, while the queue it refers to and the server still
    // exist.
    HttpClient client_{queue_};
};

TEST_F(HttpClientTest, DeliversStatusAndBodyOnTheMainThreadOnlyWhenTheQueueIsDrained)
{
    std::optional<HttpResponse> got;
    std::thread::id ranOn;
    // The values are address, method, header lines, body, timeout in seconds and tag; the tag
    // comes back with the response.
    HttpRequest req{server_.url("/hello"), HttpMethod::Get, {"X-Probe: seven"}, {}, 5.0, "greeting"};
    ASSERT_TRUE(client_.send(req, [&](const HttpResponse& r) {
        got = r;
        ranOn = std::this_thread::get_id();
    }));
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (queue_.pending() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(queue_.pending(), 1u);
    // The exchange is over and its completion is queued, yet the callback must not have run before
    // the drain.
    EXPECT_FALSE(got.has_value());

    queue_.drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(got->answered()) << got->error;
    EXPECT_EQ(got->statusCode, 200);
    EXPECT_EQ(got->body, "hello from loopback");
    EXPECT_EQ(got->tag, "greeting");
    const auto heads = server_.requestHeads();
    ASSERT_EQ(heads.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(heads[0].rfind("GET /hello HTTP/1.1\r\n", 0), 0u) << heads[0];
    // The line break in front makes sure the header starts a line of its own.
    EXPECT_NE(heads[0].find("\r\nX-Probe: seven"), std::string::npos) << heads[0];
}

TEST_F(HttpClientTest, AnErrorStatusIsAnAnswerNotATransportError)
{
    const auto got = fetch({server_.url("/missing"), HttpMethod::Get, {}, {}, 5.0, {}});
    ASSERT_TRUE(got.has_value());
    // A 404 still counts as answered; only a request that got no HTTP response does not.
    EXPECT_TRUE(got->answered()) << got->error;
    EXPECT_EQ(got->statusCode, 404);
    EXPECT_EQ(got->body, "no such page");
}

TEST_F(HttpClientTest, APostSendsItsBody)
{
    const std::string form = "v=1&t=event&ec=game";
    const auto got = fetch({server_.url("/echo"), HttpMethod::Post, {}, form, 5.0, {}});
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->statusCode, 200);
    // The /echo page returns the body it received, so equality shows that the form arrived
    // unaltered.
    EXPECT_EQ(got->body, form);
    EXPECT_EQ(server_.requestHeads().at(0).rfind("POST /echo ", 0), 0u);
}

TEST_F(HttpClientTest, FailuresComeBackAsErrorsWithoutAStatus)
{
    struct Case {
        const char* what;
        std::string url;
        double timeout;
        const char* errorHas;
    };
    // The silent server has 0.3 seconds to answer, far less than the patience of the test, so the
    // client's own timeout has to end that request.
    const Case cases[] = {
        {"unreachable port", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/", 5.0, ""},
        {"silent server", server_.url("/slow"), 0.3, "timed out"},
        {"not http", "file:///etc/hostname", 5.0, ""},
    };
    for (const Case& c : cases) {
        const auto got = fetch({c.url, HttpMethod::Get, {}, {}, c.timeout, {}});
        ASSERT_TRUE(got.has_value()) << c.what;
        EXPECT_FALSE(got->answered()) << c.what;
        EXPECT_EQ(got->statusCode, 0) << c.what;
        EXPECT_NE(got->error.find(c.errorHas), std::string::npos) << c.what << ": " << got->error;
        EXPECT_TRUE(got->body.empty()) << c.what;
    }
}

TEST_F(HttpClientTest, ManyRequestsInFlightAllComplete)
{
    int answers = 0;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(client_.send({server_.url("/hello"), HttpMethod::Get, {}, {}, 5.0, {}},
                                 [&](const HttpResponse& r) { answers += r.statusCode == 200; }));
    // The queue is drained just once, so all eight completions must be waiting before that. The
    // callbacks run on this thread, so the counter needs no lock.
    ASSERT_TRUE(deliver(8));
    EXPECT_EQ(answers, 8);
}

TEST_F(HttpClientTest, ShutdownWithRequestsInFlightReturnsAndNeverCallsBack)
{
    int calls = 0;
    // The 60 second timeout is longer than kPatience, so a shutdown that returns in time cannot
    // have waited for these requests to expire.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(client_.send({server_.url("/slow"), HttpMethod::Get, {}, {}, 60.0, {}}, [&](const HttpResponse&) { ++calls; }));
    // Wait until the server holds at least one of them, so one is truly in flight.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (server_.requestHeads().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(server_.requestHeads().empty());

    // Runs on another thread so that this one can put a limit on the wait.
    auto stopped = std::async(std::launch::async, [&] { client_.shutdown(); });
    ASSERT_EQ(stopped.wait_for(kPatience), std::future_status::ready) << "shutdown hangs";
    queue_.drain();
    // After a shutdown new requests are turned down, and a second shutdown has to return as well.
    EXPECT_FALSE(client_.send({server_.url("/hello"), HttpMethod::Get, {}, {}, 5.0, {}}, [&](const HttpResponse&) { ++calls; }));
    client_.shutdown();
    queue_.drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACompletionQueuedBeforeShutdownIsNotRunAfterIt)
{
    int calls = 0;
    ASSERT_TRUE(client_.send({server_.url("/hello"), HttpMethod::Get, {}, {}, 5.0, {}}, [&](const HttpResponse&) { ++calls; }));
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (queue_.pending() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The completion is already waiting here, so shutdown has to disarm it and not just stop
    // transfers.
    ASSERT_EQ(queue_.pending(), 1u);
    client_.shutdown();
    queue_.drain();
    EXPECT_EQ(calls, 0);
}

TEST(HttpClientLifetime, DestroyingTheClientWithRequestsInFlightIsClean)
{
    LoopbackHttpServer server;
    MainThreadQueue queue;
    int calls = 0;
    {
        // The inner scope ends the client's life while the queue, the server and the counter live
        // on, so a leftover completion would show up in the drain below.
        HttpClient client(queue);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(client.send({server.url("/slow"), HttpMethod::Get, {}, {}, 60.0, {}}, [&](const HttpResponse&) { ++calls; }));
        // This one may be finished and queued, or still under way, when the client goes; in either
        // case its callback must not run.
        client.send({server.url("/hello"), HttpMethod::Get, {}, {}, 5.0, {}}, [&](const HttpResponse&) { ++calls; });
    }
    queue.drain();
    EXPECT_EQ(calls, 0);
}

} // namespace
