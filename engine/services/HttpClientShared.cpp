// What the desktop's libcurl client and the browser's fetch client share: the request checks,
// header lookup and the installed client.
#include <strings.h>

#include "engine/services/HttpClient.h"

namespace engine {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    return s.size() >= n && strncasecmp(s.data(), prefix, n) == 0;
}

}  // namespace

std::vector<std::string> HttpResponse::headerValues(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& h : headers) {
        // Equal lengths are required before the text is compared, so "Set-Cookie" finds
        // "set-cookie" but not "Set-Cookie2". Matches keep their arrival order.
        if (h.first.size() == name.size() && strcasecmp(h.first.c_str(), name.c_str()) == 0) {
            values.push_back(h.second);
        }
    }
    return values;
}

// The first failing test decides the error, and a request that passes leaves the response
// untouched.
bool HttpClient::checkRequest(const HttpRequest& request, HttpResponse& response) {
    if (request.url.empty()) {
        response.error = HttpError::InvalidRequest;
        response.errorText = "empty address";
        return false;
    }
    if (!startsWithNoCase(request.url, "http://") && !startsWithNoCase(request.url, "https://")) {
        response.error = HttpError::ProtocolRefused;
        response.errorText = "only http and https addresses are fetched";
        return false;
    }
    // The explicit length 3 keeps the leading NUL in the set; built from the literal alone, the
    // string would be empty and nothing would be found.
    if (request.url.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) {
        response.error = HttpError::InvalidRequest;
        response.errorText = "control characters in the address";
        return false;
    }
    return true;
}

std::atomic<HttpClient*>& HttpClient::installed() {
    // Created on first use, so it is ready even for a caller running during static initialisation.
    // The slot holds a plain pointer and does not own the client.
    static std::atomic<HttpClient*> slot{nullptr};
    return slot;
}

HttpClient* HttpClient::shared() {
    return installed().load();
}

void HttpClient::install(HttpClient* client) {
    installed().store(client);
}

}  // namespace engine
