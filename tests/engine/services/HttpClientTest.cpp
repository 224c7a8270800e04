// The HTTP client against a real server on 127.0.0.1: answers, statuses, the size cap,
// refused connections and schemes, timeouts, ordering, and a clean shutdown.
#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "support/TestHttpServer.h"
#include "engine/core/Log.h"

using engine::HttpClient;
using engine::HttpClientOptions;
using engine::HttpError;
using engine::HttpResponse;
using testing_support::RefusingPort;
using testing_support::TestHttpReply;
using testing_support::TestHttpServer;

namespace {

// Stands in for the app's main-thread task queue: tasks posted from any thread, run by the
// test's own thread.
class MainQueue {
  public:
    // Callable from any thread. The push happens under the lock and then wakes whichever of
    // runUntil or waitForPosted is blocked on the shared condition variable.
    void post(std::function<void()> task) {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push_back(std::move(task));
        _changed.notify_all();
    }

    // Runs tasks here until done() holds. The give-up is only a guard against a hung test.
    bool runUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // done() is asked again before each task, so the loop stops as soon as one task satisfies
        // it and leaves later tasks queued. fetch depends on this: it drains the rest itself to
        // see whether a second answer was posted.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                // The wait is cut off after 20 ms so that done() and the deadline are looked at
                // again even when nobody posts.
                _changed.wait_for(lock, std::chrono::milliseconds(20),
                                  [this] { return !_tasks.empty(); });
                // Still empty means the wait timed out, not that work arrived. Leaving the block
                // releases the lock before the next round.
                if (_tasks.empty()) continue;
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
            // The task runs after the lock's scope has closed. A task that posts to this queue
            // would otherwise lock a mutex its own thread already holds.
            task();
        }
        return true;
    }

    // Waits until n tasks are queued, without running them.
    bool waitForPosted(size_t n) {
        std::unique_lock<std::mutex> lock(_mutex);
        // Gives false if fewer than n tasks have arrived after 60 seconds. The tasks stay in the
        // queue, which lets a test destroy the client between the posting of an answer and its
        // delivery.
        return _changed.wait_for(lock, std::chrono::seconds(60),
                                 [&] { return _tasks.size() >= n; });
    }

    // Runs one batch: the tasks queued at the moment of the call. Anything those tasks post goes
    // into the emptied queue and waits for the next call.
    void runAll() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Swapping takes the whole queue in one step under the lock, so the tasks can then run
            // with the mutex free.
            tasks.swap(_tasks);
        }
        for (auto& t : tasks) t();
    }

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _tasks;
};

// Gives each test its own queue, server and log capture. Tests that need a client build it as a
// local, so it is gone before the queue its post function refers to.
class HttpClientTest : public ::testing::Test {
  protected:
    // The stderr switch is global to the process, so TearDown turns it back on for later tests.
    // Captured lines can still be checked while it is off.
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    std::unique_ptr<HttpClient> makeClient(HttpClientOptions options = {}) {
        // Every answer the client posts lands in the fixture's queue, so a callback runs only when
        // the test drains that queue on its own thread.
        return std::make_unique<HttpClient>(
            [this](std::function<void()> task) { queue.post(std::move(task)); }, options);
    }

    // One GET, answered through the main queue; also checks it is answered once, on this thread.
    HttpResponse fetch(HttpClient& client, const std::string& url, const std::string& tag = "t") {
        std::optional<HttpResponse> got;
        int calls = 0;
        std::thread::id mainThread = std::this_thread::get_id();
        // The callback holds references to locals of this method, so the answer has to be run from
        // the queue before fetch returns.
        client.get(url, tag, [&](const HttpResponse& r) {
            ++calls;
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = r;
        });
        // If no answer comes, this records a failure and carries on; value_or below then returns a
        // default response instead of reading an empty optional.
        EXPECT_TRUE(queue.runUntil([&] { return got.has_value(); })) << url;
        // Runs whatever was queued behind the answer. A second delivery of the same request would
        // raise calls to 2 and fail the next check.
        queue.runAll();
        EXPECT_EQ(calls, 1);
        return got.value_or(HttpResponse{});
    }

