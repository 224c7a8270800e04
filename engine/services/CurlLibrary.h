// libcurl, loaded the first time a request or an address check needs it rather than at start:
// the libraries it brings (TLS, Kerberos, LDAP, SSH and more) took a sixth of the time to the
// first frame. Thread-safe; loaded and initialised once for the life of the process.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// The libcurl functions the HTTP client calls, with libcurl's own signatures.
struct CurlCalls {
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_get) urlGet;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_free) free;
};

class CurlLibrary {
  public:
    // The ABI the headers describe; the same soname since libcurl 7.16.
    static constexpr const char* kSoname = "libcurl.so.4";

    // Null when libcurl cannot be loaded here; `why` then says what is missing (the same
    // answer every time, logged once).
    static const CurlCalls* calls(std::string* why = nullptr);
};

}  // namespace engine
