/*
 * Builds an icon button from four stacked pictures and runs its press look and its attention
 * bounce. The factory hands a new object to initWithButtonType, which has to succeed before the
 * other instance methods are used, since they reach for the pictures it adds. One shape number
 * goes into the names of the face, border and focus ring pictures, so the three match.
 */
#include "game/ui/QMButtonSmallIcons.h"

#include <string>

#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/progress/Params.h"
#include "game/ui/QMFocusRing.h"

namespace {
// Indexed by the enum value, so the order here must follow the enum. The length is fixed by
// kTypeCount: an entry forgotten at the end would compile as a null pointer, which
// initWithButtonType reads through.
constexpr const char* kIconFrames[QMButtonSmallIcons::kTypeCount] = {
    "qm_btn_ach.png",   "qm_btn_lb.png",    "qm_btn_settings.png", "qm_btn_rate.png",
    "qm_btn_shop.png",  "qm_btn_close.png", "qm_btn_home.png",     "qm_btn_tutorial.png",
    "qm_btn_info.png",  "qm_btn_fb.png",    "qm_btn_arrow.png",    "qm_btn_arrow.png",
    "qm_btn_share.png", "qm_btn_video.png", "qm_btn_gift.png",     "qm_btn_pause.png",
};
}  // namespace

const char* QMButtonSmallIcons::iconFrameName(QMBUTTON_SMALL_ICONS_TYPE type) {
    int i = static_cast<int>(type);
    // The enum is a plain int underneath and can carry any number: 15 gives the pause picture,
    // while 16 and -1 give the empty name.
    return i >= 0 && i < kTypeCount ? kIconFrames[i] : "";
}

int QMButtonSmallIcons::shapeNumber() {
    int s = Quillmoor::Params::BUTTON_SMALL_ICONS_SHAPE;
    return s == -1 ? 0 : s;
}

QMButtonSmallIcons* QMButtonSmallIcons::createWithButtonType(QMBUTTON_SMALL_ICONS_TYPE type) {
    return engine::makeFloating(new QMButtonSmallIcons,
                                [&](QMButtonSmallIcons* b) { return b->initWithButtonType(type); });
}

bool QMButtonSmallIcons::initWithButtonType(QMBUTTON_SMALL_ICONS_TYPE type) {
    if (!engine::Layer::init()) return false;
    _type = type;
    const std::string s = std::to_string(shapeNumber());
    const std::string faceName = "qm_btn_bg_" + s + ".png";

    background = engine::Sprite::fromFrame(faceName);
    background->setPosition(0, 0);
    paint(background, QMCOLOR_BUTTON_FACE);
    addChild(background, 10);

    const char* iconName = iconFrameName(type);
    // An unknown type still gets a sprite without a picture, so painting and the bounce can use
    // icon without a null check.
    if (!*iconName)
        engine::log("QMButtonSmallIcons: type %d is not an icon button type; no icon shown",
                    static_cast<int>(type));
    icon =
        *iconName ? engine::Sprite::fromFrame(iconName) : engine::Sprite::create();
    icon->setPosition(0, 0);
    paint(icon, QMCOLOR_BUTTON_TEXT);
    if (type == ICON_ARROW_LEFT) icon->setFlippedX(true);
    addChild(icon, 15);

    border = engine::Sprite::fromFrame("qm_btn_br_" + s + ".png");
    border->setPosition(0, 0);
    paint(border, QMCOLOR_BUTTON_OUTLINE);
    addChild(border, 16);

    // The face picture once more, above face (10), icon (15) and border (16), so the highlight
    // lies over all of them while pressed.
    highlight = engine::Sprite::fromFrame(faceName);
    highlight->setPosition(0, 0);
    paint(highlight, QMCOLOR_BUTTON_HIGHLIGHT);
    addChild(highlight, 20);
    highlight->setVisible(false);

    // Touches go by the face, but the content size is the border's; createFocusRing takes its
    // width from the latter.
    _touchArea = background;
    setContentSize(border->getContentSize());
    return true;
}

QMFocusRing* QMButtonSmallIcons::createFocusRing() const {
    // The 48-point pictures: the face's shape spans 40 points, the border
    // ring (3.5 wide on the face's edge) 43.5.
    const float w = getContentSize().width;
    // A width of 48 passes 40 and 43.5; a width of 96 passes 80 and 87.
    return QMFocusRing::createScaled("qm_btn_bg_" + std::to_string(shapeNumber()) + ".png",
                                     w * 40 / 48, w * 43.5f / 48, {0, 0});
}

void QMButtonSmallIcons::select() {
    QMButton::select();
    _selected = true;
    highlight->setVisible(true);
}

void QMButtonSmallIcons::unselect() {
    _selected = false;
    highlight->setVisible(false);
}

void QMButtonSmallIcons::animStart() {
    using namespace engine;
    _animating = true;
    // Clears a bounce still running, so that two never scale the icon at once.
    icon->stopAllActions();
    if (!_bounce) makeBounce();
    icon->run(_bounce);
}

void QMButtonSmallIcons::makeBounce() {
    using namespace engine;
    // One round lasts 4 x 0.05 + 0.1 + 1.0 = 1.3 s. The member holds on to the action, so later
    // starts run the same one.
    _bounce.reset(Forever::create(Sequence::create(
        ScaleTo::create(0.05, 1.2f), ScaleTo::create(0.05, 1.0f), Wait::create(0.1),
        ScaleTo::create(0.05, 1.2f), ScaleTo::create(0.05, 1.0f), Wait::create(1.0))));
}

void QMButtonSmallIcons::animStop() {
    _animating = false;
    icon->stopAllActions();
    // A stop in mid-bounce leaves the icon anywhere between 1.0 and 1.2.
    icon->setScale(1.0f);
}
