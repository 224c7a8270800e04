// Turns a palette colour into 8-bit channels. A value the palette does not
// know (a gap between groups, a mistyped number) is opaque black.
#pragma once

#include "engine/core/Math.h"
#include "game/app/QMColor.h"

class QMColorManager {
public:
    static engine::Color4B getColor4B(QMColor color);
    static engine::Color3B getColor3B(QMColor color);
};
