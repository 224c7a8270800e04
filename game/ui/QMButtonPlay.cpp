/*
 * Builds a button from the shared outlined face plus an icon, and shows the pressed state by
 * toggling the highlight, which initWithParams has to create before select or unselect may run.
 */
#include "game/ui/QMButtonPlay.h"

#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"

QMButtonPlay* QMButtonPlay::createWithParams(engine::Size size, bool firstShape) {
    return engine::makeFloating(
        new QMButtonPlay, [&](QMButtonPlay* b) { return b->initWithParams(size, firstShape); });
}

bool QMButtonPlay::initWithParams(engine::Size size, bool firstShape) {
    if (!engine::Layer::init()) return false;
    OutlinedFace face = addOutlinedFace(size, firstShape);
    background = face.background;
    border = face.border;
    highlight = face.highlight;

    icon = engine::Sprite::fromFrame("qm_btn_play.png");
    icon->setPosition(0, 0);
    paint(icon, QMCOLOR_BUTTON_TEXT);
    // Between the face at 10 and the highlight at 20, so the highlight is drawn over the icon
    // while pressed.
    addChild(icon, 15);
    return true;
}

void QMButtonPlay::select() {
    QMButton::select();
    _selected = true;
    highlight->setVisible(true);
}

void QMButtonPlay::unselect() {
    _selected = false;
    highlight->setVisible(false);
}
