// The palette: every named colour, and black for anything else.
#include <gtest/gtest.h>

#include "game/progress/QMColorManager.h"

using engine::Color3B;
using engine::Color4B;

TEST(Palette, NamedColoursHaveTheirChannels) {
    struct Case {
        QMColor color;
        Color4B rgba;
    } cases[] = {
        {QMCOLOR_INTRO_BACKGROUND, {207, 0, 16, 255}}, {QMCOLOR_BACKGROUND, {244, 244, 244, 255}},
        {QMCOLOR_PAGE_DOT_OFF, {55, 55, 55, 100}},     {QMCOLOR_BUTTON_HIGHLIGHT, {255, 255, 255, 55}},
        {QMCOLOR_SHADE, {0, 0, 0, 235}},               {QMCOLOR_TAP_NOW, {48, 154, 14, 235}},
        {QMCOLOR_COINS, {249, 214, 38, 255}},          {QMCOLOR_LIFE_LOW, {255, 0, 0, 255}},
        {QMCOLOR_SOCK_2, {173, 37, 53, 255}},          {QMCOLOR_SKIN_4, {196, 85, 63, 255}},
        {QMCOLOR_BOOT_1_1, {76, 48, 14, 255}},         {QMCOLOR_BOOT_2_3, {17, 79, 153, 255}},
        {QMCOLOR_BOOT_5_3, {17, 160, 193, 255}},       {QMCOLOR_PANTS_1_1, {211, 31, 17, 255}},
        {QMCOLOR_PANTS_3_2, {219, 219, 219, 255}},     {QMCOLOR_PANTS_5_3, {244, 105, 11, 255}},
        {QMCOLOR_COUNTER, {250, 210, 50, 255}},
        // Entries of their own that happen to be opaque black.
        {QMCOLOR_BUTTON_OUTLINE, {0, 0, 0, 255}},      {QMCOLOR_SELECTED_FACE, {0, 0, 0, 255}},
        {QMCOLOR_UNSELECTED_TEXT, {0, 0, 0, 255}},     {QMCOLOR_PRESSED_TEXT, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QMColorManager::getColor4B(c.color), c.rgba) << c.color;
        // The three-channel form must equal the same entry without its alpha, also for translucent
        // entries such as QMCOLOR_SHADE with alpha 235.
        EXPECT_EQ(QMColorManager::getColor3B(c.color), c.rgba.rgb()) << c.color;
    }
}

TEST(Palette, GroupFormulasNameTheRightValues) {
    // Groups and shades count from 1, ten values to a group. Boot group 2, shade 3 is 1000 + 30 +
    // 2 = 1032; pants group 3, shade 2 is 1200 + 20 + 1 = 1221. The two formulas offset the group
    // differently, so boots start at 1020 and pants at 1200.
    auto boot = [](int g, int s) { return 1000 + 10 * (g + 1) + (s - 1); };
    auto pants = [](int g, int s) { return 1200 + 10 * (g - 1) + (s - 1); };
    EXPECT_EQ(boot(2, 3), QMCOLOR_BOOT_2_3);
    EXPECT_EQ(boot(5, 1), QMCOLOR_BOOT_5_1);
    EXPECT_EQ(pants(3, 2), QMCOLOR_PANTS_3_2);
    EXPECT_EQ(pants(1, 1), QMCOLOR_PANTS_1_1);
}

TEST(Palette, UnknownValuesAreOpaqueBlack) {
    // Several values sit right beside real entries: by the formulas above, 1019 is just below the
    // first boot colour, while 1023, 1063 and 1243 would be a fourth shade of boot groups 1 and 5
    // and pants group 5. A lookup that only checked the overall range would miss these gaps.
    for (int v : {2, 999, 1013, 1019, 1023, 1063, 1104, 1243, 1301, 1353, -1, 123456}) {
        EXPECT_EQ(QMColorManager::getColor4B(static_cast<QMColor>(v)), Color4B(0, 0, 0, 255)) << v;
    }
    // A known colour still gives its own channels after the unknown lookups.
    EXPECT_EQ(QMColorManager::getColor3B(QMCOLOR_TAP_NOW), Color3B(48, 154, 14));
}
