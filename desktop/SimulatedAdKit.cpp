/*
 * Plays pretend rewarded videos for three networks, with timers on one clock node in place of real
 * loading and playback. A show request that can be met claims the single `_video` slot in
 * beginVideo(); in a later frame showVideoOnScreen() tells the listener and starts tick(), which
 * counts the time. A full view and an early close both finish in endVideo(). Listeners are plain
 * pointers read when a callback fires, so changing one also affects reports already pending.
 */
#include "desktop/SimulatedAdKit.h"

#include <memory>

#include "engine/core/CompositeActions.h"
#include "engine/core/Configuration.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

namespace desktop {

namespace {

// Names the per-frame callback on the clock, so that endVideo() can remove exactly that one.
constexpr const char* kTickKey = "ads.video";

// The holder is never deleted, so no static destructor destroys a kit while the process exits;
// uninstall() is what ends its life.
std::unique_ptr<SimulatedAdKit>& installedSlot() {
    static auto* slot = new std::unique_ptr<SimulatedAdKit>;  // lives as long as the process
    return *slot;
}

bool configuredBool(const char* key) {
    engine::Configuration& c = engine::Configuration::shared();
    return !c.isDeclared(key) || c.getBool(key);
}

}  // namespace

// -- Installation ------------------------------------------------------------------------

void SimulatedAdKit::declareConfiguration() {
    using engine::Configuration;
    Configuration& c = Configuration::shared();
    c.declare(kChartboostAvailableKey, Configuration::Type::Bool, "true",
              "whether the simulated Chartboost network has rewarded videos");
    c.declare(kAdColonyAvailableKey, Configuration::Type::Bool, "true",
              "whether the simulated AdColony network has rewarded videos");
    c.declare(kVungleAvailableKey, Configuration::Type::Bool, "true",
              "whether the simulated Vungle network has rewarded videos");
}

SimulatedAdKit::Availability SimulatedAdKit::configuredAvailability() {
    Availability a;
    a.chartboost = configuredBool(kChartboostAvailableKey);
    a.adcolony = configuredBool(kAdColonyAvailableKey);
    a.vungle = configuredBool(kVungleAvailableKey);
    return a;
}

void SimulatedAdKit::install() {
    // Destroys the old kit before the new one is built. Assigning straight into the slot would
    // construct the second kit while the first was still alive.
    uninstall();
    installedSlot() = std::make_unique<SimulatedAdKit>(configuredAvailability());
    // The engine receives a plain pointer while the slot keeps ownership.
    engine::AdKit::install(installedSlot().get());
}

void SimulatedAdKit::uninstall() {
    installedSlot().reset();
}  // the kit uninstalls itself

SimulatedAdKit* SimulatedAdKit::installed() {
    return installedSlot().get();
}

const char* SimulatedAdKit::networkName(Network network) {
    switch (network) {
        case Network::Chartboost:
            return "chartboost";
        case Network::AdColony:
            return "adcolony";
        case Network::Vungle:
            return "vungle";
    }
    return "";
}

SimulatedAdKit::SimulatedAdKit() : SimulatedAdKit(Availability{}) {}

// The clock node is not added to a scene, so replacing the scene does not take the kit's timers
// with it.
SimulatedAdKit::SimulatedAdKit(Availability availability)
    : _clock(engine::Node::create()), _available(availability) {}

SimulatedAdKit::~SimulatedAdKit() {
    // Nothing may call back into a kit that is gone.
    _clock->stopAllActions();
    // Pending later() calls are actions and tick() is a scheduled callback. Both capture `this`,
    // so both kinds have to be removed.
    _clock->unscheduleAll();
    if (_overlay) _overlay->close();
}

// Each call adds its own action, so pending reports neither replace nor delay one another. State
// may change during the wait, which is why the callbacks test their listener again when they run.
void SimulatedAdKit::later(double seconds, std::function<void()> fn) {
    _clock->run(engine::Sequence::create(engine::Wait::create(seconds),
                                               engine::Call::create(std::move(fn))));
}

// -- Chartboost ----------------------------------------------------------------------------

void SimulatedAdKit::chartboostStart() {
    _chartboostStarted = true;
    engine::log("ads: chartboost started (simulated, %s)",
                _available.chartboost ? "with videos" : "without videos");
}

void SimulatedAdKit::chartboostSetListener(ChartboostListener* listener) {
    _chartboostListener = listener;
}

void SimulatedAdKit::chartboostSetPrefetchVideoContent(bool) {}  // everything is at hand

void SimulatedAdKit::chartboostSetAutoCacheAds(bool on) {
    _chartboostAutoCache = on;
}

void SimulatedAdKit::chartboostCacheLocation(const std::string& location) {
    cacheChartboost(location);
}

// Whether the network was started is decided at the call, but availability is read when the timer
// fires. A request before the start fails with the not-started code after no delay; others are
// answered after kReportSeconds.
void SimulatedAdKit::cacheChartboost(const std::string& location) {
    if (!_chartboostStarted) {
        later(0, [this, location] {
            if (_chartboostListener)
                _chartboostListener->onChartboostFailedToLoad(location, kChartboostErrorNotStarted);
        });
        return;
    }
    later(kReportSeconds, [this, location] {
        if (!_available.chartboost) {
            if (_chartboostListener)
                _chartboostListener->onChartboostFailedToLoad(location, kChartboostErrorNoAd);
            return;
        }
        _chartboostCached.insert(location);
        if (_chartboostListener) _chartboostListener->onChartboostCached(location);
    });
}

// Needs no test for the start, since a location enters the set only through a request made after
// it.
bool SimulatedAdKit::chartboostHasRewardedVideo(const std::string& location) {
    return _chartboostCached.count(location) > 0;
}

void SimulatedAdKit::chartboostShowRewardedVideo(const std::string& location) {
    if (!chartboostHasRewardedVideo(location)) {
        engine::log("ads: chartboost has no video cached at \"%s\"", location.c_str());
        later(0, [this, location] {
            if (_chartboostListener)
                _chartboostListener->onChartboostFailedToLoad(location, kChartboostErrorNoAd);
        });
        return;
    }
    // The cached entry stays until the video is about to be displayed, so a request that is
    // ignored or declined does not use up the ad.
    beginVideo(Network::Chartboost, location);
}

// -- AdColony ------------------------------------------------------------------------------

void SimulatedAdKit::adColonyStart() {
    _adColonyStarted = true;
    engine::log("ads: adcolony started (simulated, %s)",
                _available.adcolony ? "with videos" : "without videos");
    // Its only way of telling what it has: the change report, once it has looked.
    later(kReportSeconds, [this] {
        if (_adColonyListener)
            _adColonyListener->onAdColonyChange(adColonyInfo(false), _available.adcolony);
    });
}

void SimulatedAdKit::adColonySetListener(AdColonyListener* listener) {
    _adColonyListener = listener;
}

SimulatedAdKit::AdColonyInfo SimulatedAdKit::adColonyInfo(bool shown) const {
    AdColonyInfo info;
    info.zoneId = kAdColonyZone;
    info.shown = shown;
    info.currencyName = kAdColonyCurrency;
    info.currencyAmount = kAdColonyAmount;
    // Follows availability alone and does not count down as videos are watched.
    info.playsLeft = _available.adcolony ? 1 : 0;
    return info;
}

void SimulatedAdKit::adColonyShowRewardedVideo(const std::string& zone) {
    // No cache is consulted here: once started, an available network accepts a request even before
    // its first availability report has gone out.
    if (!_adColonyStarted || !_available.adcolony || zone != kAdColonyZone) {
        engine::log("ads: adcolony has no video for zone \"%s\"", zone.c_str());
        // The attempt is over at once: finished, and nothing was shown.
        later(0, [this] {
            if (_adColonyListener) _adColonyListener->onAdColonyFinished(adColonyInfo(false));
        });
        return;
    }
    beginVideo(Network::AdColony, zone);
}

// -- Vungle --------------------------------------------------------------------------------

void SimulatedAdKit::vungleStart() {
    _vungleStarted = true;
    engine::log("ads: vungle started (simulated, %s)",
                _available.vungle ? "with videos" : "without videos");
    cacheVungle();
}

// Runs after the start and again when an on-screen Vungle video ends, because showing one clears
// the flag. Without videos the flag stays false and the listener hears nothing.
void SimulatedAdKit::cacheVungle() {
    later(kReportSeconds, [this] {
        if (!_available.vungle) return;
        _vungleCached = true;
        if (_vungleListener) _vungleListener->onVungleCacheAvailable();
    });
}

void SimulatedAdKit::vungleSetListener(VungleListener* listener) {
    _vungleListener = listener;
}

void SimulatedAdKit::vungleSetDebug(bool on) {
    engine::log("ads: vungle debug mode %s", on ? "on" : "off");
}

bool SimulatedAdKit::vungleIsAdCached() {
    return _vungleStarted && _vungleCached;
}

void SimulatedAdKit::vunglePlayAd(const std::string& placement) {
    if (!vungleIsAdCached()) {
        engine::log("ads: vungle has no ad cached for \"%s\"", placement.c_str());
        later(0, [this] {
            if (_vungleListener) _vungleListener->onVungleAdViewed(false);
        });
        return;
    }
    beginVideo(Network::Vungle, placement);
}

// -- The video -------------------------------------------------------------------------------

bool SimulatedAdKit::beginVideo(Network network, const std::string& placement) {
    // The slot is shared by all networks, so a Vungle video also holds off a Chartboost request.
    if (_video) {
        engine::log("ads: %s asked to play while the %s video is on; ignored", networkName(network),
                    networkName(_video->network));
        return false;
    }
    // Ids are not reused, so a deferred call can recognise its own video. If video 1 is closed and
    // video 2 begins before the call for 1 runs, that call finds id 2 and returns.
    uint64_t id = _nextVideoId++;
    _video = Video{id, network, placement};
    engine::log("ads: %s plays a rewarded video for \"%s\" (%g s)", networkName(network),
                placement.c_str(), kVideoSeconds);
    later(0, [this, id] { showVideoOnScreen(id); });
    return true;
}

void SimulatedAdKit::showVideoOnScreen(uint64_t id) {
    if (!_video || _video->id != id) return;  // closed before it came up
    // Copies, because a callback below may end the video and empty `_video` while these are still
    // needed.
    Network network = _video->network;
    std::string placement = _video->placement;
    switch (network) {
        case Network::Chartboost:
            // With no listener the video goes ahead. A refusal frees the slot without further
            // callbacks and leaves the ad cached.
            if (_chartboostListener && !_chartboostListener->onChartboostShouldDisplay(placement)) {
                engine::log("ads: chartboost: the game declined the video at \"%s\"",
                            placement.c_str());
                _video.reset();
                return;
            }
            _chartboostCached.erase(placement);  // this ad is used up
            if (_chartboostListener) _chartboostListener->onChartboostDisplay(placement);
            break;
        case Network::AdColony:
            if (_adColonyListener) _adColonyListener->onAdColonyStarted(adColonyInfo(true));
            break;
        case Network::Vungle:
            _vungleCached = false;
            if (_vungleListener) _vungleListener->onVungleStarted();
            break;
    }
    // A listener may have ended things from inside its callback.
    if (!_video || _video->id != id) return;
    // From here on endVideo() reports the end to the listener; before this it finishes silently.
    _video->onScreen = true;
    engine::log("ads: the %s video is on screen", networkName(network));
    keepOverlayOnScreen();
    _clock->schedule([this](float dt) { tick(dt); }, kTickKey);
}

// Also runs on each tick that does not end the video, so a replaced scene is noticed as time
// passes. Without a scene nothing is drawn, but tick() keeps counting.
void SimulatedAdKit::keepOverlayOnScreen() {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!_video || !scene) return;
    if (_overlay && _overlay->getParent() == scene) {
        _overlay->setSecondsLeft(getSecondsLeft());
        return;
    }
    // First time, or the scene under the video was replaced: the video stays on top.
    if (_overlay) _overlay->close();
    _overlay =
        AdOverlay::show(networkName(_video->network), kVideoSeconds, [this] { closeVideo(); });
    // A new overlay must not restart the countdown: after a scene change at 2 s it is created for
    // 5 s and set to 3 here.
    if (_overlay) _overlay->setSecondsLeft(getSecondsLeft());
}

