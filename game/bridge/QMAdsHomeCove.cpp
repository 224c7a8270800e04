#include "game/bridge/QMAdsHomeCove.h"

#include "engine/core/Log.h"

engine::Texture* QMAdsHomeCove::_adTexture = nullptr;
std::string QMAdsHomeCove::_adId;
bool QMAdsHomeCove::AD_READY = false;

void QMAdsHomeCove::downloadAd() {
    engine::log("downloading.....");
    // The request itself is sent once the promotion download is wired to the
    // engine's HTTP client.
}
