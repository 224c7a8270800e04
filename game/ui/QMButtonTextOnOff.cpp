/*
 * Keeps two texts and a flag, and makes label and face follow that flag through setOn. Pressing
 * only shows or hides the highlight; the flag changes only when setOn is called, so the code that
 * handles the tap has to call it.
 */
#include "game/ui/QMButtonTextOnOff.h"

#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"

QMButtonTextOnOff* QMButtonTextOnOff::createWithText(const std::string& onText,
                                                     const std::string& offText, engine::Size size,
                                                     bool initiallyOn, bool firstShape) {
    return engine::makeFloating(new QMButtonTextOnOff, [&](QMButtonTextOnOff* b) {
        return b->initWithText(onText, offText, size, initiallyOn, firstShape);
    });
}

bool QMButtonTextOnOff::initWithText(const std::string& onText, const std::string& offText,
                                     engine::Size size, bool initiallyOn, bool firstShape) {
    if (!engine::Layer::init()) return false;
    _onText = onText;
    _offText = offText;
    OutlinedFace face = addOutlinedFace(size, firstShape);
    background = face.background;
    border = face.border;
    highlight = face.highlight;

    // The on text is just a start value: setOn below puts in the right one.
    label = engine::Label::fromFont("raleway_bold.fnt", _onText,
                                            engine::TextHAlignment::Center);
    label->setPosition(0, 0);
    paint(label, QMCOLOR_BUTTON_TEXT);
    addChild(label, 15);

    // Comes last because setOn writes to both label and background, which must exist by then.
    setOn(initiallyOn);
    return true;
}

// Sets text and face together, so they cannot disagree with the flag. Setting the same value again
// just repaints the same look.
void QMButtonTextOnOff::setOn(bool value) {
    _on = value;
    label->setString(_on ? _onText : _offText);
    paint(background, _on ? QMCOLOR_BUTTON_FACE : QMCOLOR_BUTTON_FACE_OFF);
}

void QMButtonTextOnOff::select() {
    QMButton::select();
    _selected = true;
    highlight->setVisible(true);
}

void QMButtonTextOnOff::unselect() {
    _selected = false;
    highlight->setVisible(false);
}