    MainQueue queue;
    TestHttpServer server;
    engine::LogCapture logs;
};

TEST_F(HttpClientTest, OkAnswerCarriesBodyHeadersAndEveryCookie) {
    // The length is given explicitly because these are raw bytes, not text. The loop then adds
    // 3000 more: i * 7 cut to one byte passes through all 256 values, zero, CR and LF included, so
    // a body handled as a C string or converted line by line would not compare equal. The total is
    // 3008 bytes.
    std::string picture("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 3000; ++i) picture.push_back(static_cast<char>(i * 7));
    server.route("/getad.php", {200,
                                "OK",
                                {{"Content-Type", "image/png"},
                                 {"Set-Cookie", "session=abc; Path=/"},
                                 {"Set-Cookie", "promo=com.example.game;"}},
                                picture});
    auto client = makeClient();
    HttpResponse r = fetch(*client, server.url("/getad.php?platform=p&id=x"), "img.png");

    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.error, HttpError::None);
    EXPECT_EQ(r.errorText, "");
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.tag, "img.png");
    // Compared as a plain bool so that a failure prints two words and not thousands of binary
    // bytes.
    EXPECT_TRUE(std::string(r.body.begin(), r.body.end()) == picture) << "body differs";
    // Asked for in lower case although the server sent "Set-Cookie": names match without regard to
    // case, and repeated headers keep all their values in the order sent.
    EXPECT_EQ(r.headerValues("set-cookie"),
              (std::vector<std::string>{"session=abc; Path=/", "promo=com.example.game;"}));
    EXPECT_EQ(r.headerValues("Content-Type"), std::vector<std::string>{"image/png"});
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(r.rawHeaders.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    EXPECT_NE(r.rawHeaders.find("Set-Cookie: promo=com.example.game;\r\n"), std::string::npos);

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /getad.php?platform=p&id=x HTTP/1.1\r\n", 0), 0u);
    // Bodies come as sent: no compressed encodings are offered.
    EXPECT_EQ(strcasestr(requests[0].c_str(), "accept-encoding"), nullptr);
    EXPECT_FALSE(logs.contains("http:"));
}

