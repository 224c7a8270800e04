// An ad kit for the game's bridge tests: it records every call the game makes, answers the
// availability queries with what the test set, and keeps the listeners the game registered so
// a test can report as a network would. Installed while it lives.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/services/AdKit.h"

namespace testing_support {

class RecordingAdKit : public engine::AdKit {
  public:
    RecordingAdKit() { engine::AdKit::install(this); }
    ~RecordingAdKit() override = default;  // the base uninstalls it

    // One line per call: "chartboostCacheLocation Default", "vungleSetDebug 1".
    std::vector<std::string> calls;
    std::vector<std::string> shows() const;  // only the show calls
    std::set<std::string> chartboostCached;
    bool vungleCached = false;

    ChartboostListener* chartboost = nullptr;
    AdColonyListener* adColony = nullptr;
    VungleListener* vungle = nullptr;

    void chartboostStart() override { calls.push_back("chartboostStart"); }
    void chartboostSetListener(ChartboostListener* l) override {
        chartboost = l;
        calls.push_back("chartboostSetListener");
    }
    void chartboostSetPrefetchVideoContent(bool on) override {
        calls.push_back("chartboostSetPrefetchVideoContent " + std::to_string(on));
    }
    void chartboostSetAutoCacheAds(bool on) override {
        calls.push_back("chartboostSetAutoCacheAds " + std::to_string(on));
    }
    void chartboostCacheLocation(const std::string& location) override {
        calls.push_back("chartboostCacheLocation " + location);
    }
    bool chartboostHasRewardedVideo(const std::string& location) override {
        return chartboostCached.count(location) > 0;
    }
    void chartboostShowRewardedVideo(const std::string& location) override {
        calls.push_back("show chartboost " + location);
    }
    void adColonyStart() override { calls.push_back("adColonyStart"); }
    void adColonySetListener(AdColonyListener* l) override {
        adColony = l;
        calls.push_back("adColonySetListener");
    }
    void adColonyShowRewardedVideo(const std::string& zone) override {
        calls.push_back("show adcolony " + zone);
    }
    void vungleStart() override { calls.push_back("vungleStart"); }
    void vungleSetListener(VungleListener* l) override {
        vungle = l;
        calls.push_back("vungleSetListener");
    }
    void vungleSetDebug(bool on) override {
        calls.push_back("vungleSetDebug " + std::to_string(on));
    }
    bool vungleIsAdCached() override { return vungleCached; }
    void vunglePlayAd(const std::string& placement) override {
        calls.push_back("show vungle " + placement);
    }
};

}  // namespace testing_support