void SimulatedAdKit::tick(float dt) {
    if (!_video) return;
    // A long frame counts in full: at 4.9 s, a frame of 0.3 s gives 5.2 s and the video ends as
    // watched.
    _video->elapsed += dt;
    // Float frame times add up to a hair under or over: 300 frames of 1/60 s are 5 s.
    if (_video->elapsed >= kVideoSeconds - 1e-6) {
        endVideo(true);
        return;
    }
    keepOverlayOnScreen();
}

void SimulatedAdKit::closeVideo() {
    // endVideo() reads `_video` without a test, so this guard makes a repeated close harmless.
    if (!_video) return;
    engine::log("ads: the %s video was closed after %.1f s; no reward",
                networkName(_video->network), _video->elapsed);
    endVideo(false);
}

SimulatedAdKit::Network SimulatedAdKit::getPlayingNetwork() const {
    // With no video the answer is still Chartboost, which looks the same as a real one.
    return _video ? _video->network : Network::Chartboost;
}

double SimulatedAdKit::getSecondsLeft() const {
    if (!_video) return 0;
    double left = kVideoSeconds - _video->elapsed;
    return left > 0 ? left : 0;
}

// `_video` must hold a value; tick() and closeVideo() both check before calling. The local copy
// keeps the network and placement for the callbacks after the slot is emptied.
void SimulatedAdKit::endVideo(bool watched) {
    Video video = *_video;
    // Over before anyone hears of it, so a listener may ask for the next video at once.
    _video.reset();
    // A listener below may request the next video, but its tick is scheduled only in a later
    // frame, so this removes the old one alone.
    _clock->unschedule(kTickKey);
    if (_overlay) _overlay->close();
    // Dropping the reference makes the next video create an overlay of its own, with its own
    // network's name.
    _overlay.reset();
    if (!video.onScreen) return;  // closed before it came up: nobody was told it started

    const std::string& placement = video.placement;
    switch (video.network) {
        case Network::Chartboost:
            // Chartboost: the reward, then the ad leaves the screen.
            if (_chartboostListener) {
                if (watched) _chartboostListener->onChartboostReward(placement, kChartboostReward);
                _chartboostListener->onChartboostDismiss(placement);
                _chartboostListener->onChartboostClose(placement);
            }
            // Outside the listener test, so the location is refilled even when no listener is set;
            // the video becomes ready again after kReportSeconds.
            if (_chartboostAutoCache) cacheChartboost(placement);
            break;
        case Network::AdColony:
            // AdColony: the attempt finishes, then the reward is settled, unsuccessfully for a
            // video closed early. Its availability is reported again once it has looked.
            if (_adColonyListener) {
                // Both calls are made for an early close too: the reward call then carries amount
                // 0 and false, against 1 and true for a full view.
                _adColonyListener->onAdColonyFinished(adColonyInfo(true));
                _adColonyListener->onAdColonyReward(adColonyInfo(true), kAdColonyCurrency,
                                                    watched ? kAdColonyAmount : 0, watched);
            }
            later(kReportSeconds, [this] {
                if (_adColonyListener)
                    _adColonyListener->onAdColonyChange(adColonyInfo(false), _available.adcolony);
            });
            break;
        case Network::Vungle:
            // Vungle: finished, viewed (complete or not), then the reward for a full view.
            if (_vungleListener) {
                _vungleListener->onVungleFinished();
                _vungleListener->onVungleAdViewed(watched);
                if (watched) _vungleListener->onVungleAdReward(placement);
            }
            cacheVungle();
            break;
    }
}

}  // namespace desktop
