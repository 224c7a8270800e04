// Reads, from a rendered frame, how well each text on screen stands out from
// the pixels right around its letters, and where texts and pictures lie on
// screen, for the tests of readability and crowding.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace testing_support {

// A colour's contrast against another as (lighter + 0.05) / (darker + 0.05) of their
// relative luminances (sRGB), from 1 (the same) to 21 (black on white).
double contrastRatio(engine::Color3B a, engine::Color3B b);

struct TextContrast {
    std::string text;
    double ratio = 0;   // 0 when not measured
    int letterPixels = 0;
    int letterRows = 0;  // rows with a pixel nearer its light than the ring's: how tall it shows
    bool measured = false;
    std::string why;    // why it was not measured
};

// Every label the frame shows (visible up to the root, fully opaque, not under a
// shade or panel drawn after it): its colour against the pixels within a few
// pixels round its letters. The letters are the pixels of the label's own
// colour inside its box; the ring reaches one design point and a pixel beyond
// them (two pixels at least), so a rim drawn round the letters is what it meets,
// and without one the background. Of the ring, the quartile on the far side
// from the letters' own lightness counts, so the anti-aliased fringe every
// text has does not.
std::vector<TextContrast> measureTexts(engine::Node* root, const engine::Image& frame);
// The same for the pixels of one box (x0..x1, y0..y1, rows top first) and a known text colour.
TextContrast measureBox(const engine::Image& frame, int x0, int y0, int x1, int y1,
                        engine::Color3B fill, int ring);

// How a box's edge stands out from the page round it: along lines across each side's middle
// half (clear of rounded corners), the pixel up to `depth` pixels inside the box that differs
// most from the page three pixels outside it; the median of those lines' contrasts. A rim
// counts wherever the art draws it inside the box; 0 when the box is off the frame.
double edgeContrast(const engine::Image& frame, int x0, int y0, int x1, int y1, int depth);
// A world rectangle as the frame's pixel box (rows top first): x0, y0, x1, y1.
std::array<int, 4> pixelBox(const engine::Rect& world, const engine::Image& frame);

// The world rectangle of a node's content (all four corners, any transform).
engine::Rect worldRect(const engine::Node* node);
// Whether a node and all its ancestors are visible.
bool shownOnScreen(const engine::Node* node);
// Every label under root that is shown, in drawing order.
std::vector<engine::Label*> shownLabels(engine::Node* root);

}  // namespace testing_support
