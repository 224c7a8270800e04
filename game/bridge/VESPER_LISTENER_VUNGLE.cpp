/*
 * Passes Vungle's callbacks on to VideoAd: the viewed report ends the video at once, while the
 * reward is posted to the stage and paid later. The single listener is reference counted, so
 * getInstance drops it with release instead of delete.
 */
#include "game/bridge/VESPER_LISTENER_VUNGLE.h"

#include <new>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "game/bridge/VideoAd.h"

namespace VESPER {

VESPER_LISTENER_VUNGLE* VESPER_LISTENER_VUNGLE::_instance = nullptr;

VESPER_LISTENER_VUNGLE* VESPER_LISTENER_VUNGLE::getInstance() {
    if (_instance) return _instance;
    auto* listener = new (std::nothrow) VESPER_LISTENER_VUNGLE();
    if (!listener) return nullptr;
    _instance = listener;  // holds the one reference the object starts with
    if (!listener->init()) {
        listener->release();  // the destructor clears _instance
        return nullptr;
    }
    return _instance;
}

VESPER_LISTENER_VUNGLE::~VESPER_LISTENER_VUNGLE() {
    if (_instance == this) _instance = nullptr;
}

bool VESPER_LISTENER_VUNGLE::init() {
    engine::log("VESPER_LISTENER_VUNGLE::init()");
    return true;
}

void VESPER_LISTENER_VUNGLE::onVungleCacheAvailable() {
    engine::log("VESPER_LISTENER_VUNGLE::onVungleCacheAvailable()");
}

void VESPER_LISTENER_VUNGLE::onVungleStarted() {
    engine::log("VESPER_LISTENER_VUNGLE::onVungleStarted()");
}

void VESPER_LISTENER_VUNGLE::onVungleFinished() {
    engine::log("VESPER_LISTENER_VUNGLE::onVungleFinished()");
}

// The video ends whether or not it was watched to the end; isComplete is only logged, and payment
// depends on the separate reward callback.
void VESPER_LISTENER_VUNGLE::onVungleAdViewed(bool isComplete) {
    engine::log("VESPER_LISTENER_VUNGLE::onVungleAdViewed() isComplete = %s",
                isComplete ? "true" : "false");
    VideoAd::endVideoAd();
}

// The lambda captures neither the listener nor the name, so nothing it needs can be gone when it
// runs. The video may have ended by then, which does no harm: endVideoAd keeps the pending reward.
void VESPER_LISTENER_VUNGLE::onVungleAdReward(const std::string&) {
    engine::log("VESPER_LISTENER_VUNGLE::onVungleAdReward()");
    // The pay-out touches scenes and stored settings, which only the main thread may do.
    engine::Stage::shared().post([] { VideoAd::giveReward("vungle"); });
}

}  // namespace VESPER
