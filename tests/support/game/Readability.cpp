/*
 * Measures how far text and box edges stand out in a rendered frame, by turning pixel colours into
 * luminances and comparing them. measureTexts lists the visible nodes in drawing order, sets aside
 * labels that cannot be judged, turns the box of each remaining one into pixel bounds and hands it
 * to measureBox, which finds the letters and the ring round them. edgeContrast makes the same kind
 * of comparison along short lines across a box's sides. World y grows upward while frame rows
 * count from the top, so conversions subtract from the frame height. The scale comes from the
 * shared Stage at the time of the call, so the stage must still match the frame.
 */
#include "support/game/Readability.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"

namespace testing_support {

namespace {

// Undoes the sRGB curve, since luminance weights hold only for linear light. Dark values take the
// straight part: 10 / 255 = 0.039 gives about 0.003, while 11 already goes through the power.
double channel(uint8_t v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Color3B c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Taking the larger and the smaller makes the argument order irrelevant, and the 0.05 keeps the
// division defined for black: 0.2 against 0 gives 0.25 / 0.05 = 5.
double ratioOf(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The nodes in the order they are drawn: children below zero, the node, the rest.
void drawOrder(engine::Node* node, std::vector<engine::Node*>& out) {
    // Returning here drops the whole subtree, so a visible child of a hidden node is not listed
    // either.
    if (!node->isVisible()) return;
    std::vector<engine::Node*> children = node->getChildren();
    // Sorts a local copy, leaving the node's own list alone. The sort must be stable so that
    // siblings of equal z order keep their list order: z orders 1, -1, 0, 0 come out as -1, the
    // node itself, both zeros, then 1.
    std::stable_sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
        return a->getZOrder() < b->getZOrder();
    });
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) drawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) drawOrder(children[i], out);
}

// The walk starts at the node itself, so a node counts as its own ancestor.
bool isAncestor(const engine::Node* maybe, const engine::Node* of) {
    for (const engine::Node* n = of; n; n = n->getParent())
        if (n == maybe) return true;
    return false;
}

}  // namespace

double contrastRatio(engine::Color3B a, engine::Color3B b) {
    return ratioOf(luminance(a), luminance(b));
}

