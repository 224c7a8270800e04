/*
 * Puts a centred label on the shared outlined face and repaints the parts as the button is
 * pressed, enabled, disabled or recoloured. The init method fills the part pointers that the other
 * methods use without checks, so it has to succeed first.
 */
#include "game/ui/QMButtonText.h"

#include "game/progress/QMColorManager.h"

#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"

QMButtonText* QMButtonText::createWithText(const std::string& text, engine::Size size,
                                           bool firstShape) {
    return engine::makeFloating(
        new QMButtonText, [&](QMButtonText* b) { return b->initWithText(text, size, firstShape); });
}

bool QMButtonText::initWithText(const std::string& text, engine::Size size, bool firstShape) {
    if (!engine::Layer::init()) return false;
    // The base class builds face, border and highlight in one go; the pointers are copied out so
    // that the methods below can repaint or show each part.
    OutlinedFace face = addOutlinedFace(size, firstShape);
    background = face.background;
    border = face.border;
    highlight = face.highlight;

    label =
        engine::Label::fromFont("raleway_bold.fnt", text, engine::TextHAlignment::Center);
    label->setPosition(0, 0);
    paint(label, QMCOLOR_BUTTON_TEXT);
    addChild(label, 15);
    return true;
}

void QMButtonText::select() {
    QMButton::select();
    _selected = true;
    highlight->setVisible(true);
}

void QMButtonText::unselect() {
    _selected = false;
    highlight->setVisible(false);
}

void QMButtonText::enable() {
    QMButton::enable();
    paint(background, QMCOLOR_BUTTON_FACE);
    // Takes off the rim that disable() adds, which would otherwise stay on the enabled button.
    label->clearOutline();
}

void QMButtonText::disable() {
    QMButton::disable();
    paint(background, QMCOLOR_BUTTON_FACE_DISABLED);
    // The label keeps its dark colour, which the dark grey face all but swallows: a light
    // rim lifts it off the face.
    QMColorManager::rim(label, QMCOLOR_BUTTON_FACE_OFF);
}

// The face colour set here lasts only until the next enable() or disable(), as both paint the face
// from the palette again.
void QMButtonText::changeColors(engine::Color4B face, engine::Color4B borderColor,
                                engine::Color4B labelColor, engine::Color4B highlightColor) {
    paint(background, face);
    paint(border, borderColor);
    paint(label, labelColor);
    paint(highlight, highlightColor);
}
