// A tiny real HTTP/1.1 server on 127.0.0.1 (ephemeral port) for tests that download: fixed
// answers per path, answers without a length, and connections that never get an answer.
// One thread per connection; stop() (or the destructor) ends them all.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct TestHttpReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool sendLength = true;  // false: no Content-Length, the body ends when the server closes
    bool hang = false;       // read the request, then never answer until the server stops
};

class TestHttpServer {
  public:
    TestHttpServer();  // listening once constructed
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Answers for a request target ("/path?query" matched first, then "/path").
    // Unknown targets get a 404 with the body "no such page".
    void route(const std::string& target, TestHttpReply reply);

    int port() const { return _port; }
    std::string url(const std::string& target) const;

    // The header block of every request received so far, in arrival order.
    std::vector<std::string> requests() const;

    void stop();

  private:
    void acceptLoop();
    void serve(int fd);

    int _listenFd = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    int _port = 0;
    std::atomic<bool> _stopped{false};
    mutable std::mutex _mutex;
    std::map<std::string, TestHttpReply> _routes;
    std::vector<std::string> _requests;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused at once.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    int port() const { return _port; }

  private:
    int _fd = -1;
    int _port = 0;
};

}  // namespace testing_support