engine::Rect worldRect(const engine::Node* node) {
    const engine::AffineTransform t = node->getWorldTransform();
    const engine::Size s = node->getContentSize();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0},
                           engine::Vec2{0, s.height}, engine::Vec2{s.width, s.height}}) {
        // Each corner is transformed and the extremes kept, because a rotation moves the corners
        // past each other. A 10 x 4 node turned a quarter counter-clockwise about its origin
        // covers x from -4 to 0 and y from 0 to 10.
        float x = t.a * p.x + t.c * p.y + t.tx, y = t.b * p.x + t.d * p.y + t.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool shownOnScreen(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Looks only from root downward: a hidden ancestor of root, fading and covering layers are not
// considered here.
std::vector<engine::Label*> shownLabels(engine::Node* root) {
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    std::vector<engine::Label*> out;
    for (engine::Node* n : order)
        if (auto* l = dynamic_cast<engine::Label*>(n)) out.push_back(l);
    return out;
}

TextContrast measureBox(const engine::Image& frame, int x0, int y0, int x1, int y1,
                        engine::Color3B fill, int ring) {
    TextContrast result;
    const int W = int(frame.width()), H = int(frame.height());
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(W - 1, x1);
    y1 = std::min(H - 1, y1);
    // Both ends of the box are inclusive. After clamping, a box off the frame or just one pixel
    // wide or high comes back unmeasured, with a ratio of 0.
    if (x1 <= x0 || y1 <= y0) return result;
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    std::vector<uint8_t> letter(size_t(bw) * bh, 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = frame.pixel(uint32_t(x), uint32_t(y));
            // Each channel may differ by up to 24, so a fill of 200 accepts 176 to 224.
            if (std::abs(p[0] - fill.r) <= 24 && std::abs(p[1] - fill.g) <= 24 &&
                std::abs(p[2] - fill.b) <= 24) {
                letter[size_t(y - y0) * bw + (x - x0)] = 1;
                ++result.letterPixels;
            }
        }
    if (result.letterPixels < 4) return result;
    std::vector<double> around;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            if (letter[size_t(y) * bw + x]) continue;
            bool near = false;
            // A pixel belongs to the ring when a letter pixel lies within `ring` columns and rows
            // of it. Only letters inside the box are known, and only pixels inside it are
            // collected, so the caller has to widen the box by the ring's reach.
            for (int dy = -ring; dy <= ring && !near; ++dy)
                for (int dx = -ring; dx <= ring && !near; ++dx) {
                    int yy = y + dy, xx = x + dx;
                    near = yy >= 0 && yy < bh && xx >= 0 && xx < bw && letter[size_t(yy) * bw + xx];
                }
            if (!near) continue;
            const uint8_t* p = frame.pixel(uint32_t(x + x0), uint32_t(y + y0));
            around.push_back(luminance({p[0], p[1], p[2]}));
        }
    result.measured = true;
    if (around.empty()) {
        result.ratio = 1;  // the text's colour everywhere: it cannot be read
        return result;
    }
    // Every text has a fringe of pixels half its colour; what it is read against is the
    // rest. So the ring's quartile on the far side from the letters counts: the darker
    // quarter round light text, the lighter quarter round dark text.
    std::sort(around.begin(), around.end());
    const double text = luminance(fill);
    const double median = around[around.size() / 2];
    // The median tells which side the letters are on. With eight sorted ring values, light text is
    // compared with index 2 and dark text with index 6.
    const size_t q = text >= median ? around.size() / 4 : (around.size() * 3) / 4;
    const double ringLight = around[std::min(q, around.size() - 1)];
    result.ratio = ratioOf(text, ringLight);
    // The rows where the letters show: a pixel nearer the text's light than the ring's.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = frame.pixel(uint32_t(x), uint32_t(y));
            const double l = luminance({p[0], p[1], p[2]});
            // With text at 1.0 and the ring at 0.2, a pixel above 0.6 marks its row, and the break
            // counts that row once. If both are equal no pixel is strictly nearer, so letterRows
            // stays 0.
            if (std::abs(l - text) < std::abs(l - ringLight)) {
                ++result.letterRows;
                break;
            }
        }
    return result;
}

// The top row comes from maxY, and the right and bottom ends lose one because they are inclusive.
// At scale 2 in a frame 100 rows high, x 5..15 and y 10..20 become columns 10..29 and rows 60..79.
// The result is not clamped to the frame.
std::array<int, 4> pixelBox(const engine::Rect& world, const engine::Image& frame) {
    const float k = engine::Stage::shared().pointsToPixels();
    const int H = int(frame.height());
    return {int(std::lround(world.minX() * k)), int(std::lround(H - world.maxY() * k)),
            int(std::lround(world.maxX() * k)) - 1, int(std::lround(H - world.minY() * k)) - 1};
}

