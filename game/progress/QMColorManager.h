// Turns a palette colour into 8-bit channels. A value the palette does not
// know (a gap between groups, a mistyped number) is opaque black.
#pragma once

#include "engine/core/Math.h"
#include "game/progress/QMColor.h"

namespace engine {
class Label;
class Node;
}

class QMColorManager {
public:
    static engine::Color4B getColor4B(QMColor color);
    static engine::Color3B getColor3B(QMColor color);

    // A palette colour goes on a node as its RGB plus its alpha as opacity.
    // A null node is left alone.
    static void paint(engine::Node* node, QMColor color);
    static void paint(engine::Node* node, engine::Color4B color);

    // Gold and light text next to the light background reads poorly on its
    // own: it gets a rim of another palette colour round every letter (drawn
    // with the text, in its batch). A null label is left alone.
    static constexpr float kRimWidth = 1.0f;  // design points
    static void rim(engine::Label* label, QMColor rimColor = QMCOLOR_TEXT,
                    float width = kRimWidth);
};
