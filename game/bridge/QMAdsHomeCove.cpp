#include "game/bridge/QMAdsHomeCove.h"

#include <utility>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UrlOpener.h"
#include "game/bridge/GameConfiguration.h"

engine::Texture* QMAdsHomeCove::_adTexture = nullptr;
std::string QMAdsHomeCove::_adId;
bool QMAdsHomeCove::AD_READY = false;

namespace {

std::string configured(const char* key) {
    // Declaring again keeps a value the configuration file set.
    declareGameConfiguration();
    return engine::Configuration::shared().getString(key);
}

}  // namespace

std::string QMAdsHomeCove::requestUrl() {
    std::string server = configured(kConfigAdServer);
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + kAdPath + kAdQuery;
}

void QMAdsHomeCove::downloadAd() {
    engine::log("downloading.....");
    engine::HttpClient* client = engine::HttpClient::shared();
    if (!client) {
        engine::log("promo: no HTTP client is running; the promotion picture is not fetched");
        return;
    }
    engine::HttpRequest request;
    request.url = requestUrl();
    request.tag = kAdTag;
    // The picture and the promoted id come from the configured server only: a redirect may
    // move within that host, never to another one, and never from https to http.
    request.redirects = engine::RedirectRule::SameHost;
    // The client runs the callback only while it is alive, so the pointer
    // is still good when the answer arrives.
    request.callback = [client](const engine::HttpResponse& response) {
        onAdDownLoaded(client, &response);
    };
    client->send(std::move(request));
}

bool QMAdsHomeCove::appIdFromHeader(const std::string& header, std::string& id) {
    size_t start = header.find(kCookieName);
    if (start == std::string::npos) return false;
    start += std::char_traits<char>::length(kCookieName);
    // The header block holds every header line; a cookie without ';' ends
    // with its line, not with the block.
    size_t end = header.find_first_of(";\r\n", start);
    id = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

void QMAdsHomeCove::onAdDownLoaded(engine::HttpClient* client,
                                   const engine::HttpResponse* response) {
    (void)client;  // the response carries the error text the client reported
    if (!response) {
        engine::log("No Response");
        return;
    }
    engine::log("response code: %ld", response->statusCode);
    engine::log("responseHeader = %s", response->rawHeaders.c_str());
    if (!response->succeeded) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->errorText.c_str());
        return;
    }
    if (response->statusCode != 200) return;

    // The button expects a usable picture and id together once AD_READY is
    // set, so an answer that lacks either changes nothing at all. The picture
    // is outside input: the platform's decoder for such pictures takes it (in
    // the browser that answers later, so the response is copied).
    std::vector<uint8_t> body = response->body;
    engine::PictureDecoder::decode(
        std::move(body), kMaxPictureEdge,
        [url = response->url, headers = response->rawHeaders](engine::Image image,
                                                              const std::string& why) {
            onPictureDecoded(url, headers, std::move(image), why);
        });
}

void QMAdsHomeCove::onPictureDecoded(const std::string& url, const std::string& rawHeaders,
                                     engine::Image image, const std::string& why) {
    if (image.empty()) {
        engine::log("promo: the picture from %s cannot be used: %s; the promotion stays as it was",
                    url.c_str(), why.c_str());
        return;
    }
    std::string id;
    if (!appIdFromHeader(rawHeaders, id)) {
        engine::log("promo: the answer from %s has no %s cookie; the promotion stays as it was",
                    url.c_str(), kCookieName);
        return;
    }
    // The id later becomes part of a store address: it must make a valid
    // package name behind the studio's prefix.
    std::string package = configured(kConfigPackagePrefix) + id;
    if (id.empty() || !engine::UrlOpener::isValidAppId(package)) {
        engine::log(
            "promo: the promoted game id from %s is not a valid application id; the promotion "
            "stays as it was",
            url.c_str());
        return;
    }
    engine::Texture* texture = engine::Texture::fromImage(std::move(image), kAdTag);
    if (!texture) return;  // logged by the texture

    texture->retain();
    if (_adTexture) _adTexture->release();
    _adTexture = texture;
    _adId = id;
    AD_READY = true;
    engine::log("My cookie text is = %s", _adId.c_str());
}

void QMAdsHomeCove::reset() {
    if (_adTexture) _adTexture->release();
    _adTexture = nullptr;
    _adId.clear();
    AD_READY = false;
}
