/*
 * Turns AdColony's callbacks into changes of the game's video state. Availability reports
 * overwrite AdColony::AVAILABLE, a successful reward goes to VideoAd::giveReward, and the finish
 * goes to VideoAd::endVideoAd. The single listener is made on demand by getInstance, and its
 * destructor clears the shared pointer again.
 */
#include "game/bridge/VESPER_LISTENER_ADCOLONY.h"

#include <cstdio>
#include <new>

#include "engine/core/Log.h"
#include "game/bridge/AdColony.h"
#include "game/bridge/VideoAd.h"

namespace VESPER {

namespace {

// Returns string literals, so the pointers stay valid for the printf-style calls that use them.
const char* yesNo(bool flag) {
    return flag ? "true" : "false";
}

// The info record's seven fields in their order: "(v4vc, true, , false, coins, 1, 9)".
std::string fields(const engine::AdKit::AdColonyInfo& i) {
    // snprintf never writes past the buffer and always terminates it: a record longer than 511
    // characters is cut, which affects only the log line.
    char text[512];
    std::snprintf(text, sizeof text, "(%s, %s, %s, %s, %s, %d, %d)", i.zoneId.c_str(),
                  yesNo(i.shown), i.productId.c_str(), yesNo(i.iapEnabled), i.currencyName.c_str(),
                  i.currencyAmount, i.playsLeft);
    return text;
}

}  // namespace

VESPER_LISTENER_ADCOLONY* VESPER_LISTENER_ADCOLONY::_instance = nullptr;

VESPER_LISTENER_ADCOLONY* VESPER_LISTENER_ADCOLONY::getInstance() {
    if (_instance) return _instance;
    auto* listener = new (std::nothrow) VESPER_LISTENER_ADCOLONY();
    if (!listener) return nullptr;
    // Set before init runs, so the destructor can recognise the object as the current instance and
    // clear the pointer if init fails.
    _instance = listener;
    if (!listener->init()) {
        delete listener;  // the destructor clears _instance
        return nullptr;
    }
    return _instance;
}

VESPER_LISTENER_ADCOLONY::~VESPER_LISTENER_ADCOLONY() {
    if (_instance == this) _instance = nullptr;
}

bool VESPER_LISTENER_ADCOLONY::init() {
    engine::log("VESPER_LISTENER_ADCOLONY::init()");
    return true;
}

void VESPER_LISTENER_ADCOLONY::onAdColonyChange(const AdInfo& info, bool available) {
    engine::log("VESPER_LISTENER_ADCOLONY::onAdColonyChange%s, available = %s",
                fields(info).c_str(), yesNo(available));
    // One flag serves the whole network: the zone in info is logged but does not take part in the
    // decision.
    AdColony::AVAILABLE = available;
}

void VESPER_LISTENER_ADCOLONY::onAdColonyReward(const AdInfo& info, const std::string& currencyName,
                                                int amount, bool success) {
    engine::log(
        "VESPER_LISTENER_ADCOLONY::onAdColonyReward%s, currencyName = %s, amount = %d, "
        "success = %s",
        fields(info).c_str(), currencyName.c_str(), amount, yesNo(success));
    // An unsuccessful view leaves the pending reward in place, as only giveReward clears it. The
    // name passed here is used for the log line alone.
    if (success) VideoAd::giveReward("adcolony");
}

void VESPER_LISTENER_ADCOLONY::onAdColonyStarted(const AdInfo& info) {
    engine::log("VESPER_LISTENER_ADCOLONY::onAdColonyStarted%ss", fields(info).c_str());
}

void VESPER_LISTENER_ADCOLONY::onAdColonyFinished(const AdInfo& info) {
    engine::log("VESPER_LISTENER_ADCOLONY::onAdColonyFinished%ss", fields(info).c_str());
    // Clears only the showing flag, not the pending reward, so a reward reported after the finish
    // is still paid.
    VideoAd::endVideoAd();
}

}  // namespace VESPER