// An HTTP error status still counts as a completed exchange: succeeded is true and the body is
// delivered, so callers have to look at statusCode themselves. "/missing" has no route here, and
// the server answers it with 404.
TEST_F(HttpClientTest, ErrorStatusesAreAnswersNotFailures) {
    server.route("/broken", {500, "Internal Server Error", {}, "oops"});
    auto client = makeClient();
    const struct {
        const char* target;
        long status;
        const char* body;
    } cases[] = {{"/missing", 404, "no such page"}, {"/broken", 500, "oops"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        HttpResponse r = fetch(*client, server.url(c.target));
        EXPECT_TRUE(r.succeeded);
        EXPECT_EQ(r.statusCode, c.status);
        EXPECT_EQ(std::string(r.body.begin(), r.body.end()), c.body);
    }
}

// The cap is inclusive. With 64 * 1024 = 65536 bytes allowed, a body of exactly 65536 arrives
// whole, while 65537 bytes and the two 2 MiB bodies end in TooLarge.
TEST_F(HttpClientTest, BodyOverTheCapIsAbortedAndDropped) {
    const size_t cap = 64 * 1024;
    server.route("/big-announced", {200, "OK", {}, std::string(2 << 20, 'a'), true});
    server.route("/big-unannounced", {200, "OK", {}, std::string(2 << 20, 'b'), false});
    server.route("/one-over", {200, "OK", {}, std::string(cap + 1, 'c'), false});
    server.route("/at-cap", {200, "OK", {}, std::string(cap, 'd'), false});
    HttpClientOptions options;
    options.maxBodyBytes = cap;
    auto client = makeClient(options);
    for (const char* target : {"/big-announced", "/big-unannounced", "/one-over"}) {
        SCOPED_TRACE(target);
        HttpResponse r = fetch(*client, server.url(target));
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.error, HttpError::TooLarge);
        // The part received before the cap was hit is not handed over, so a caller can't mistake a
        // cut-off body for a complete one.
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.errorText.find("limit"), std::string::npos) << r.errorText;
    }
    EXPECT_TRUE(logs.contains("http: GET " + server.url("/one-over")));
    HttpResponse atCap = fetch(*client, server.url("/at-cap"));
    EXPECT_TRUE(atCap.succeeded);
    EXPECT_EQ(atCap.body.size(), cap);
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    RefusingPort refusing;
    auto client = makeClient();
    HttpResponse r =
        fetch(*client, "http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", "tag9");
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.error, HttpError::ConnectFailed);
    // No status line ever arrived, so the status stays 0. The tag still comes back, which lets a
    // caller tell which request failed.
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_EQ(r.tag, "tag9");
    EXPECT_FALSE(r.errorText.empty());
    EXPECT_TRUE(logs.contains("http: GET http://127.0.0.1:"));
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetchedRedirectsIncluded) {
    // This URL names the test server's own port, where something is listening, so the refusal has
    // to come from the scheme and not from a failed connection.
    std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x";
    server.route("/to-file", {302, "Found", {{"Location", "file:///etc/hostname"}}, ""});
    server.route("/to-ftp", {301, "Moved", {{"Location", ftp}}, ""});
    server.route("/to-dict", {302, "Found", {{"Location", "dict://127.0.0.1/d"}}, ""});
    // Redirects to itself, so following it would never end without the client's own limit on
    // redirects.
    server.route("/loop", {302, "Found", {{"Location", "/loop"}}, ""});
    auto client = makeClient();
    // The same scheme rule is tried on URLs passed in directly and on Location headers, and
    // "FILE:" shows that it ignores case. An empty URL or one containing a line break is a
    // different error, InvalidRequest.
    const struct {
        std::string url;
        HttpError error;
    } cases[] = {
        {"file:///etc/hostname", HttpError::ProtocolRefused},
        {"FILE:///etc/hostname", HttpError::ProtocolRefused},
        {ftp, HttpError::ProtocolRefused},
        {"gopher://127.0.0.1/", HttpError::ProtocolRefused},
        {"", HttpError::InvalidRequest},
        {server.url("/ok\r\nX-Injected: 1"), HttpError::InvalidRequest},
        {server.url("/to-file"), HttpError::ProtocolRefused},
        {server.url("/to-ftp"), HttpError::ProtocolRefused},
        {server.url("/to-dict"), HttpError::ProtocolRefused},
        {server.url("/loop"), HttpError::TooManyRedirects},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResponse r = fetch(*client, c.url);
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.error, c.error) << r.errorText;
        EXPECT_TRUE(r.body.empty());
    }
    // If the URL with CR LF were sent as given, the text after the break would reach the server as
    // a header line of its own. No request the server saw may contain it.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.find("X-Injected"), std::string::npos);
    }
}

TEST_F(HttpClientTest, HttpRedirectIsFollowedAndOnlyTheFinalHeadersKept) {
    server.route("/old", {302, "Found", {{"Location", "/new"}, {"Set-Cookie", "stale=1"}}, ""});
    server.route("/new", {200, "OK", {{"Set-Cookie", "fresh=2"}}, "moved here"});
    auto client = makeClient();
    HttpResponse r = fetch(*client, server.url("/old"));
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), "moved here");
    // Headers are not accumulated along the chain: the 302's "stale=1" is gone and only the cookie
    // of the last response remains.
    EXPECT_EQ(r.headerValues("Set-Cookie"), std::vector<std::string>{"fresh=2"});
    EXPECT_EQ(r.rawHeaders.find("302"), std::string::npos);
    // The response reports the URL that was asked for, not the one the redirect led to.
    EXPECT_EQ(r.url, server.url("/old"));
}

