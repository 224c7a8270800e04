// Receives the AdColony network's callbacks: logs each one with the zone's info record, keeps
// the reported availability in AdColony::AVAILABLE, pays a successful reward and ends the video
// when it has finished. The kit calls on the main thread, so the effects happen right inside
// the callbacks.
#pragma once

#include <string>

#include "engine/services/AdKit.h"

namespace VESPER {

class VESPER_LISTENER_ADCOLONY : public engine::AdKit::AdColonyListener {
  public:
    using AdInfo = engine::AdKit::AdColonyInfo;

    // Created on first call and kept until the process ends; null only when memory ran out.
    static VESPER_LISTENER_ADCOLONY* getInstance();
    ~VESPER_LISTENER_ADCOLONY() override;

    void onAdColonyChange(const AdInfo& info, bool available) override;
    // The amount is not used: every successful view pays the reward that was asked for.
    void onAdColonyReward(const AdInfo& info, const std::string& currencyName, int amount,
                          bool success) override;
    void onAdColonyStarted(const AdInfo& info) override;
    void onAdColonyFinished(const AdInfo& info) override;

  private:
    VESPER_LISTENER_ADCOLONY() = default;
    bool init();

    static VESPER_LISTENER_ADCOLONY* _instance;
};

}  // namespace VESPER
