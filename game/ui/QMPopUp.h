// The base of every modal box: a shade over the whole screen and a light
// panel in the middle that slides in from the right while it grows, and out
// to the left while it shrinks. A pop-up takes no touches itself: the scene
// asks isOpened() and, while a pop-up is open, routes touches only to that
// pop-up's buttons and runs their actions.
//
// Subclasses size the panel, put their labels and buttons into `content`
// around the panel's centre (the screen centre), and are per-class
// singletons whose destructor clears the stored instance, so a new scene
// always gets a fresh pop-up.
#pragma once

#include <memory>

#include "engine/core/Layer.h"

namespace engine {
class NineSliceSprite;
}

class QMPopUp : public engine::ColorLayer {
  public:
    static constexpr double kAnimationTime = 0.1;

    bool init() override;

    // Opening takes 0.1 s; only then does isOpened() turn true, so the scene
    // underneath still takes the touches of that first tenth of a second.
    virtual void show();
    // Closing takes 0.1 s with isOpened() still true (the buttons still take
    // touches), then the shade fades out for another 0.1 s. The content goes
    // back to the right edge, so the next show() slides in from the right.
    virtual void hide();
    bool isOpened() const { return _opened; }
    // From show() until hide(): the pop-up is on top and takes the keys, also
    // in its first tenth of a second.
    bool isShowing() const { return _showing; }
    // How long ago (stage time) the last show() was.
    double getShowingFor() const;
    // A layer of the stage's focus that is open while the pop-up shows;
    // the scene that runs the buttons adds them (QMFocusRing::add).
    int addFocusLayer();

    // The visible size taken at initialisation.
    engine::Size size;
    // Everything that slides and scales: the panel and the subclass's
    // labels and buttons. Screen-sized, it scales about the screen centre.
    engine::Layer* content = nullptr;
    // The panel, centred on the screen.
    engine::NineSliceSprite* frame = nullptr;

  protected:
    QMPopUp() = default;
    // The panel's centre in `content`.
    engine::Vec2 panelCenter() const { return {size.width * 0.5f, size.height * 0.5f}; }

  private:
    // The opening and closing moves, made once and run again at every show and hide.
    std::shared_ptr<engine::Action> _shadeIn, _growIn, _slideIn, _shadeOut, _slideOut;
    bool _opened = false;
    bool _showing = false;
    double _shownAt = 0;
};
