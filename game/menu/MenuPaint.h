// How the home screen applies palette colours to its nodes: a colour is the
// node's RGB colour, and with paint() its alpha also becomes the opacity.
#pragma once

#include "engine/core/Node.h"
#include "game/app/QMColorManager.h"

namespace menu_paint {

// Colour and opacity of the palette entry.
inline void paint(engine::Node* node, QMColor color) {
    engine::Color4B c = QMColorManager::getColor4B(color);
    node->setColor(c.rgb());
    node->setOpacity(c.a);
}

// Colour only; the opacity stays as it is.
inline void tint(engine::Node* node, QMColor color) {
    node->setColor(QMColorManager::getColor3B(color));
}

}  // namespace menu_paint
