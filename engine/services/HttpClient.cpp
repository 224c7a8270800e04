#include "engine/services/HttpClient.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/services/CurlLibrary.h"

namespace engine {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    return s.size() >= n && strncasecmp(s.data(), prefix, n) == 0;
}

std::string trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return s.substr(b, e - b);
}

// Per-transfer state the libcurl callbacks write into (on the worker thread only).
struct Transfer {
    const HttpClientOptions* options;
    const std::atomic<bool>* stopping;
    std::vector<uint8_t> body;
    std::string rawHeaders;
    std::vector<std::pair<std::string, std::string>> headers;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // libcurl 7.88 does not stop a running transfer at CURLOPT_MAXFILESIZE when the server sent
    // no length: the cap is enforced here, before the bytes are kept.
    if (t->body.size() + n > t->options->maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // anything but n aborts the transfer with CURLE_WRITE_ERROR
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    // Each answer (a redirect, a "100 Continue", the final one) starts with its status line;
    // keep only the last answer's block.
    if (startsWithNoCase(line, "HTTP/")) {
        t->rawHeaders.clear();
        t->headers.clear();
    } else {
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            t->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
    }
    t->rawHeaders += line;
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // libcurl calls this at least about once a second, also while waiting: that is how a
    // shutdown interrupts a stalled transfer.
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

HttpError classify(CURLcode rc, const Transfer& t) {
    switch (rc) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_WRITE_ERROR:
            return t.tooLarge ? HttpError::TooLarge : HttpError::Transfer;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::ProtocolRefused;
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::ConnectFailed;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpError::TooManyRedirects;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            return HttpError::Tls;
        default:
            return HttpError::Transfer;
    }
}

// The scheme and host of an absolute address, lower-cased; false when it has none.
bool schemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
    const CurlCalls* c = CurlLibrary::calls();
    if (!c) return false;
    CURLU* u = c->url();
    if (!u) return false;
    bool ok = c->urlSet(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    char* part = nullptr;
    if (ok && c->urlGet(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = part;
        c->free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && c->urlGet(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        c->free(part);
    } else {
        host.clear();  // file:///x has no host; the scheme decides for it
    }
    c->urlCleanup(u);
    for (std::string* s : {&scheme, &host})
        std::transform(s->begin(), s->end(), s->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ok;
}

// An address for an error text: the redirect target is the server's text, so it is cut short.
std::string printableAddress(const std::string& url) {
    return url.size() > 200 ? url.substr(0, 200) + "..." : url;
}

bool isRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

HttpError HttpClient::checkRedirect(const std::string& from, const std::string& to,
                                    RedirectRule rule, std::string& why) {
    std::string fromScheme, fromHost, toScheme, toHost;
    if (!schemeAndHost(to, toScheme, toHost) || (toScheme != "http" && toScheme != "https")) {
        why = "a redirect to a scheme other than http or https";
        return HttpError::ProtocolRefused;
    }
    if (!schemeAndHost(from, fromScheme, fromHost)) {
        why = "a redirect from an address that cannot be read";
        return HttpError::RedirectRefused;
    }
    // What came over TLS is not given up for a plain connection someone else may read or change.
    if (fromScheme == "https" && toScheme == "http") {
        why = "a redirect from https to http";
        return HttpError::RedirectRefused;
    }
    if (rule == RedirectRule::SameHost && toHost != fromHost) {
        why = "a redirect from host " + fromHost + " to another host, " + toHost;
        return HttpError::RedirectRefused;
    }
    return HttpError::None;
}

HttpClient::HttpClient(PostToMain postToMain, HttpClientOptions options)
    : _postToMain(std::move(postToMain)),
      _options(std::move(options)),
      _alive(std::make_shared<std::atomic<bool>>(true)) {
    _worker = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    HttpClient* self = this;
    installed().compare_exchange_strong(self, nullptr);
    _alive->store(false);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        // Said in the log, so what became of every request is there.
        for (const HttpRequest& r : _queue)
            log("http: GET %s (tag \"%s\") dropped: the client is closing", r.url.c_str(),
                r.tag.c_str());
        _queue.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void HttpClient::send(HttpRequest request) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping) return;
        _queue.push_back(std::move(request));
    }
    _wake.notify_one();
}

void HttpClient::get(const std::string& url, const std::string& tag, HttpCallback callback) {
    send(HttpRequest{url, tag, {}, std::move(callback)});
}

void HttpClient::run() {
    // libcurl loads here, off the main thread, as soon as the client exists, so the first
    // request does not wait for it; a failure is logged and each request then says why.
    CurlLibrary::calls();
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            request = std::move(_queue.front());
            _queue.pop_front();
        }
        HttpResponse response = perform(request);
        if (_stopping) {
            log("http: GET %s (tag \"%s\") abandoned: the client is closing",
                request.url.c_str(), request.tag.c_str());
            return;
        }
        if (!response.succeeded) {
            log("http: GET %s (tag \"%s\") failed: %s", request.url.c_str(), request.tag.c_str(),
                response.errorText.c_str());
        }
        deliver(std::move(request.callback), std::move(response));
    }
}

