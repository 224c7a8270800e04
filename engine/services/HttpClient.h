// HTTP GET on a worker thread (libcurl, HttpClient.cpp; in the browser through fetch, without a
// thread, engine/web), with the answer handed back on the main thread. Bounded in every
// direction (connect and total timeouts, a low-speed abort, a body-size cap), http/https only,
// TLS verified; redirects stay on the asked host unless a request allows more, and never go
// from https to http. Not a general HTTP library: no uploads, no compression.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Why a request failed, so callers and tests need not parse the error text.
enum class HttpError {
    None,
    InvalidRequest,   // empty or malformed address
    ProtocolRefused,  // not http/https, or a redirect to another scheme
    ConnectFailed,    // refused, unreachable, name not found
    Timeout,          // connect timeout, total timeout or the low-speed abort
    TooLarge,         // the body would exceed maxBodyBytes
    TooManyRedirects,
    RedirectRefused,  // a redirect to another host (where not allowed), or from https to http
    Tls,       // handshake or certificate verification failed
    Transfer,  // anything else on the way
};

// What a callback receives. Valid for the duration of the callback; copy what you keep.
struct HttpResponse {
    std::string tag;  // the request's tag, unchanged
    std::string url;  // the address asked for (not the one redirected to)
    // True when a whole HTTP answer arrived, whatever its status (a 404 is a success here).
    bool succeeded = false;
    long statusCode = 0;        // 0 when no answer arrived; may be set on a failure (e.g. TooLarge)
    std::vector<uint8_t> body;  // empty unless succeeded
    // The header block of the final answer as received, status line and CRLFs included.
    std::string rawHeaders;
    // The same, parsed: (name, value) in arrival order; repeated headers stay separate.
    std::vector<std::pair<std::string, std::string>> headers;
    HttpError error = HttpError::None;
    std::string errorText;  // empty on success

    // Every value of the header, name compared without case (e.g. all "Set-Cookie" lines).
    std::vector<std::string> headerValues(const std::string& name) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Where a request may be redirected to. Whatever the rule, only to http or https, and never
// from https to http.
enum class RedirectRule {
    None,      // a redirect is the answer (its status and headers are delivered)
    SameHost,  // on the host that was asked, any port or path
    AnyHost,
};

struct HttpRequest {
    std::string url;
    std::string tag;
    std::vector<std::string> headers;  // extra request lines, "Name: value"
    HttpCallback callback;
    RedirectRule redirects = RedirectRule::SameHost;
};

struct HttpClientOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    // Abort when fewer than lowSpeedBytesPerSecond arrive for lowSpeedSeconds in a row.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 10;
    size_t maxBodyBytes = 8 * 1024 * 1024;
    long maxRedirects = 5;
    std::string userAgent;  // empty: no User-Agent line
};

class HttpClient {
  public:
    using PostToMain = std::function<void(std::function<void()>)>;

    // postToMain must be callable from any thread and run the task later on the main thread
    // (the app passes its main-thread task queue's post function).
    explicit HttpClient(PostToMain postToMain, HttpClientOptions options = {});
    // Stops the worker: the running transfer is aborted, queued requests are dropped (each
    // said in the log), and no callback runs after this returns (tasks already posted turn into
    // no-ops). Call it on the main thread, like the callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a GET; returns at once. The callback runs exactly once on the main thread (unless
    // the client is destroyed first), also for requests refused before any network traffic.
    void send(HttpRequest request);
    void get(const std::string& url, const std::string& tag, HttpCallback callback);

    const HttpClientOptions& options() const { return _options; }

    // Whether a redirect from `from` to `to` (both absolute) may be followed under `rule`:
    // HttpError::None, ProtocolRefused (not http or https) or RedirectRefused, with `why`.
    static HttpError checkRedirect(const std::string& from, const std::string& to,
                                   RedirectRule rule, std::string& why);

    // The process-wide client the game sends through; null until the app installs one.
    // Destroying an installed client uninstalls it.
    static HttpClient* shared();
    static void install(HttpClient* client);

  private:
    void run();
    HttpResponse perform(const HttpRequest& request);
    void deliver(HttpCallback callback, HttpResponse response);
    static std::atomic<HttpClient*>& installed();
    // Refuses, before any network traffic, what no platform fetches: an empty address, one
    // that is not http(s), control characters. False with the response's error set.
    static bool checkRequest(const HttpRequest& request, HttpResponse& response);

    PostToMain _postToMain;
    HttpClientOptions _options;
    // Shared with posted tasks so that they can tell the client is gone.
    std::shared_ptr<std::atomic<bool>> _alive;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<HttpRequest> _queue;
    std::thread _worker;
};

}  // namespace engine
