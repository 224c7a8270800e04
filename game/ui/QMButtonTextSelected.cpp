/*
 * Draws a choice button whose look depends on two separate flags: _chosen, which lasts, and
 * _selected, which holds only during a press. A press paints over the chosen look without touching
 * _chosen, and the release paints it back from there.
 */
#include "game/ui/QMButtonTextSelected.h"

#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"

QMButtonTextSelected* QMButtonTextSelected::createWithText(const std::string& text,
                                                           engine::Size size,
                                                           bool initiallySelected,
                                                           bool firstShape) {
    return engine::makeFloating(new QMButtonTextSelected, [&](QMButtonTextSelected* b) {
        return b->initWithText(text, size, initiallySelected, firstShape);
    });
}

bool QMButtonTextSelected::initWithText(const std::string& text, engine::Size size,
                                        bool initiallySelected, bool firstShape) {
    if (!engine::Layer::init()) return false;
    background = createFace(firstShape, size, QMCOLOR_UNSELECTED_FACE);
    addChild(background, 10);
    // The black rim of the game's buttons: a white face alone is lost on the light page.
    border = createFace(firstShape, {size.width + 2 * kRim, size.height + 2 * kRim},
                        QMCOLOR_BUTTON_OUTLINE);
    // One step below the face at 10, so only the rim shows: a 100 x 40 face lies on a 106 x 46
    // border.
    addChild(border, 9);

    label =
        engine::Label::fromFont("raleway_bold.fnt", text, engine::TextHAlignment::Center);
    label->setScale(0.6f);
    label->setPosition(0, 0);
    paint(label, QMCOLOR_UNSELECTED_TEXT);
    addChild(label, 15);

    // Needs background and label in place, since it repaints both.
    setSelected(initiallySelected);
    // Touch area and content size are both the face's; the rim lies outside them.
    _touchArea = background;
    _faceMargin = faceMargin(firstShape);
    setContentSize(background->getContentSize());
    return true;
}

// Paints at once, even during a press, when it replaces the pressed look.
void QMButtonTextSelected::setSelected(bool value) {
    _chosen = value;
    paint(background, _chosen ? QMCOLOR_SELECTED_FACE : QMCOLOR_UNSELECTED_FACE);
    paint(label, _chosen ? QMCOLOR_SELECTED_TEXT : QMCOLOR_UNSELECTED_TEXT);
}

void QMButtonTextSelected::select() {
    QMButton::select();
    _selected = true;
    paint(background, QMCOLOR_PRESSED_FACE);
    paint(label, QMCOLOR_PRESSED_TEXT);
}

void QMButtonTextSelected::unselect() {
    _selected = false;
    // Passes the stored choice back in, which changes nothing but the colours.
    setSelected(_chosen);
}