// checkRedirect is a static decision on two URLs and a rule, so these rows need no client and
// contact none of the hosts named.
TEST_F(HttpClientTest, RedirectsStayOnTheHostAndNeverLeaveHttps) {
    using engine::RedirectRule;
    const struct {
        const char* from;
        const char* to;
        RedirectRule rule;
        HttpError result;
    } cases[] = {
        {"http://ads.example.org/a", "http://ads.example.org/b?x=1", RedirectRule::SameHost,
         HttpError::None},
        {"http://ADS.example.org/a", "https://ads.example.org:8443/b", RedirectRule::SameHost,
         HttpError::None},
        {"https://ads.example.org/a", "http://ads.example.org/a", RedirectRule::SameHost,
         HttpError::RedirectRefused},
        {"https://ads.example.org/a", "http://ads.example.org/a", RedirectRule::AnyHost,
         HttpError::RedirectRefused},
        {"http://ads.example.org/a", "http://elsewhere.example.net/a", RedirectRule::SameHost,
         HttpError::RedirectRefused},
        {"http://ads.example.org/a", "http://ads.example.org.evil.example/a",
         RedirectRule::SameHost, HttpError::RedirectRefused},
        {"http://ads.example.org/a", "http://ads.example.org@evil.example/a",
         RedirectRule::SameHost, HttpError::RedirectRefused},
        {"http://ads.example.org/a", "http://elsewhere.example.net/a", RedirectRule::AnyHost,
         HttpError::None},
        {"http://ads.example.org/a", "ftp://ads.example.org/a", RedirectRule::AnyHost,
         HttpError::ProtocolRefused},
        {"http://ads.example.org/a", "file:///etc/passwd", RedirectRule::AnyHost,
         HttpError::ProtocolRefused},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(HttpClient::checkRedirect(c.from, c.to, c.rule, why), c.result)
            << c.from << " -> " << c.to;
        // The explanation is filled in exactly when the redirect is refused, so an empty text goes
        // with None and nothing else.
        EXPECT_EQ(why.empty(), c.result == HttpError::None) << why;
    }
}

TEST_F(HttpClientTest, ARedirectToAnotherHostIsNotFollowedUnlessTheRequestAllowsIt) {
    // "localhost" reaches the very same server, but it is not the host that was asked.
    const std::string elsewhere = "http://localhost:" + std::to_string(server.port()) + "/new";
    server.route("/old", {302, "Found", {{"Location", elsewhere}}, ""});
    server.route("/new", {200, "OK", {}, "somebody else's answer"});
    auto client = makeClient();
    // A request made through get carries no rule of its own, so this shows the default: a redirect
    // to another host is refused.
    HttpResponse r = fetch(*client, server.url("/old"));
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.error, HttpError::RedirectRefused);
    EXPECT_NE(r.errorText.find("localhost"), std::string::npos) << r.errorText;
    EXPECT_TRUE(r.body.empty());
    // The refusal has to come before the second request goes out. Discarding the answer afterwards
    // would still leave a "GET /new" in the server's list.
    for (const auto& request : server.requests())
        EXPECT_EQ(request.find("GET /new"), std::string::npos) << "the other host was asked";

    // Builds the request by hand because get has no parameter for the redirect rule. As in fetch,
    // the answer is awaited before the local it is stored in goes away.
    auto send = [&](engine::RedirectRule rule) {
        std::optional<HttpResponse> got;
        engine::HttpRequest request{server.url("/old"), "t", {}, nullptr, rule};
        request.callback = [&](const HttpResponse& answer) { got = answer; };
        client->send(std::move(request));
        EXPECT_TRUE(queue.runUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    };
    HttpResponse any = send(engine::RedirectRule::AnyHost);
    EXPECT_TRUE(any.succeeded);
    EXPECT_EQ(std::string(any.body.begin(), any.body.end()), "somebody else's answer");
    // Not following at all delivers the redirect itself.
    HttpResponse none = send(engine::RedirectRule::None);
    // With None the 302 is an ordinary answer, like the error statuses above: it succeeds, and the
    // caller can read its Location.
    EXPECT_TRUE(none.succeeded);
    EXPECT_EQ(none.statusCode, 302);
    EXPECT_EQ(none.headerValues("Location"), std::vector<std::string>{elsewhere});
}

