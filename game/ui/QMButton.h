// The base of every tappable control. A button is a small layer that draws
// itself and changes its look when pressed; it never listens to touches. The
// scene that owns it hit-tests a touch (isTouchInside), calls select() when
// the touch begins on it, and at the end runs the button's action and calls
// unselect(). Every element of a button is centred on its origin, so a
// button is placed by its centre.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "game/progress/QMColor.h"

namespace engine {
class NineSliceSprite;
}
class QMFocusRing;

class QMButton : public engine::Layer {
  public:
    // A hook for subclasses that act on their own; nothing in the base.
    virtual void tap() {}
    // Plays the click; subclasses then show their pressed look.
    virtual void select();
    virtual void unselect() {}

    bool isSelected() const { return _selected; }
    virtual void enable() { _enabled = true; }
    virtual void disable() { _enabled = false; }
    bool isEnabled() const { return _enabled; }
    bool canTap() const { return _enabled; }

    // The touch area: the face's box, in the button's own coordinates. A
    // hidden button (or one inside a hidden parent) is never touched.
    bool isTouchInside(engine::Vec2 worldPoint) const;
    // The face node the touch area is taken from.
    engine::Node* getTouchArea() const { return _touchArea; }

    // The keyboard focus's ring round the button, built the first time it
    // shows. It says where Enter would press; it is not the pressed look.
    void setFocused(bool focused);
    bool isFocused() const;
    // Makes the focus ring now, hidden, so the first focus only shows it (a layer's main
    // button, focused the moment its pop-up opens).
    void prepareFocusRing();

    // How every button element (and every pop-up panel) takes a colour: the
    // palette's paint, named here for the widgets' own code.
    static void paint(engine::Node* node, engine::Color4B color);
    static void paint(engine::Node* node, QMColor color);

  protected:
    QMButton() = default;

    // The face picture "qm_btn_bg_1.png" (first shape) or "qm_btn_bg_2.png",
    // stretched to size with the frame's default insets.
    static engine::NineSliceSprite* createFace(bool firstShape, engine::Size size, QMColor color);
    static std::string faceFrameName(bool firstShape);

    // The face (z 10) with its black outline (z 9) and the hidden pressed
    // highlight (z 20), both 3 points wider than the face on each side. The
    // face becomes the touch area and its size the button's content size.
    struct OutlinedFace {
        engine::NineSliceSprite* background;
        engine::NineSliceSprite* border;
        engine::NineSliceSprite* highlight;
    };
    OutlinedFace addOutlinedFace(engine::Size size, bool firstShape);

    // The focus ring of this kind of button: round the face and its outline.
    virtual QMFocusRing* createFocusRing() const;
    // The transparent edge the face picture keeps round its shape.
    static float faceMargin(bool firstShape) { return firstShape ? 4.0f : 2.0f; }

    bool _enabled = true;
    bool _selected = false;
    engine::Node* _touchArea = nullptr;
    // What the focus ring goes round: the touch area grown by the outline
    // (3 points each side) and shrunk by the picture's transparent edge.
    bool _outlined = false;
    float _faceMargin = 4;
    QMFocusRing* _focusRing = nullptr;
};
