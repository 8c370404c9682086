// A tiny HTTP server on 127.0.0.1 for the client tests: one thread, one connection at a time.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

/// Serves on a free loopback port until destroyed:
///   /hello -> 200 "hello from loopback"; /echo -> 200 with the request body;
///   /missing -> 404 "no such page"; /slow -> reads the request and never answers.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url(const std::string& path) const;
    /// The raw head (request line and headers) of every request read so far.
    [[nodiscard]] std::vector<std::string> requestHeads() const;
    /// A loopback port with nothing listening on it.
    static int unusedPort();

private:
    void serve();
    void handle(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> heads_;
    std::vector<int> held_; // connections of /slow, closed at the end
    std::thread thread_;
};

} // namespace testnet
