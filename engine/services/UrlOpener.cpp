/*
 * Checks an address and hands it to a replaceable opener function. openUrl turns a store link into
 * a web address through storePageFor and buildFromTemplate, applies the http(s) check to the
 * result, and only then calls the opener. One mutex guards the opener and the store template; the
 * failure handler has its own in the shared Failures record, because a report can come from
 * another thread. Opener and handler are both copied under their lock and called after it is
 * released.
 */
#include "engine/services/UrlOpener.h"

#include <strings.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

const char kMarketDetails[] = "market://details?id=";

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    return s.size() >= n && strncasecmp(s.data(), prefix, n) == 0;
}

// Plain ASCII ranges, so the answer does not change with the locale as std::isalpha's can.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

UrlOpener::UrlOpener() {
    // The callback holds only a weak reference: xdg-open may exit after this object is gone, and
    // the report is then dropped.
    std::weak_ptr<Failures> failures = _failures;
    _opener = [failures](const std::string& url) {
        return launchXdgOpen(url, [failures, url] {
            if (auto f = failures.lock()) f->report(url);
        });
    };
}

void UrlOpener::Failures::report(const std::string& url) {
    // The handler runs on a copy without the lock, so it may call setFailureHandler itself without
    // a deadlock.
    FailFn fn;
    {
        std::lock_guard<std::mutex> lock(mutex);
        fn = handler;
    }
    if (fn) fn(url);
}

void UrlOpener::setFailureHandler(FailFn handler) {
    std::lock_guard<std::mutex> lock(_failures->mutex);
    _failures->handler = std::move(handler);
}

UrlOpener::UrlOpener(OpenFn opener) : _opener(std::move(opener)) {}

void UrlOpener::setOpener(OpenFn opener) {
    std::lock_guard<std::mutex> lock(_mutex);
    _opener = std::move(opener);
}

void UrlOpener::setStoreTemplate(const std::string& tmpl) {
    std::lock_guard<std::mutex> lock(_mutex);
    _storeTemplate = tmpl;
}

std::string UrlOpener::storeTemplate() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _storeTemplate;
}

bool UrlOpener::isValidAppId(const std::string& id) {
    if (id.empty() || id.size() > kMaxAppIdLength) return false;
    int segments = 0;
    size_t i = 0;
    // The bound includes id.size() so that a trailing dot is caught: for "com." the index is 4
    // after the dot, the loop runs once more and refuses the missing segment. "com" ends with one
    // segment and fails the final test; "com.example" has two and passes.
    while (i <= id.size()) {
        // One segment: a letter, then letters, digits or underscores.
        if (i == id.size() || !isLetter(id[i])) return false;
        ++i;
        while (i < id.size() && (isLetter(id[i]) || isDigit(id[i]) || id[i] == '_')) ++i;
        ++segments;
        if (i == id.size()) break;
        if (id[i] != '.') return false;
        ++i;
    }
    return segments >= 2;
}

bool UrlOpener::isOpenableHttpUrl(const std::string& url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t hostStart;
    if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
        url[hostStart] == '#') {
        return false;  // no host
    }
    // Where char is signed, a byte such as 0xC3 is negative and fails the first comparison; where
    // it is unsigned, it fails the second.
    for (char c : url) {
        // Spaces, controls and raw non-ASCII bytes have no place in an address we pass on.
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

std::string UrlOpener::buildFromTemplate(const std::string& tmpl, const std::string& appId) {
    // Checked before it is inserted, so an id cannot bring a slash, "&" or "#" into the address.
    if (!isValidAppId(appId)) {
        log("url: refused the application id \"%s\": not a dotted name of letters, digits and "
            "underscores of at most %zu characters",
            printable(appId).c_str(), kMaxAppIdLength);
        return "";
    }
    std::string url;
    size_t at = tmpl.find("{id}");
    if (at == std::string::npos) {
        url = tmpl + appId;
    } else {
        size_t from = 0;
        // Every placeholder is filled: "a{id}b{id}" with "x.y" gives "ax.ybx.y". The step of 4 is
        // the length of "{id}".
        while (at != std::string::npos) {
            url += tmpl.substr(from, at - from) + appId;
            from = at + 4;
            at = tmpl.find("{id}", from);
        }
        url += tmpl.substr(from);
    }
    if (!isOpenableHttpUrl(url) && !startsWithNoCase(url, kMarketDetails)) {
        log("url: the address template \"%s\" does not give an http(s) address",
            printable(tmpl).c_str());
        return "";
    }
    return url;
}

std::string UrlOpener::storePageFor(const std::string& marketUrl) const {
    std::string id = marketUrl.substr(std::strlen(kMarketDetails));
    id = id.substr(0, id.find('&'));  // further parameters (a referrer) are not ours to pass
    return buildFromTemplate(storeTemplate(), id);
}

bool UrlOpener::openUrl(const std::string& url) {
    std::string target = url;
    if (startsWithNoCase(url, kMarketDetails)) {
        target = storePageFor(url);
        if (target.empty()) {
            log("url: not opening the store link \"%s\"", printable(url).c_str());
            return false;
        }
    }
    // Rewritten store links pass through here too, since the template can be set to anything.
    if (!isOpenableHttpUrl(target)) {
        log("url: not opening \"%s\": only http and https addresses are opened",
            printable(target).c_str());
        return false;
    }
    OpenFn opener;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        opener = _opener;
    }
    if (!opener) {
        log("url: no way to open \"%s\" is set up", printable(target).c_str());
        // Only a failure to open reaches the handler; an address refused above is just logged.
        _failures->report(target);
        return false;
    }
    if (!opener(target)) {
        _failures->report(target);
        return false;
    }
    return true;
}

std::string UrlOpener::printable(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 200)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    if (s.size() > 200) out += "...";
    return out;
}

UrlOpener& UrlOpener::shared() {
    static UrlOpener instance;
    return instance;
}

}  // namespace engine
