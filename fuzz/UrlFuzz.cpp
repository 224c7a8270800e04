// Fuzzes the open-URL checks: the input is three lines, an address template,
// an application id and an address to open. The id check must match its
// documented pattern exactly; an address built from a template must be one
// openUrl would open; and nothing that fails the checks reaches the opener.
#include <strings.h>
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"
#include "fuzz/FuzzCheck.h"

using engine::UrlOpener;
using fuzz::check;

namespace {

// The pattern the id check promises, checked the slow way. Long ids are
// refused by the length cap alone; the regex engine recurses per character.
bool matchesDocumentedPattern(const std::string& id) {
    if (id.empty() || id.size() > UrlOpener::kMaxAppIdLength) return false;
    static const std::regex pattern("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$");
    return std::regex_match(id, pattern);
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    return s.size() >= n && strncasecmp(s.data(), prefix, n) == 0;
}

bool plainAddress(const std::string& url) {
    if (url.size() > UrlOpener::kMaxUrlLength) return false;
    size_t host = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (host == 0 || host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    return true;
}

// Splits off the text up to the next '\n' (or the end).
std::string nextLine(const std::string& text, size_t& at) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end < text.size() ? end + 1 : end;
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    std::string tmpl = nextLine(text, at);
    std::string id = nextLine(text, at);
    std::string url = text.substr(at);

    for (const std::string* candidate : {&id, &tmpl, &url})
        check(UrlOpener::isValidAppId(*candidate) == matchesDocumentedPattern(*candidate),
              "the id check matches its documented pattern and length cap");
    for (const std::string* candidate : {&url, &tmpl})
        check(UrlOpener::isOpenableHttpUrl(*candidate) == plainAddress(*candidate),
              "an openable address is a plain http(s) address with a host");

    std::string built = UrlOpener::buildFromTemplate(tmpl, id);
    if (!built.empty()) {
        check(UrlOpener::isValidAppId(id), "only a valid id is built into an address");
        check(built.find(id) != std::string::npos, "a built address holds the id");
        check(
            UrlOpener::isOpenableHttpUrl(built) || startsWithNoCase(built, "market://details?id="),
            "a built address is one the opener takes");
        if (tmpl.find("{id}") == std::string::npos)
            check(built == tmpl + id, "a template without {id} gets the id appended");
    }

    UrlOpener opener([](const std::string& opened) {
        check(UrlOpener::isOpenableHttpUrl(opened), "only an openable address reaches the opener");
        return true;
    });
    opener.setStoreTemplate(tmpl);
    bool opened = opener.openUrl(url);
    if (opened && !startsWithNoCase(url, "market://details?id="))
        check(UrlOpener::isOpenableHttpUrl(url), "an address is opened only when it passes");
    (void)opener.openUrl("market://details?id=" + id);
    return 0;
}
