/*
 * Serves canned HTTP replies from background threads. The acceptor thread starts one thread per
 * connection, which reads a request header, logs it, looks up its route and writes the answer. The
 * mutex guards routes, requests and the connection list, which the test's thread and the server's
 * threads share. A pipe that is never written to serves as the stop signal: closing its write end
 * makes the read end report a hang-up to each waiting thread.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

void sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test program. send may also take only part of the bytes,
        // hence the loop.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up (as it should past a size cap)
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

TestHttpServer::TestHttpServer() {
    _listenFd = bindLoopback(_port);
    if (::listen(_listenFd, 16) != 0) throw std::runtime_error("listen failed");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    _wakeRead = pipeFds[0];
    _wakeWrite = pipeFds[1];
    // Started last, because acceptLoop uses the listening socket and the pipe at once.
    _acceptor = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    stop();
}

void TestHttpServer::route(const std::string& target, TestHttpReply reply) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[target] = std::move(reply);
}

std::string TestHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(_port) + target;
}

std::vector<std::string> TestHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

void TestHttpServer::stop() {
    // The exchange lets only the first call do the work, so an explicit stop() followed by the
    // destructor closes and joins once.
    if (_stopped.exchange(true)) return;
    // Closing the write end wakes every poll() on the read end, for good.
    ::close(_wakeWrite);
    // The acceptor is joined first, so no connection thread can be added after the list is taken
    // below.
    if (_acceptor.joinable()) _acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taken out under the lock but joined without it: serve() locks the same mutex, so joining
        // while holding it could deadlock.
        connections.swap(_connections);
    }
    for (auto& t : connections) t.join();
    ::close(_listenFd);
    ::close(_wakeRead);
}

void TestHttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Tested before the listening socket, so a stop wins over a waiting client. Any event
        // counts, since a closed write end shows up as POLLHUP, not necessarily POLLIN.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(_mutex);
        // The new thread now owns fd, and serve() closes it on each way out. Finished threads stay
        // in the list until stop() joins them.
        _connections.emplace_back([this, fd] { serve(fd); });
    }
}

void TestHttpServer::serve(int fd) {
    std::string request;
    char buffer[4096];
    // A header may arrive in several pieces, so reading goes on until the blank line is found or
    // 65536 bytes are reached.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) {
            ::close(fd);
            return;
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(fd);
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    request = request.substr(0, request.find("\r\n\r\n") + 4);

    // "GET /target HTTP/1.1"
    std::string target;
    size_t sp1 = request.find(' ');
    size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from index 4 give
    // "/a?b=1".
    if (sp2 != std::string::npos) target = request.substr(sp1 + 1, sp2 - sp1 - 1);

    TestHttpReply reply;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _requests.push_back(request);
        auto it = _routes.find(target);
        // With no '?' find gives npos, substr keeps the whole target and the second lookup misses
        // like the first.
        if (it == _routes.end()) it = _routes.find(target.substr(0, target.find('?')));
        if (it != _routes.end()) {
            // Copied, so the slow sending below needs no lock and a later route() cannot change
            // this answer midway.
            reply = it->second;
            found = true;
        }
    }
    if (!found) {
        reply.status = 404;
        reply.reason = "Not Found";
        reply.body = "no such page";
    }
    if (reply.hang) {
        pollfd wake = {_wakeRead, POLLIN, 0};
        // Blocks until stop() closes the pipe; the loop only repeats when poll itself fails, as on
        // an interrupting signal.
        while (::poll(&wake, 1, -1) < 0) {
        }
        ::close(fd);
        return;
    }

    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& h : reply.headers) head += h.first + ": " + h.second + "\r\n";
    if (reply.sendLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    sendAll(fd, head + reply.body);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

RefusingPort::RefusingPort() {
    // The descriptor is kept open without a listen call, which reserves the port while connections
    // to it are refused.
    _fd = bindLoopback(_port);
}

RefusingPort::~RefusingPort() {
    ::close(_fd);
}

}  // namespace testing_support
