// How the keyboard focus looks: a band of the buttons' yellow with a black
// outline as thick as their own, round the focused control in the buttons'
// rounded shape. It is drawn behind the control, so the control itself looks
// as always (its pressed look stays its own).
//
// Also the game's side of the engine's focus: install() makes this the
// focus's look, add() registers a button with a layer of it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"

class QMButton;

class QMFocusRing : public engine::Node {
  public:
    static constexpr float kBand = 4;     // points of yellow round the control
    static constexpr float kOutline = 3;  // then the black line
    static constexpr const char* kName = "qm.focus";

    // Round a box of `visible` points centred on `centre`: the rounded face
    // picture stretched. A button's face covers the middle; round anything
    // else, clearInside paints the middle in the background colour, so that
    // only the ring shows through the node's own picture.
    static QMFocusRing* createAround(engine::Size visible, engine::Vec2 centre,
                                     bool clearInside = false);
    // Round an icon button: its face picture scaled up, where the face's
    // shape spans `shape` points of the picture and the button shows
    // `visible` points across.
    static QMFocusRing* createScaled(const std::string& faceFrame, float shape, float visible,
                                     engine::Vec2 centre);

    // The look of the stage's focus: a button draws its own ring, any other
    // node gets one round its box.
    static void install();
    static void show(engine::Node* node, bool focused);
    // Registers a button with a focus layer; a press taps the middle of its
    // face, as a click there would.
    static void add(int layer, QMButton* button, bool main = false,
                    std::function<bool()> usable = {});

  private:
    QMFocusRing() = default;
};