TEST_F(HttpClientTest, SilentServerEndsInATimeout_slow) {
    TestHttpReply hang;
    hang.hang = true;
    server.route("/hang", hang);
    // Each row starts from the default options and changes only its own limit, so each timeout is
    // shown to work by itself: 300 ms for the whole transfer, or less than 1 byte per second for 1
    // second.
    const struct {
        const char* name;
        HttpClientOptions options;
    } cases[] = {
        {"total timeout",
         [] {
             HttpClientOptions o;
             o.totalTimeoutMs = 300;
             return o;
         }()},
        {"low-speed abort",
         [] {
             HttpClientOptions o;
             o.lowSpeedBytesPerSecond = 1;
             o.lowSpeedSeconds = 1;
             return o;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The options are handed over at construction, so each row needs a client of its own.
        auto client = makeClient(c.options);
        HttpResponse r = fetch(*client, server.url("/hang"));
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.error, HttpError::Timeout) << r.errorText;
        EXPECT_EQ(r.statusCode, 0);
    }
}

TEST_F(HttpClientTest, QueuedRequestsAreAnsweredOnceEachInOrder) {
    for (int i = 0; i < 5; ++i) server.route("/" + std::to_string(i), {200, "OK", {}, "b"});
    auto client = makeClient();
    std::vector<std::string> answered;
    for (int i = 0; i < 5; ++i) {
        client->get(server.url("/" + std::to_string(i)), "tag" + std::to_string(i),
                    [&](const HttpResponse& r) { answered.push_back(r.tag); });
    }
    // Five requests are outstanding before any callback runs, since callbacks run only here. The
    // condition is >= so that an extra answer ends the wait and then fails the comparison below.
    ASSERT_TRUE(queue.runUntil([&] { return answered.size() >= 5; }));
    client.reset();
    // runUntil stops at the fifth answer. This runs anything left behind it, with the client
    // already destroyed, and the list must still hold five tags.
    queue.runAll();
    EXPECT_EQ(answered, (std::vector<std::string>{"tag0", "tag1", "tag2", "tag3", "tag4"}));
}

TEST_F(HttpClientTest, DestroyingTheClientStopsTransfersAndDropsCallbacks) {
    TestHttpReply hang;
    hang.hang = true;
    server.route("/hang", hang);
    server.route("/ok", {200, "OK", {}, "fine"});
    int calls = 0;
    engine::LogCapture log;
    {
        auto client = makeClient();  // long default timeouts: only the shutdown ends this
        // This request never finishes, so the three that follow wait behind it and are still
        // unsent when the client is destroyed.
        client->get(server.url("/hang"), "stuck", [&](const HttpResponse&) { ++calls; });
        for (int i = 0; i < 3; ++i) {
            client->get(server.url("/ok"), "queued", [&](const HttpResponse&) { ++calls; });
        }
        // Let the hanging request reach the server before pulling the plug.
        while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Drained only after the destructor has returned: whatever the shutdown may have posted, none
    // of the four callbacks may run.
    queue.runAll();
    EXPECT_EQ(calls, 0);
    // What became of each request is in the log.
    EXPECT_EQ(log.count("http: GET " + server.url("/hang") +
                        " (tag \"stuck\") abandoned: the client is closing"),
              1);
    // The wording tells the two fates apart: the transfer under way is "abandoned", once, and
    // those that never started are "dropped", three times.
    EXPECT_EQ(log.count("http: GET " + server.url("/ok") +
                        " (tag \"queued\") dropped: the client is closing"),
              3);

    // An answer already posted to the main thread is dropped too.
    {
        auto client = makeClient();
        client->get(server.url("/ok"), "late", [&](const HttpResponse&) { ++calls; });
        // Waits without running anything, so the client is destroyed while its finished answer
        // still sits in the queue.
        ASSERT_TRUE(queue.waitForPosted(1));
    }
    // The queued task does run here, after its client is gone, and has to end without calling the
    // callback.
    queue.runAll();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, SharedIsTheInstalledClientUntilItIsDestroyed) {
    // The installed client is shared by the whole process, so this also requires that no earlier
    // test left one behind.
    EXPECT_EQ(HttpClient::shared(), nullptr);
    {
        auto client = makeClient();
        // install gets a plain pointer and the unique_ptr keeps ownership. Destroying the client
        // takes it out of shared() again, so no explicit uninstall is needed.
        HttpClient::install(client.get());
        EXPECT_EQ(HttpClient::shared(), client.get());
    }
    EXPECT_EQ(HttpClient::shared(), nullptr);
}

}  // namespace
