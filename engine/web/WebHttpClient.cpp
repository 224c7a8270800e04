// The HTTP client in the browser: the browser's fetch() with an AbortController, no thread.
// The same bounds as the desktop's libcurl client: a connect timeout (no answer headers yet),
// a total timeout, a low-speed abort, and the body-size cap enforced while the body streams in
// (an announced length over the cap is refused before the body is read). Redirects, TLS and
// content encodings are the browser's: a request that allows redirects to any host follows at
// most the browser's own number of them, any other request fails at a redirect (the page is
// not shown the hop, so it cannot be checked); the browser verifies certificates, and the cap counts the decoded bytes we keep. The browser
// also hides some answer headers from pages (Set-Cookie among them) and refuses cross-origin
// answers that do not allow this page; both end as a failed request, not as a crash.
//
// (emscripten_fetch is not used: in this toolchain closing a running fetch frees its record
// while the request goes on and later writes into the freed memory, so no cap or timeout
// could stop a transfer.)
#include <emscripten.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"

namespace engine {

namespace {

struct InFlight {
    const HttpClient* client = nullptr;
    std::shared_ptr<std::atomic<bool>> alive;
    HttpClient::PostToMain post;
    HttpCallback callback;
    HttpResponse response;
    std::string scratch[3];  // body, headers, error text as the page hands them over
};

std::map<int, InFlight>& inFlight() {
    static std::map<int, InFlight> map;  // main thread only
    return map;
}

// Starts the request; the page answers through md_http_buffer and md_http_done.
EM_JS(void, md_http_start,
      (int token, const char* url, const char* headerLines, int followRedirects, double connectMs,
       double totalMs, double lowBytesPerSecond, double lowSeconds, double maxBytes),
      {
          const http = Module['mdHttp'] = Module['mdHttp'] || {};
          const controller = new AbortController();
          let reason = 0;  // 2 timeout, 3 too large, 5 cancelled
          const abort = (why) => {
              if (!reason) {
                  reason = why;
                  controller.abort();
              }
          };
          http[token] = () => abort(5);
          const timers = [];
          timers.push(setTimeout(() => abort(2), totalMs));
          const connect = setTimeout(() => abort(2), connectMs);
          timers.push(connect);
          // (Written as character codes: escapes do not survive the trip into the page.)
          const LF = String.fromCharCode(10), CRLF = String.fromCharCode(13, 10);
          const headers = new Headers();
          for (const line of UTF8ToString(headerLines).split(LF)) {
              const colon = line.indexOf(':');
              if (colon > 0) {
                  try {
                      headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
                  } catch (e) {
                      // a header the browser does not let pages set is left out
                  }
              }
          }
          const hand = (which, text) => {
              const n = lengthBytesUTF8(text) + 1;
              const ptr = Module['_md_http_buffer'](token, which, n);
              if (ptr) stringToUTF8(text, ptr, n);
          };
          const finish = (kind, status) => {
              timers.forEach(clearTimeout);
              timers.forEach(clearInterval);
              delete http[token];
              Module['_md_http_done'](token, kind, status);
          };
          let status = 0;
          fetch(UTF8ToString(url),
                {headers, redirect : followRedirects ? 'follow' : 'error', signal : controller.signal, cache : 'no-store'})
              .then(async (answer) => {
                  clearTimeout(connect);
                  status = answer.status;
                  let block = 'HTTP/1.1 ' + answer.status + ' ' + answer.statusText + CRLF;
                  answer.headers.forEach((value, name) => { block += name + ': ' + value + CRLF; });
                  hand(1, block + CRLF);
                  const announced = Number(answer.headers.get('content-length'));
                  if (announced > maxBytes) {
                      abort(3);
                      throw new Error('too large');
                  }
                  let windowBytes = 0;
                  if (lowSeconds > 0) {
                      timers.push(setInterval(() => {
                          if (windowBytes < lowBytesPerSecond * lowSeconds) abort(2);
                          windowBytes = 0;
                      }, lowSeconds * 1000));
                  }
                  const chunks = [];
                  let size = 0;
                  if (answer.body) {
                      const reader = answer.body.getReader();
                      for (;;) {
                          const {done, value} = await reader.read();
                          if (done) break;
                          size += value.length;
                          windowBytes += value.length;
                          if (size > maxBytes) {
                              abort(3);
                              throw new Error('too large');
                          }
                          chunks.push(value);
                      }
                  }
                  const target = Module['_md_http_buffer'](token, 0, size);
                  let at = target;
                  for (const c of chunks) {
                      HEAPU8.set(c, at);
                      at += c.length;
                  }
                  finish(0, status);
              })
              .catch((e) => {
                  if (!reason) hand(2, String(e && e.message ? e.message : e));
                  finish(reason || (status ? 4 : 1), status);
              });
      });

EM_JS(void, md_http_cancel, (int token), {
    const http = Module['mdHttp'];
    if (http && http[token]) http[token]();
});

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Hands the finished request to the main-thread queue, as the desktop's worker does.
void complete(int token) {
    auto it = inFlight().find(token);
    if (it == inFlight().end()) return;
    InFlight f = std::move(it->second);
    inFlight().erase(it);
    if (!f.alive->load()) return;
    if (!f.response.succeeded)
        log("http: GET %s (tag \"%s\") failed: %s", f.response.url.c_str(),
            f.response.tag.c_str(), f.response.errorText.c_str());
    if (!f.callback) return;
    if (!f.post) {
        log("http: no main-thread queue to deliver the answer for tag \"%s\"; dropped",
            f.response.tag.c_str());
        return;
    }
    auto shared = std::make_shared<HttpResponse>(std::move(f.response));
    f.post([alive = f.alive, callback = std::move(f.callback), shared] {
        if (alive->load()) callback(*shared);
    });
}

void finishAnswer(int token, int kind, int status) {
    auto it = inFlight().find(token);
    if (it == inFlight().end()) return;
    InFlight& f = it->second;
    HttpResponse& r = f.response;
    r.statusCode = status;
    r.rawHeaders = std::move(f.scratch[1]);
    size_t start = r.rawHeaders.find("\r\n");
    while (start != std::string::npos) {
        start += 2;
        size_t end = r.rawHeaders.find("\r\n", start);
        if (end == std::string::npos || end == start) break;
        std::string line = r.rawHeaders.substr(start, end - start);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            r.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        start = end;
    }
    switch (kind) {
        case 0:
            r.succeeded = true;
            r.error = HttpError::None;
            r.body.assign(f.scratch[0].begin(), f.scratch[0].end());
            break;
        case 2:
            r.error = HttpError::Timeout;
            r.errorText = "timed out (no answer, too slow, or longer than the time limit)";
            break;
        case 3:
            r.error = HttpError::TooLarge;
            r.errorText = "the body is larger than the limit of " +
                          std::to_string(f.client ? f.client->options().maxBodyBytes : 0) +
                          " bytes";
            break;
        case 5:
            return;  // the client is going away; nobody is told
        case 1:
            r.error = HttpError::ConnectFailed;
            r.errorText = "the browser could not fetch it (unreachable, or an answer from "
                          "another origin that does not allow this page): " +
                          f.scratch[2];
            break;
        default:
            r.error = HttpError::Transfer;
            r.errorText = "the transfer broke off: " + f.scratch[2];
            break;
    }
    complete(token);
}

}  // namespace

HttpClient::HttpClient(PostToMain postToMain, HttpClientOptions options)
    : _postToMain(std::move(postToMain)),
      _options(std::move(options)),
      _alive(std::make_shared<std::atomic<bool>>(true)) {}

HttpClient::~HttpClient() {
    HttpClient* self = this;
    installed().compare_exchange_strong(self, nullptr);
    _alive->store(false);
    _stopping = true;
    std::vector<int> mine;
    for (const auto& [token, request] : inFlight())
        if (request.client == this) mine.push_back(token);
    for (int token : mine) {
        md_http_cancel(token);
        inFlight().erase(token);
    }
}

void HttpClient::send(HttpRequest request) {
    if (_stopping) return;
    static int nextToken = 1;
    int token = nextToken++;
    InFlight& f = inFlight()[token];
    f.client = this;
    f.alive = _alive;
    f.post = _postToMain;
    f.callback = std::move(request.callback);
    f.response.tag = request.tag;
    f.response.url = request.url;
    if (!checkRequest(request, f.response)) {
        complete(token);
        return;
    }
    std::string lines;
    for (const std::string& h : request.headers) {
        if (h.find_first_of("\r\n") != std::string::npos) continue;  // no header injection
        lines += h + "\n";
    }
    if (!_options.userAgent.empty()) lines += "User-Agent: " + _options.userAgent + "\n";
    // The browser follows redirects without showing them to the page, so a hop cannot be
    // checked: where only the asked host may answer, a redirect fails the request instead.
    bool follow = request.redirects == RedirectRule::AnyHost;
    md_http_start(token, request.url.c_str(), lines.c_str(), follow ? 1 : 0,
                  double(_options.connectTimeoutMs),
                  double(_options.totalTimeoutMs), double(_options.lowSpeedBytesPerSecond),
                  double(_options.lowSpeedSeconds), double(_options.maxBodyBytes));
}

void HttpClient::get(const std::string& url, const std::string& tag, HttpCallback callback) {
    send(HttpRequest{url, tag, {}, std::move(callback)});
}

}  // namespace engine

extern "C" {

// A buffer of `size` bytes for the body (0), the header block (1) or the error text (2).
EMSCRIPTEN_KEEPALIVE char* md_http_buffer(int token, int which, int size) {
    auto it = engine::inFlight().find(token);
    if (it == engine::inFlight().end() || which < 0 || which > 2 || size < 0) return nullptr;
    std::string& s = it->second.scratch[which];
    s.assign(size_t(size), '\0');
    return s.data();
}

EMSCRIPTEN_KEEPALIVE void md_http_done(int token, int kind, int status) {
    auto it = engine::inFlight().find(token);
    if (it != engine::inFlight().end()) {
        // The texts were handed over with their terminating NUL.
        for (int i = 1; i < 3; ++i) {
            std::string& s = it->second.scratch[i];
            if (!s.empty() && s.back() == '\0') s.pop_back();
        }
    }
    engine::finishAnswer(token, kind, status);
}

}  // extern "C"
