/*
 * Looks palette colours up in one constant table and applies them to nodes and labels. Everything
 * that takes a QMColor goes through getColor4B, so a change to a table row reaches plain lookups,
 * painted nodes and label rims alike. No state is kept: a node painted earlier holds the channels
 * it was given then.
 */
#include "game/progress/QMColorManager.h"

#include "engine/render/Label.h"

#include "engine/core/Node.h"

namespace {

// One palette row: the number of a QMColor and its red, green, blue and alpha, each from 0 to 255.
struct PaletteEntry {
    int value;
    engine::Color4B rgba;
};

// Rows are found by value, not by position, so they can be reordered or grouped freely. A colour
// added to the enum needs a row here too, or it comes out as opaque black.
constexpr PaletteEntry kPalette[] = {
    {QMCOLOR_INTRO_BACKGROUND, {207, 0, 16, 255}},
    {QMCOLOR_BACKGROUND, {244, 244, 244, 255}},
    {QMCOLOR_PAGE_DOT_ON, {55, 55, 55, 255}},
    {QMCOLOR_PAGE_DOT_OFF, {55, 55, 55, 100}},
    {QMCOLOR_BUTTON_FACE, {250, 210, 50, 255}},
    {QMCOLOR_BUTTON_FACE_DISABLED, {100, 100, 100, 255}},
    {QMCOLOR_BUTTON_OUTLINE, {0, 0, 0, 255}},
    {QMCOLOR_BUTTON_HIGHLIGHT, {255, 255, 255, 55}},
    {QMCOLOR_BUTTON_TEXT, {55, 55, 55, 255}},
    {QMCOLOR_BUTTON_FACE_OFF, {200, 200, 200, 255}},
    {QMCOLOR_SELECTED_TEXT, {255, 255, 255, 255}},
    {QMCOLOR_SELECTED_FACE, {0, 0, 0, 255}},
    {QMCOLOR_UNSELECTED_TEXT, {0, 0, 0, 255}},
    {QMCOLOR_UNSELECTED_FACE, {255, 255, 255, 255}},
    {QMCOLOR_PRESSED_TEXT, {0, 0, 0, 255}},
    {QMCOLOR_PRESSED_FACE, {250, 210, 50, 255}},
    {QMCOLOR_COINS, {249, 214, 38, 255}},
    {QMCOLOR_TEXT, {55, 55, 55, 255}},
    {QMCOLOR_TEXT_LIGHT, {255, 255, 255, 255}},
    {QMCOLOR_PRIZE_BOX_FRONT, {250, 210, 50, 255}},
    {QMCOLOR_PRIZE_BOX_BACK, {55, 55, 55, 255}},
    {QMCOLOR_SHADE, {0, 0, 0, 235}},
    {QMCOLOR_TAP_NOW, {48, 154, 14, 235}},
    {QMCOLOR_COUNTER, {250, 210, 50, 255}},
    {QMCOLOR_LIFE_HIGH, {0, 255, 0, 255}},
    {QMCOLOR_LIFE_MEDIUM, {255, 255, 0, 255}},
    {QMCOLOR_LIFE_LOW, {255, 0, 0, 255}},

    {QMCOLOR_SOCK_1, {255, 255, 255, 255}},
    {QMCOLOR_SOCK_2, {173, 37, 53, 255}},
    {QMCOLOR_SOCK_3, {51, 51, 51, 255}},
    {QMCOLOR_SKIN_1, {255, 212, 176, 255}},
    {QMCOLOR_SKIN_2, {89, 58, 35, 255}},
    {QMCOLOR_SKIN_3, {252, 232, 232, 255}},
    {QMCOLOR_SKIN_4, {196, 85, 63, 255}},

    {QMCOLOR_BOOT_1_1, {76, 48, 14, 255}},
    {QMCOLOR_BOOT_1_2, {209, 169, 57, 255}},
    {QMCOLOR_BOOT_1_3, {48, 51, 45, 255}},
    {QMCOLOR_BOOT_2_1, {63, 63, 63, 255}},
    {QMCOLOR_BOOT_2_2, {183, 28, 54, 255}},
    {QMCOLOR_BOOT_2_3, {17, 79, 153, 255}},
    {QMCOLOR_BOOT_3_1, {81, 108, 117, 255}},
    {QMCOLOR_BOOT_3_2, {81, 104, 54, 255}},
    {QMCOLOR_BOOT_3_3, {198, 185, 143, 255}},
    {QMCOLOR_BOOT_4_1, {144, 39, 95, 255}},
    {QMCOLOR_BOOT_4_2, {132, 80, 45, 255}},
    {QMCOLOR_BOOT_4_3, {229, 190, 26, 255}},
    {QMCOLOR_BOOT_5_1, {69, 152, 25, 255}},
    {QMCOLOR_BOOT_5_2, {221, 123, 25, 255}},
    {QMCOLOR_BOOT_5_3, {17, 160, 193, 255}},

    {QMCOLOR_PANTS_1_1, {211, 31, 17, 255}},
    {QMCOLOR_PANTS_1_2, {4, 155, 15, 255}},
    {QMCOLOR_PANTS_1_3, {57, 119, 228, 255}},
    {QMCOLOR_PANTS_2_1, {168, 212, 229, 255}},
    {QMCOLOR_PANTS_2_2, {14, 61, 96, 255}},
    {QMCOLOR_PANTS_2_3, {24, 40, 71, 255}},
    {QMCOLOR_PANTS_3_1, {43, 43, 43, 255}},
    {QMCOLOR_PANTS_3_2, {219, 219, 219, 255}},
    {QMCOLOR_PANTS_3_3, {114, 114, 114, 255}},
    {QMCOLOR_PANTS_4_1, {197, 180, 125, 255}},
    {QMCOLOR_PANTS_4_2, {86, 76, 48, 255}},
    {QMCOLOR_PANTS_4_3, {114, 135, 81, 255}},
    {QMCOLOR_PANTS_5_1, {204, 74, 168, 255}},
    {QMCOLOR_PANTS_5_2, {164, 188, 21, 255}},
    {QMCOLOR_PANTS_5_3, {244, 105, 11, 255}},
};

}  // namespace

engine::Color4B QMColorManager::getColor4B(QMColor color) {
    // A linear search in which the first match wins, so a second row for the same value would have
    // no effect.
    for (const auto& e : kPalette)
        if (e.value == color) return e.rgba;
    return {0, 0, 0, 255};
}

// Drops the alpha: QMCOLOR_SHADE, stored as {0, 0, 0, 235}, comes back as plain black, so a caller
// that needs the translucency has to take the 4B form or use paint.
engine::Color3B QMColorManager::getColor3B(QMColor color) { return getColor4B(color).rgb(); }

void QMColorManager::paint(engine::Node* node, QMColor color) { paint(node, getColor4B(color)); }

void QMColorManager::paint(engine::Node* node, engine::Color4B color) {
    if (!node) return;
    node->setColor(color.rgb());
    // Replaces whatever opacity the node had. Painting with QMCOLOR_PAGE_DOT_OFF sets 100, and
    // painting the same node with QMCOLOR_PAGE_DOT_ON brings it back to 255.
    node->setOpacity(color.a);
}

void QMColorManager::rim(engine::Label* label, QMColor rimColor, float width) {
    if (!label) return;
    // The outline receives the colour with its alpha, unlike setColor in paint, which takes RGB
    // and leaves alpha to the opacity.
    label->setOutline(getColor4B(rimColor), width);
}
