#include "engine/services/CurlLibrary.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/services/SharedLibrary.h"

namespace engine {

namespace {

struct Loaded {
    SharedLibrary library;
    CurlCalls calls{};
    bool ok = false;
    std::string why;
};

bool load(Loaded& l) {
    if (!l.library.open(CurlLibrary::kSoname, l.why)) return false;
    decltype(&::curl_global_init) globalInit = nullptr;
    CurlCalls& c = l.calls;
    if (!l.library.find("curl_global_init", globalInit, l.why) ||
        !l.library.find("curl_easy_init", c.easyInit, l.why) ||
        !l.library.find("curl_easy_setopt", c.easySetopt, l.why) ||
        !l.library.find("curl_easy_perform", c.easyPerform, l.why) ||
        !l.library.find("curl_easy_getinfo", c.easyGetinfo, l.why) ||
        !l.library.find("curl_easy_cleanup", c.easyCleanup, l.why) ||
        !l.library.find("curl_easy_strerror", c.easyStrerror, l.why) ||
        !l.library.find("curl_slist_append", c.slistAppend, l.why) ||
        !l.library.find("curl_slist_free_all", c.slistFreeAll, l.why) ||
        !l.library.find("curl_url", c.url, l.why) ||
        !l.library.find("curl_url_set", c.urlSet, l.why) ||
        !l.library.find("curl_url_get", c.urlGet, l.why) ||
        !l.library.find("curl_url_cleanup", c.urlCleanup, l.why) ||
        !l.library.find("curl_free", c.free, l.why))
        return false;
    // Once, under the once-flag below, before any transfer. Never cleaned up: a transfer may
    // still be running on a worker when the process ends.
    CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
        l.why = std::string("libcurl does not start (") + c.easyStrerror(rc) + ")";
        return false;
    }
    return true;
}

}  // namespace

const CurlCalls* CurlLibrary::calls(std::string* why) {
    static Loaded* loaded = new Loaded;  // lives as long as the process
    static std::once_flag once;
    std::call_once(once, [] {
        loaded->ok = load(*loaded);
        if (!loaded->ok) warn("http: downloads are off: %s", loaded->why.c_str());
    });
    if (!loaded->ok && why) *why = loaded->why;
    return loaded->ok ? &loaded->calls : nullptr;
}

}  // namespace engine
