// The studio's promotion picture for the home screen: fetched once from the
// ad server, kept as a texture with the promoted game's id, and a ready flag
// that the promotion button polls. Everything here runs on the main thread;
// only the transfer itself runs inside the engine's HTTP client.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class HttpClient;
class Image;
struct HttpResponse;
class Texture;
}  // namespace engine

class QMAdsHomeCove {
  public:
    // The downloaded picture (one reference held here), null until the first
    // good answer; a later good answer replaces it.
    static engine::Texture* _adTexture;
    // The promoted game's id; the store package is the studio's prefix + id.
    static std::string _adId;
    // Picture and id are both present; never goes back to false.
    static bool AD_READY;

    static constexpr const char* kAdPath = "/cove_ads/getad.php";
    static constexpr const char* kAdQuery = "?platform=gogl&id=marrowdale";
    static constexpr const char* kAdTag = "img.png";
    static constexpr const char* kCookieName = "QMCoveAppId=";
    // The picture is network data: its header is checked against this before
    // any pixel memory is allocated. The button shows it at a quarter of its
    // pixel size, so real pictures are far smaller.
    static constexpr uint32_t kMaxPictureEdge = 2048;

    // Logs "downloading....." and hands the request to the engine's HTTP
    // client; returns at once. The answer arrives in onAdDownLoaded.
    static void downloadAd();
    // Takes the answer apart. Only a 200 answer with a decodable picture and a
    // usable id changes anything; every other answer leaves the state as it
    // was (logged). A null response is "No Response".
    static void onAdDownLoaded(engine::HttpClient* client, const engine::HttpResponse* response);
    // The rest of a 200 answer once its picture is decoded (at once on the
    // desktop, a moment later in the browser): empty when it cannot be used.
    static void onPictureDecoded(const std::string& url, const std::string& rawHeaders,
                                 engine::Image image, const std::string& why);

    // The configured server address followed by the path and the query.
    static std::string requestUrl();
    // The text after the first "QMCoveAppId=" up to the next ';' or the end of
    // that header line. False when the header has no such cookie.
    static bool appIdFromHeader(const std::string& header, std::string& id);

    // Back to the state before any download (tests).
    static void reset();
};
