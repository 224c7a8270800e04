// What the desktop shows while a simulated rewarded video plays: a full-screen panel over the
// running scene with the network's name, a countdown to the reward, a progress bar and a close
// button. It only shows; the simulated ad kit keeps the video's time and decides what the
// close button means.
#pragma once

#include <functional>
#include <string>

#include "desktop/JavaHalfOverlay.h"
#include "engine/core/Layer.h"

namespace engine {
class Label;
}

namespace desktop {

// Like the Java half's panels it takes every touch and key while it is open, so nothing
// reaches the game underneath. A click on the close button (or Escape) asks to close.
class AdOverlay : public engine::ColorLayer {
  public:
    static constexpr int kZOrder = JavaHalfOverlay::kZOrder + 10;  // above the Java half's panels
    static constexpr const char* kName = "ads.overlay";
    static constexpr float kCloseSize = 32;  // points, the close button's side

    using CloseFn = std::function<void()>;

    // Puts a new overlay on the running scene, replacing one already there. Null (with an
    // "ads:" log line) when no scene is running.
    static AdOverlay* show(const std::string& network, double seconds, CloseFn onClose);
    // The overlay on the running scene, or null.
    static AdOverlay* current();

    bool initWithNetwork(const std::string& network, double seconds, CloseFn onClose);
    // Updates the countdown ("Reward in 3 s") and the progress bar.
    void setSecondsLeft(double seconds);
    // Takes the overlay away without asking anyone.
    void close();

    const std::string& getNetwork() const { return _network; }
    std::string getCountdownText() const;
    // The close button in design points (world space).
    engine::Rect getCloseButtonRect() const;

  protected:
    AdOverlay() = default;

  private:
    void askToClose();
    engine::Label* addText(const std::string& text, float x, float y, float scale);

    std::string _network;
    double _seconds = 0;
    CloseFn _onClose;
    engine::Label* _countdown = nullptr;
    engine::ColorLayer* _progress = nullptr;
    engine::ColorLayer* _closeButton = nullptr;
    float _progressWidth = 0;
};

}  // namespace desktop
