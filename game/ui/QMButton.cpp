/*
 * Supplies what the buttons share: the click sound, the hit test, the stacked face pictures and
 * the focus ring. A subclass calls addOutlinedFace while it is being set up; that records the
 * touch area, the outline flag and the face margin, which isTouchInside and createFocusRing read
 * later. Until a touch area is set, the button takes no touch and gets no ring.
 */
#include "game/ui/QMButton.h"

#include "engine/render/NineSliceSprite.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/QMSoundManager.h"
#include "game/ui/QMFocusRing.h"

void QMButton::select() {
    QMSoundManager::getInstance()->playSoundFX(BUTTONCLICK);
}

// Does not look at _enabled, so a disabled button still reports a hit; canTap answers that
// separately.
bool QMButton::isTouchInside(engine::Vec2 worldPoint) const {
    if (!_touchArea) return false;
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return _touchArea->getBoundingBox().containsPoint(toLocal(worldPoint));
}

void QMButton::setFocused(bool focused) {
    // Only gaining focus builds the ring; losing it before then does nothing.
    if (focused) prepareFocusRing();
    if (_focusRing) _focusRing->setVisible(focused);
}

void QMButton::prepareFocusRing() {
    if (_focusRing) return;
    _focusRing = createFocusRing();
    // Null while there is no touch area; nothing is kept then, so a later call tries again.
    if (!_focusRing) return;
    _focusRing->setVisible(false);
    // Under the outline (9) and the face (10) of every kind of button.
    addChild(_focusRing, 1);
}

bool QMButton::isFocused() const { return _focusRing && _focusRing->isVisible(); }

QMFocusRing* QMButton::createFocusRing() const {
    if (!_touchArea) return nullptr;
    const engine::Size face = _touchArea->getContentSize();
    // An outlined face 100 wide gives a ring for 100 + 6 - 8 = 98 with the first shape (margin 4)
    // and 100 + 6 - 4 = 102 with the second (margin 2).
    const float grow = (_outlined ? 6.0f : 0.0f) - 2 * _faceMargin;
    return QMFocusRing::createAround({face.width + grow, face.height + grow},
                                     _touchArea->getPosition());
}

void QMButton::paint(engine::Node* node, engine::Color4B color) {
    QMColorManager::paint(node, color);
}

void QMButton::paint(engine::Node* node, QMColor color) { QMColorManager::paint(node, color); }

std::string QMButton::faceFrameName(bool firstShape) {
    return firstShape ? "qm_btn_bg_1.png" : "qm_btn_bg_2.png";
}

engine::NineSliceSprite* QMButton::createFace(bool firstShape, engine::Size size, QMColor color) {
    engine::NineSliceSprite* face =
        engine::NineSliceSprite::fromFrame(faceFrameName(firstShape));
    face->setPosition(0, 0);
    face->setContentSize(size);
    paint(face, color);
    return face;
}

QMButton::OutlinedFace QMButton::addOutlinedFace(engine::Size size, bool firstShape) {
    engine::Size outlined{size.width + 6, size.height + 6};
    OutlinedFace f{};
    f.background = createFace(firstShape, size, QMCOLOR_BUTTON_FACE);
    addChild(f.background, 10);
    f.border = createFace(firstShape, outlined, QMCOLOR_BUTTON_OUTLINE);
    addChild(f.border, 9);
    f.highlight = createFace(firstShape, outlined, QMCOLOR_BUTTON_HIGHLIGHT);
    addChild(f.highlight, 20);
    f.highlight->setVisible(false);
    _touchArea = f.background;
    _outlined = true;
    _faceMargin = faceMargin(firstShape);
    setContentSize(f.background->getContentSize());
    return f;
}
