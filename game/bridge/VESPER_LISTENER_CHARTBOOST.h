// Receives the Chartboost network's callbacks: logs each one, ends the video when the ad is
// dismissed and pays the reward when a rewarded video reports a positive amount. The kit calls
// on the main thread, so the effects happen right inside the callbacks.
#pragma once

#include <string>

#include "engine/services/AdKit.h"

namespace VESPER {

class VESPER_LISTENER_CHARTBOOST : public engine::AdKit::ChartboostListener {
  public:
    // Created on first call and kept until the process ends; null only when memory ran out.
    static VESPER_LISTENER_CHARTBOOST* getInstance();
    ~VESPER_LISTENER_CHARTBOOST() override;

    void onChartboostCached(const std::string& location) override;
    // Always true: a video the player asked for is always allowed.
    bool onChartboostShouldDisplay(const std::string& location) override;
    void onChartboostDisplay(const std::string& location) override;
    void onChartboostDismiss(const std::string& location) override;
    void onChartboostClose(const std::string& location) override;
    void onChartboostClick(const std::string& location) override;
    void onChartboostReward(const std::string& location, int reward) override;
    void onChartboostFailedToLoad(const std::string& location, int error) override;
    void onChartboostFailToRecordClick(const std::string& location, int error) override;
    void onChartboostConfirmation() override;
    void onChartboostCompleteStore() override;

  private:
    VESPER_LISTENER_CHARTBOOST() = default;
    bool init();

    static VESPER_LISTENER_CHARTBOOST* _instance;
};

}  // namespace VESPER
