/*
 * Answers HTTP requests on a loopback port from one background thread, so that a test can drive a
 * real client. The constructor binds, listens and starts the thread; serve() accepts a connection
 * and handle() reads and answers it before the next one is accepted. Both loops poll for 20 ms at
 * a time, so a set stop_ is noticed even while no client sends. The destructor sets stop_ and
 * joins before it closes sockets. mutex_ guards heads_, which tests read meanwhile; held_ needs no
 * lock, as the destructor touches it only after the join.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testnet {
namespace {

int boundLoopbackSocket(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

bool readable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

void sendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send() may take only part of the data, hence the loop. With MSG_NOSIGNAL a client that
        // has hung up causes an error return here instead of a SIGPIPE that would end the test
        // program.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    listenFd_ = boundLoopbackSocket(port_);
    ::listen(listenFd_, 16);
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listenFd_);
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requestHeads() const
{
    std::lock_guard lock(mutex_);
    return heads_;
}

int LoopbackHttpServer::unusedPort()
{
    // The socket is bound but never listens, and closing it frees the port again before the number
    // is returned.
    int port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}

void LoopbackHttpServer::serve()
{
    while (!stop_) {
        if (!readable(listenFd_, 20)) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) handle(fd);
    }
}

void LoopbackHttpServer::handle(int fd)
{
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    char buf[4096];
    while (!stop_) {
        // With the blank line at offset 60 and "Content-Length: 5", reading ends at 60 + 4 + 5 =
        // 69 bytes. Without that header wanted stays 0 and the head alone is enough.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
        if (!readable(fd, 20)) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::size_t cl = data.find("Content-Length: ");
            // The header must start before headEnd, so the same text inside a body is ignored; 16
            // is the length of "Content-Length: ".
            if (cl != std::string::npos && cl < headEnd) wanted = std::strtoul(data.c_str() + cl + 16, nullptr, 10);
        }
    }
    if (headEnd == std::string::npos) {
        ::close(fd);
        return;
    }
    const std::string head = data.substr(0, headEnd);
    const std::string body = data.substr(headEnd + 4);
    {
        std::lock_guard lock(mutex_);
        heads_.push_back(head);
    }
    // The target lies between the first two spaces: in "GET /slow HTTP/1.1" they are at 3 and 9,
    // which gives 5 characters from offset 4.
    const std::string target = head.substr(head.find(' ') + 1, head.find(' ', head.find(' ') + 1) - head.find(' ') - 1);
    if (target == "/slow") {
        // The socket stays open, so the client keeps waiting instead of seeing a closed
        // connection.
        held_.push_back(fd);
        return;
    }
    int status = 200;
    std::string reply = "hello from loopback";
    if (target == "/echo") reply = body;
    else if (target == "/missing") {
        status = 404;
        reply = "no such page";
    }
    sendAll(fd, "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                    "\r\nContent-Length: " + std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
    ::close(fd);
}

} // namespace testnet
