// Receives the Vungle network's callbacks: logs each one, ends the video once it has been
// viewed, and hands the reward to the main thread (on a phone it arrives on the network's
// own thread), where it is paid in the next frame.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/services/AdKit.h"

namespace VESPER {

class VESPER_LISTENER_VUNGLE : public engine::AdKit::VungleListener, public engine::RefCounted {
  public:
    // Created on first call and kept until the process ends; null only when memory ran out.
    static VESPER_LISTENER_VUNGLE* getInstance();

    void onVungleCacheAvailable() override;
    void onVungleStarted() override;
    void onVungleFinished() override;
    void onVungleAdViewed(bool isComplete) override;
    // Returns at once; the reward is paid on the main thread.
    void onVungleAdReward(const std::string& name) override;
    ~VESPER_LISTENER_VUNGLE() override;

  private:
    VESPER_LISTENER_VUNGLE() = default;
    bool init();

    static VESPER_LISTENER_VUNGLE* _instance;
};

}  // namespace VESPER
