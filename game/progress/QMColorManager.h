// Turns a palette colour into 8-bit channels. A value the palette does not
// know (a gap between groups, a mistyped number) is opaque black.
#pragma once

#include "engine/core/Math.h"
#include "game/progress/QMColor.h"

namespace engine {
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
};
