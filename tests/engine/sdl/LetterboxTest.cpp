// The letterbox rule: where a 640 x 852 picture goes in windows of other
// shapes, and which design point a window pixel is (or none, in a bar).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "engine/sdl/Letterbox.h"

using engine::Letterbox;
using engine::Size;
using engine::Vec2;

namespace {

constexpr Size kPicture{640, 852};
constexpr Size kVisible{320, 426};

struct PixelCase {
    Vec2 pixel;                  // drawable pixels, origin top left
    std::optional<Vec2> design;  // nothing: in a bar
};

struct FitCase {
    const char* name;
    Size drawable;
    Letterbox::Viewport viewport;
    int glY;
    std::vector<PixelCase> pixels;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, PlacesThePictureAndMapsPixels) {
    const FitCase& c = GetParam();
    Letterbox box = Letterbox::fit(kPicture, c.drawable);
    EXPECT_EQ(box.viewport(), c.viewport);
    EXPECT_EQ(box.glViewportY(), c.glY);
    for (const PixelCase& p : c.pixels) {
        std::optional<Vec2> got = box.toDesign(p.pixel, kVisible);
        ASSERT_EQ(got.has_value(), p.design.has_value())
            << "pixel " << p.pixel.x << "," << p.pixel.y;
        if (!got) continue;
        EXPECT_NEAR(got->x, p.design->x, 0.01) << "pixel " << p.pixel.x << "," << p.pixel.y;
        EXPECT_NEAR(got->y, p.design->y, 0.01) << "pixel " << p.pixel.x << "," << p.pixel.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(
        // The launch size: the picture fills the window, top left is (0, H).
        FitCase{"Launch",
                {640, 852},
                {0, 0, 640, 852},
                0,
                {{{0, 0}, Vec2{0, 426}},
                 {{320, 426}, Vec2{160, 213}},
                 {{639, 851}, Vec2{319.5f, 0.5f}},
                 {{640, 10}, std::nullopt}}},
        // Twice as wide: bars of 320 pixels left and right.
        FitCase{"Wider",
                {1280, 852},
                {320, 0, 640, 852},
                0,
                {{{319, 400}, std::nullopt},
                 {{320, 0}, Vec2{0, 426}},
                 {{640, 426}, Vec2{160, 213}},
                 {{960, 400}, std::nullopt},
                 {{1279, 851}, std::nullopt}}},
        // Twice as tall: bars above and below; GL counts from the bottom.
        FitCase{"Taller",
                {640, 1704},
                {0, 426, 640, 852},
                426,
                {{{320, 425}, std::nullopt},
                 {{320, 426}, Vec2{160, 426}},
                 {{320, 852}, Vec2{160, 213}},
                 {{320, 1278}, std::nullopt}}},
        // Bigger, same shape (HiDPI or maximised): scaled, no bars.
        FitCase{"Doubled",
                {1280, 1704},
                {0, 0, 1280, 1704},
                0,
                {{{640, 852}, Vec2{160, 213}}, {{2, 2}, Vec2{0.5f, 425.5f}}}},
        // A landscape screen in full screen: 811 x 1080 in the middle.
        FitCase{"FullHdScreen",
                {1920, 1080},
                {554, 0, 811, 1080},
                0,
                {{{553, 540}, std::nullopt},
                 {{554, 0}, Vec2{0, 426}},
                 {{554 + 811, 540}, std::nullopt}}},
        // An odd pixel of bar goes to the right.
        FitCase{"OddPixel", {641, 852}, {0, 0, 640, 852}, 0, {{{640, 100}, std::nullopt}}},
        // Smaller than the picture: scaled down.
        FitCase{"Shrunk",
                {320, 852},
                {0, 213, 320, 426},
                213,
                {{{160, 426}, Vec2{160, 213}}, {{160, 100}, std::nullopt}}},
        // A minimised window has no area: every pixel is outside.
        FitCase{"NoArea", {0, 0}, {0, 0, 0, 0}, 0, {{{0, 0}, std::nullopt}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, APixelInABarClampsToTheNearestEdge) {
    Letterbox box = Letterbox::fit(kPicture, {1280, 852});
    struct Case {
        Vec2 pixel, design;
    } cases[] = {
        {{0, 426}, {0, 213}},       // left bar: the left edge
        {{1279, 426}, {320, 213}},  // right bar: the right edge
        {{640, -40}, {160, 426}},   // above the window: the top edge
        {{100, 900}, {0, 0}},       // below and left: the corner
        {{640, 426}, {160, 213}},   // inside: as toDesign
    };
    for (const Case& c : cases) {
        Vec2 got = box.toDesignClamped(c.pixel, kVisible);
        EXPECT_NEAR(got.x, c.design.x, 0.01) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(got.y, c.design.y, 0.01) << c.pixel.x << "," << c.pixel.y;
    }
}

}  // namespace
