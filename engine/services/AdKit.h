// The ad kit seam: what the game asks of the three rewarded-video networks (start a network,
// hand it a listener, cache, ask whether a video can play, play one) and the listener bases
// whose callbacks the networks answer with. The platform installs a kit; until then the
// built-in null kit answers: every call does nothing and no network ever has a video.
#pragma once

#include <string>

namespace engine {

class AdKit {
  public:
    // What the AdColony network tells about a zone with each report; the game only logs it.
    struct AdColonyInfo {
        std::string zoneId;
        bool shown = false;
        std::string productId;
        bool iapEnabled = false;
        std::string currencyName;
        int currencyAmount = 0;
        int playsLeft = 0;
    };

    // The networks call back on the main thread, in a later frame than the call that caused
    // the callback (never from inside a show or cache call). Listeners are not owned by the
    // kit and must outlive it, or be replaced by null first.
    class ChartboostListener {
      public:
        virtual ~ChartboostListener();
        virtual void onChartboostCached(const std::string& location);
        // False keeps the ad from being shown.
        virtual bool onChartboostShouldDisplay(const std::string& location);
        virtual void onChartboostDisplay(const std::string& location);
        // The ad is gone from the screen (watched or closed).
        virtual void onChartboostDismiss(const std::string& location);
        virtual void onChartboostClose(const std::string& location);
        virtual void onChartboostClick(const std::string& location);
        // A rewarded video was watched to the end; `reward` is the location's amount.
        virtual void onChartboostReward(const std::string& location, int reward);
        virtual void onChartboostFailedToLoad(const std::string& location, int error);
        virtual void onChartboostFailToRecordClick(const std::string& location, int error);
        virtual void onChartboostConfirmation();
        virtual void onChartboostCompleteStore();
    };

    class AdColonyListener {
      public:
        virtual ~AdColonyListener();
        // Whether the zone has a video to play now; reported after start-up and whenever it
        // changes.
        virtual void onAdColonyChange(const AdColonyInfo& info, bool available);
        virtual void onAdColonyReward(const AdColonyInfo& info, const std::string& currencyName,
                                      int amount, bool success);
        virtual void onAdColonyStarted(const AdColonyInfo& info);
        // The video is gone from the screen (watched or closed).
        virtual void onAdColonyFinished(const AdColonyInfo& info);
    };

    class VungleListener {
      public:
        virtual ~VungleListener();
        virtual void onVungleCacheAvailable();
        virtual void onVungleStarted();
        virtual void onVungleFinished();
        // The video is gone from the screen; isComplete when it was watched to the end.
        virtual void onVungleAdViewed(bool isComplete);
        // May arrive on a worker thread on real devices: listeners hand it to the main thread.
        virtual void onVungleAdReward(const std::string& name);
    };

    virtual ~AdKit();

    // -- Chartboost: ads by location name ---------------------------------------------------
    virtual void chartboostStart();
    virtual void chartboostSetListener(ChartboostListener* listener);
    virtual void chartboostSetPrefetchVideoContent(bool on);
    // With automatic caching a location caches its next ad after each show.
    virtual void chartboostSetAutoCacheAds(bool on);
    // Fetches the location's next ad; the listener hears onChartboostCached or a failure.
    virtual void chartboostCacheLocation(const std::string& location);
    virtual bool chartboostHasRewardedVideo(const std::string& location);
    virtual void chartboostShowRewardedVideo(const std::string& location);

    // -- AdColony: videos by zone; availability only through the listener --------------------
    virtual void adColonyStart();
    virtual void adColonySetListener(AdColonyListener* listener);
    virtual void adColonyShowRewardedVideo(const std::string& zone);

    // -- Vungle: one cached ad at a time, shown for a placement -------------------------------
    virtual void vungleStart();
    virtual void vungleSetListener(VungleListener* listener);
    virtual void vungleSetDebug(bool on);
    virtual bool vungleIsAdCached();
    virtual void vunglePlayAd(const std::string& placement);

    // The process-wide kit (a documented singleton): the one the platform installed, else the
    // null kit. The caller keeps ownership; destroying an installed kit uninstalls it.
    static AdKit& shared();
    static void install(AdKit* kit);
};

}  // namespace engine
