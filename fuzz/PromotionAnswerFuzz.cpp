// Fuzzes the promotion server's answer as the game takes it apart: the input
// is a whole HTTP answer, the header block up to the first blank line and the
// picture after it, delivered as a 200 that arrived in full. The promotion may
// only become ready with a picture within its cap and an id that makes a
// valid store package behind the studio's prefix.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UrlOpener.h"
#include "fuzz/FuzzCheck.h"
#include "game/bridge/GameConfiguration.h"
#include "game/bridge/QMAdsHomeCove.h"

using fuzz::check;

namespace {

void checkId(const std::string& id, const char* promise) {
    check(id.find_first_of(";\r\n") == std::string::npos, promise);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    declareGameConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string answer(reinterpret_cast<const char*>(data), size);
    size_t blank = answer.find("\r\n\r\n");
    size_t bodyStart = blank == std::string::npos ? answer.size() : blank + 4;

    engine::HttpResponse response;
    response.tag = QMAdsHomeCove::kAdTag;
    response.url = QMAdsHomeCove::requestUrl();
    response.succeeded = true;
    response.statusCode = 200;
    response.rawHeaders = answer.substr(0, bodyStart);
    response.body.assign(answer.begin() + static_cast<std::ptrdiff_t>(bodyStart), answer.end());

    std::string id;
    if (QMAdsHomeCove::appIdFromHeader(response.rawHeaders, id))
        checkId(id, "the cookie's id ends at ';' or the end of its line");

    QMAdsHomeCove::onAdDownLoaded(nullptr, &response);
    if (QMAdsHomeCove::AD_READY) {
        check(QMAdsHomeCove::_adTexture != nullptr, "a ready promotion has its picture");
        check(QMAdsHomeCove::_adTexture->getPixelWidth() <= QMAdsHomeCove::kMaxPictureEdge &&
                  QMAdsHomeCove::_adTexture->getPixelHeight() <= QMAdsHomeCove::kMaxPictureEdge,
              "a ready promotion's picture is within the cap");
        const std::string& adId = QMAdsHomeCove::_adId;
        check(!adId.empty(), "a ready promotion has an id");
        checkId(adId, "a ready promotion's id is one cookie value");
        std::string prefix = engine::Configuration::shared().getString(kConfigPackagePrefix);
        check(engine::UrlOpener::isValidAppId(prefix + adId),
              "a ready promotion's id makes a valid package name");
    } else {
        check(QMAdsHomeCove::_adTexture == nullptr && QMAdsHomeCove::_adId.empty(),
              "an unusable answer changes nothing");
    }
    QMAdsHomeCove::reset();
    engine::ReleaseQueue::shared().drain();
    return 0;
}