double edgeContrast(const engine::Image& frame, int x0, int y0, int x1, int y1, int depth) {
    const int W = int(frame.width()), H = int(frame.height());
    depth = std::max(1, depth);
    auto light = [&](int x, int y) {
        const uint8_t* p = frame.pixel(uint32_t(x), uint32_t(y));
        return luminance({p[0], p[1], p[2]});
    };
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H; };
    // One line across the edge: from the page three pixels outside, `depth` pixels in.
    std::vector<double> lines;
    auto scan = [&](int x, int y, int dx, int dy) {
        const int px = x - 3 * dx, py = y - 3 * dy;
        // A side lying within three pixels of the frame's border has no page pixel to compare
        // with, so its lines are left out instead of counting as poor contrast.
        if (!inside(px, py)) return;
        const double page = light(px, py);
        double best = 1;
        for (int d = 0; d < depth; ++d) {
            const int qx = x + d * dx, qy = y + d * dy;
            if (inside(qx, qy)) best = std::max(best, ratioOf(page, light(qx, qy)));
        }
        lines.push_back(best);
    };
    // Cuts a quarter off each end: a side from 10 to 50 is scanned from 20 to 40.
    const int qx0 = x0 + (x1 - x0) / 4, qx1 = x1 - (x1 - x0) / 4;
    const int qy0 = y0 + (y1 - y0) / 4, qy1 = y1 - (y1 - y0) / 4;
    for (int x = qx0; x <= qx1; ++x) {
        scan(x, y0, 0, 1);
        scan(x, y1, 0, -1);
    }
    for (int y = qy0; y <= qy1; ++y) {
        scan(x0, y, 1, 0);
        scan(x1, y, -1, 0);
    }
    if (lines.empty()) return 0;
    // Only the middle element has to be in place, so a full sort is not needed. With an even count
    // this is the upper of the two middle values.
    std::nth_element(lines.begin(), lines.begin() + long(lines.size() / 2), lines.end());
    return lines[lines.size() / 2];
}

std::vector<TextContrast> measureTexts(engine::Node* root, const engine::Image& frame) {
    std::vector<TextContrast> out;
    if (frame.empty()) return out;
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    const engine::Stage& stage = engine::Stage::shared();
    const float k = stage.pointsToPixels();
    const int H = int(frame.height());
    // Scale 1 gives a ring of 2 pixels, scale 2.5 gives 3 and scale 3 gives 4.
    const int ring = std::max(2, int(std::floor(k)) + 1);

    for (size_t index = 0; index < order.size(); ++index) {
        auto* label = dynamic_cast<engine::Label*>(order[index]);
        // Labels with nothing to draw leave no entry at all, while those skipped below are still
        // reported with their reason.
        if (!label || label->getString().empty() || label->getGlyphCount() == 0) continue;
        TextContrast result;
        result.text = label->getString();
        const engine::Rect box = worldRect(label);
        auto skip = [&](const char* why) {
            result.why = why;
            out.push_back(result);
        };
        // A translucent label is blended with what lies behind it, so its pixels could not be
        // matched against its own colour.
        if (label->getDisplayedOpacity() < 255) {
            skip("fading");
            continue;
        }
        if (box.size.width < 1 || box.size.height < 1) {
            skip("no size");
            continue;
        }
        // A shade or panel drawn later over the text hides it: not a text on screen.
        bool covered = false;
        for (size_t later = index + 1; later < order.size() && !covered; ++later) {
            auto* layer = dynamic_cast<engine::ColorLayer*>(order[later]);
            if (!layer || isAncestor(layer, label) || layer->getDisplayedOpacity() < 100) continue;
            // Bounding rectangles are compared, so even a partial overlap marks the text as
            // covered.
            covered = worldRect(layer).intersectsRect(box);
        }
        if (covered) {
            skip("covered");
            continue;
        }
        // Widened by the ring plus one pixel for rounding, so measureBox can see the surroundings
        // of the outermost letters. The far ends may pass the frame, as measureBox clamps them.
        const int x0 = std::max(0, int(std::floor(box.minX() * k)) - ring - 1);
        const int x1 = int(std::ceil(box.maxX() * k)) + ring + 1;
        const int y0 = std::max(0, int(std::floor(H - box.maxY() * k)) - ring - 1);
        const int y1 = int(std::ceil(H - box.minY() * k)) + ring + 1;
        TextContrast measured = measureBox(frame, x0, y0, x1, y1, label->getDisplayedColor(), ring);
        measured.text = result.text;
        if (!measured.measured) {
            skip("no letters of its colour");
            continue;
        }
        result = measured;
        out.push_back(result);
    }
    return out;
}

}  // namespace testing_support
