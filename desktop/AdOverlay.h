// What the desktop shows while a simulated rewarded video plays: the game hidden behind a dark
// screen and, in the game's pop-up style, a small card with the network's name, a spinning coin
// inside a ring of dots that counts down to the reward, and the game's round close button. It
// only shows; the simulated ad kit keeps the video's time and decides what closing means.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
    static constexpr int kRingDots = 24;

    using CloseFn = std::function<void()>;

    // Puts a new overlay on the running scene, replacing one already there. Null (with an
    // "ads:" log line) when no scene is running.
    static AdOverlay* show(const std::string& network, double seconds, CloseFn onClose);
    // The overlay on the running scene, or null.
    static AdOverlay* current();

    bool initWithNetwork(const std::string& network, double seconds, CloseFn onClose);
    // Updates the countdown ("Reward in 3 s") and the ring: one dot goes out per 1/24 of the
    // video.
    void setSecondsLeft(double seconds);
    // Takes the overlay away without asking anyone.
    void close();

    const std::string& getNetwork() const { return _network; }
    std::string getCountdownText() const;
    // The close button in design points (world space).
    engine::Rect getCloseButtonRect() const;
    // The card (world space) and how many of the ring's dots are still lit.
    engine::Rect getCardRect() const { return _cardRect; }
    int getDotsLeft() const { return _dotsLeft; }

  protected:
    AdOverlay() = default;

  private:
    void askToClose();
    engine::Label* addText(const std::string& text, float x, float y, float scale, bool bold);

    std::string _network;
    double _seconds = 0;
    CloseFn _onClose;
    engine::Label* _countdown = nullptr;
    std::vector<engine::Node*> _dots;
    engine::Node* _closeButton = nullptr;
    engine::Rect _cardRect;
    int _dotsLeft = kRingDots;
};

}  // namespace desktop
