// The desktop's stand-in for the ad kit and its three rewarded-video networks. Each network
// can be configured to have videos or not. A network reports what it has a moment after it is
// started (Chartboost caches, AdColony's availability report, Vungle's cached ad); a video puts
// a full-screen overlay over the game for five seconds of virtual time, then delivers that
// network's reward and end callbacks in its own order. Closing the overlay early delivers the
// end without the reward. All timing runs on the stage's scheduler, so headless runs repeat
// exactly; every callback arrives on the main thread in a later frame than the call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "desktop/AdOverlay.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/services/AdKit.h"

namespace desktop {

class SimulatedAdKit : public engine::AdKit {
  public:
    enum class Network { Chartboost, AdColony, Vungle };

    static constexpr double kVideoSeconds = 5.0;
    // How long a network takes to cache an ad or report its availability.
    static constexpr double kReportSeconds = 0.5;
    // What the simulated accounts pay and offer.
    static constexpr int kChartboostReward = 1;
    static constexpr const char* kAdColonyZone = "v4vc";
    static constexpr const char* kAdColonyCurrency = "coins";
    static constexpr int kAdColonyAmount = 1;
    static constexpr int kChartboostErrorNoAd = 1;
    static constexpr int kChartboostErrorNotStarted = 2;

    static constexpr const char* kChartboostAvailableKey = "ads.chartboost.available";
    static constexpr const char* kAdColonyAvailableKey = "ads.adcolony.available";
    static constexpr const char* kVungleAvailableKey = "ads.vungle.available";

    // Which networks have videos to play.
    struct Availability {
        bool chartboost = true;
        bool adcolony = true;
        bool vungle = true;
    };

    // Declares the three "ads.<network>.available" keys (default true).
    static void declareConfiguration();
    // From the configuration; a key that was never declared counts as true.
    static Availability configuredAvailability();
    // Installs a kit with the configured networks as the engine's ad kit; installing again
    // replaces it. Main thread, before the game launches.
    static void install();
    static void uninstall();
    // The installed kit, or null.
    static SimulatedAdKit* installed();

    static const char* networkName(Network network);

    SimulatedAdKit();  // every network with videos
    explicit SimulatedAdKit(Availability availability);
    ~SimulatedAdKit() override;
    SimulatedAdKit(const SimulatedAdKit&) = delete;
    SimulatedAdKit& operator=(const SimulatedAdKit&) = delete;

    void chartboostStart() override;
    void chartboostSetListener(ChartboostListener* listener) override;
    void chartboostSetPrefetchVideoContent(bool on) override;
    void chartboostSetAutoCacheAds(bool on) override;
    void chartboostCacheLocation(const std::string& location) override;
    bool chartboostHasRewardedVideo(const std::string& location) override;
    void chartboostShowRewardedVideo(const std::string& location) override;

    void adColonyStart() override;
    void adColonySetListener(AdColonyListener* listener) override;
    void adColonyShowRewardedVideo(const std::string& zone) override;

    void vungleStart() override;
    void vungleSetListener(VungleListener* listener) override;
    void vungleSetDebug(bool on) override;
    bool vungleIsAdCached() override;
    void vunglePlayAd(const std::string& placement) override;

    // A video was asked for and has not ended yet (it may still be about to appear).
    bool isPlaying() const { return _video.has_value(); }
    // Only while isPlaying().
    Network getPlayingNetwork() const;
    double getSecondsLeft() const;
    // The overlay's close button: the video ends at once, without its reward.
    void closeVideo();

  private:
    struct Video {
        uint64_t id;
        Network network;
        std::string placement;
        double elapsed = 0;
        bool onScreen = false;
    };

    // Runs fn after `seconds` of virtual time (0: in the next frame), unless the kit is gone.
    void later(double seconds, std::function<void()> fn);
    bool beginVideo(Network network, const std::string& placement);
    void showVideoOnScreen(uint64_t id);
    void tick(float dt);
    void keepOverlayOnScreen();
    void endVideo(bool watched);
    void cacheChartboost(const std::string& location);
    void cacheVungle();
    AdColonyInfo adColonyInfo(bool shown) const;

    engine::Ref<engine::Node> _clock;  // carries the kit's timers on the scheduler
    Availability _available;
    ChartboostListener* _chartboostListener = nullptr;
    AdColonyListener* _adColonyListener = nullptr;
    VungleListener* _vungleListener = nullptr;
    bool _chartboostStarted = false;
    bool _chartboostAutoCache = false;
    std::set<std::string> _chartboostCached;
    bool _adColonyStarted = false;
    bool _vungleStarted = false;
    bool _vungleCached = false;
    std::optional<Video> _video;
    uint64_t _nextVideoId = 1;
    engine::Ref<AdOverlay> _overlay;
};

}  // namespace desktop