void HttpClient::deliver(HttpCallback callback, HttpResponse response) {
    if (!callback) return;
    if (!_postToMain) {
        log("http: no main-thread queue to deliver the answer for tag \"%s\"; dropped",
            response.tag.c_str());
        return;
    }
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    auto shared = std::make_shared<HttpResponse>(std::move(response));
    _postToMain([alive, callback = std::move(callback), shared] {
        if (alive->load()) callback(*shared);
    });
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    response.tag = request.tag;
    response.url = request.url;

    if (!checkRequest(request, response)) return response;

    std::string unavailable;
    const CurlCalls* c = CurlLibrary::calls(&unavailable);
    if (!c) {
        response.error = HttpError::Transfer;
        response.errorText = unavailable;
        return response;
    }
    CURL* curl = c->easyInit();
    if (!curl) {
        response.error = HttpError::Transfer;
        response.errorText = "libcurl could not start a transfer";
        return response;
    }
    Transfer t;
    t.options = &_options;
    t.stopping = &_stopping;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* extraHeaders = nullptr;
    for (const auto& h : request.headers) {
        if (h.find_first_of("\r\n") != std::string::npos) continue;  // no header injection
        extraHeaders = c->slistAppend(extraHeaders, h.c_str());
    }

    c->easySetopt(curl, CURLOPT_URL, request.url.c_str());
    c->easySetopt(curl, CURLOPT_HTTPGET, 1L);
    c->easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Worker threads must not let libcurl use signals (its alarm-based DNS timeout).
    c->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    c->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one hop at a time, so that each target is checked against
    // the request's rule before anything is sent to it.
    c->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    c->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
    c->easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, _options.lowSpeedBytesPerSecond);
    c->easySetopt(curl, CURLOPT_LOW_SPEED_TIME, _options.lowSpeedSeconds);
    // Catches an announced oversize body before it is fetched; onBody catches the rest.
    c->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(_options.maxBodyBytes));
    c->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    c->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // No CURLOPT_ACCEPT_ENCODING: a small compressed answer could inflate past the size cap
    // before the write callback sees it, so bodies come as sent.
    c->easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    c->easySetopt(curl, CURLOPT_WRITEDATA, &t);
    c->easySetopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    c->easySetopt(curl, CURLOPT_HEADERDATA, &t);
    c->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    c->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    c->easySetopt(curl, CURLOPT_XFERINFODATA, &t);
    if (!_options.userAgent.empty()) {
        c->easySetopt(curl, CURLOPT_USERAGENT, _options.userAgent.c_str());
    }
    if (extraHeaders) c->easySetopt(curl, CURLOPT_HTTPHEADER, extraHeaders);

    // The total timeout covers every hop together.
    const auto started = std::chrono::steady_clock::now();
    std::string url = request.url;
    HttpError refused = HttpError::None;
    std::string refusal;
    CURLcode rc = CURLE_OK;
    for (long hops = 0;; ++hops) {
        long spent = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - started)
                                           .count());
        c->easySetopt(curl, CURLOPT_URL, url.c_str());
        c->easySetopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, _options.totalTimeoutMs - spent));
        t.body.clear();
        t.rawHeaders.clear();
        t.headers.clear();
        t.tooLarge = false;
        rc = c->easyPerform(curl);
        c->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        char* location = nullptr;
        c->easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location);
        if (rc != CURLE_OK || !location || !isRedirectStatus(response.statusCode) ||
            request.redirects == RedirectRule::None)
            break;
        if (hops >= _options.maxRedirects) {
            refused = HttpError::TooManyRedirects;
            refusal = "more than " + std::to_string(_options.maxRedirects) + " redirects";
            break;
        }
        std::string next = location;
        refused = checkRedirect(url, next, request.redirects, refusal);
        if (refused != HttpError::None) {
            refusal += ": " + printableAddress(next);
            break;
        }
        url = next;
    }
    c->easyCleanup(curl);
    c->slistFreeAll(extraHeaders);

    response.rawHeaders = std::move(t.rawHeaders);
    response.headers = std::move(t.headers);
    response.error = refused != HttpError::None ? refused : classify(rc, t);
    if (refused != HttpError::None) {
        response.errorText = refusal;
    } else if (response.error == HttpError::None) {
        response.succeeded = true;
        response.body = std::move(t.body);
    } else if (response.error == HttpError::TooLarge) {
        response.errorText = "the body is larger than the limit of " +
                             std::to_string(_options.maxBodyBytes) + " bytes";
    } else {
        response.errorText = errorBuffer[0] ? errorBuffer : c->easyStrerror(rc);
        while (!response.errorText.empty() && response.errorText.back() == '\n') {
            response.errorText.pop_back();
        }
    }
    return response;
}

}  // namespace engine
