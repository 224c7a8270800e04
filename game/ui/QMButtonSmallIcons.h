// The round icon buttons (home, close, share, video, pause and the rest):
// an icon picture on a face picture inside a border picture. An icon button
// can bounce its icon to draw the player's eye (the attention animation).
#pragma once

#include <memory>

#include "game/ui/QMButton.h"

namespace engine {
class Sprite;
}

// In this order; the value picks the icon picture (iconFrameName).
enum QMBUTTON_SMALL_ICONS_TYPE : int {
    ICON_ACHIEVEMENTS,
    ICON_LEADERBOARDS,
    ICON_SETTINGS,
    ICON_RATE,
    ICON_SHOP,
    ICON_CLOSE,
    ICON_HOME,
    ICON_TUTORIAL,
    ICON_INFO,
    ICON_FACEBOOK,
    ICON_ARROW_LEFT,
    ICON_ARROW_RIGHT,
    ICON_SHARE,
    ICON_VIDEO,
    ICON_GIFT,
    ICON_PAUSE,
};

class QMButtonSmallIcons : public QMButton {
  public:
    static constexpr int kTypeCount = ICON_PAUSE + 1;

    static QMButtonSmallIcons* createWithButtonType(QMBUTTON_SMALL_ICONS_TYPE type);

    void tap() override {}
    void select() override;
    void unselect() override;
    virtual bool initWithButtonType(QMBUTTON_SMALL_ICONS_TYPE type);

    // A double bounce of the icon every 1.3 s until animStop(); starting
    // again restarts the bounce from its beginning.
    void animStart();
    // Stops at once and snaps the icon back to its normal size.
    void animStop();
    bool isAnimating() const { return _animating; }
    // Makes the bounce ahead of a first animStart that should build nothing
    // (the end of a match); animStart makes it itself otherwise.
    void makeBounce();
    // Kept for callers that badge a button; shows nothing.
    void showNotification(int count) { (void)count; }

    QMBUTTON_SMALL_ICONS_TYPE getType() const { return _type; }

    // The icon picture of a type ("" for a value outside the list); both
    // arrows use "qm_btn_arrow.png", the left one drawn mirrored.
    static const char* iconFrameName(QMBUTTON_SMALL_ICONS_TYPE type);
    // The face and border pictures' number: the shape setting at build
    // time, 0 when the setting is -1.
    static int shapeNumber();

    engine::Sprite* background = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Sprite* border = nullptr;
    engine::Sprite* highlight = nullptr;

  protected:
    // Round or square like the face: copies of the face picture scaled up.
    QMFocusRing* createFocusRing() const override;

  private:
    QMButtonSmallIcons() = default;

    QMBUTTON_SMALL_ICONS_TYPE _type = ICON_ACHIEVEMENTS;
    bool _animating = false;
    // The attention bounce, made at the first animStart and run again after.
    std::shared_ptr<engine::Action> _bounce;
};
