/*
 * Looks up libcurl's functions at run time, puts them in a table and starts libcurl before the
 * table is handed out. Callers go through calls() and must be ready for null, which means no
 * transfer or address parsing is possible.
 */
#include "engine/services/CurlLibrary.h"

#include "engine/core/Log.h"
#include "engine/services/SharedLibrary.h"

namespace engine {

namespace {

// The chain stops at the first name not found, so on false `c` may be only partly filled and must
// not be used.
bool bindCalls(const SharedLibrary& library, CurlCalls& c, std::string& why) {
    // Kept out of the table because only this function needs it.
    decltype(&::curl_global_init) globalInit = nullptr;
    if (!library.find("curl_global_init", globalInit, why) ||
        !library.find("curl_easy_init", c.easyInit, why) ||
        !library.find("curl_easy_setopt", c.easySetopt, why) ||
        !library.find("curl_easy_perform", c.easyPerform, why) ||
        !library.find("curl_easy_getinfo", c.easyGetinfo, why) ||
        !library.find("curl_easy_cleanup", c.easyCleanup, why) ||
        !library.find("curl_easy_strerror", c.easyStrerror, why) ||
        !library.find("curl_slist_append", c.slistAppend, why) ||
        !library.find("curl_slist_free_all", c.slistFreeAll, why) ||
        !library.find("curl_url", c.url, why) || !library.find("curl_url_set", c.urlSet, why) ||
        !library.find("curl_url_get", c.urlGet, why) ||
        !library.find("curl_url_cleanup", c.urlCleanup, why) ||
        !library.find("curl_free", c.free, why))
        return false;
    // Once, before any transfer. Never cleaned up: a transfer may still be running on a worker
    // when the process ends.
    CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
        why = std::string("libcurl does not start (") + c.easyStrerror(rc) + ")";
        return false;
    }
    return true;
}

}  // namespace

const CurlCalls* CurlLibrary::calls(std::string* why) {
    // C++ runs this initialiser once even if two threads arrive together. The object is never
    // deleted, so a worker still running during exit does not lose its table.
    static auto* loaded = new LibraryCalls<CurlCalls>(  // lives as long as the process
        kSoname, bindCalls,
        [](const std::string& reason) { warn("http: downloads are off: %s", reason.c_str()); });
    return loaded->get(why);
}

}  // namespace engine
