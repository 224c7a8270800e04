// Small helpers shared by the node types that draw quads: moving a quad from
// node space to world space, and vertex colours with premultiplied alpha.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Renderer.h"

namespace engine {

class QuadMath {
public:
    static void transform(const Quad& local, const AffineTransform& t, Quad& out) {
        out = local;
        apply(t, out.bl);
        apply(t, out.br);
        apply(t, out.tl);
        apply(t, out.tr);
    }
    // For axis-aligned local rectangles: two corners are enough.
    static void transformRect(const Quad& local, const AffineTransform& t, Quad& out) {
        out = local;
        placeRect(t, local.bl.x, local.bl.y, local.tr.x, local.tr.y, out);
    }
    // Only the corners' positions of `out`: the local rectangle (x0, y0)-(x1, y1) through t.
    static void placeRect(const AffineTransform& t, float x0, float y0, float x1, float y1,
                          Quad& out) {
        float w = x1 - x0, h = y1 - y0;
        float bx = t.a * x0 + t.c * y0 + t.tx, by = t.b * x0 + t.d * y0 + t.ty;
        float ex = t.a * w, ey = t.b * w, fx = t.c * h, fy = t.d * h;
        out.bl.x = bx;
        out.bl.y = by;
        out.br.x = bx + ex;
        out.br.y = by + ey;
        out.tl.x = bx + fx;
        out.tl.y = by + fy;
        out.tr.x = bx + ex + fx;
        out.tr.y = by + ey + fy;
    }
    static void setColor(Quad& q, Color3B c, uint8_t opacity) {
        auto pm = [opacity](uint8_t v) { return uint8_t((v * opacity + 127) / 255); };
        uint8_t r = pm(c.r), g = pm(c.g), b = pm(c.b);
        for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            v->r = r;
            v->g = g;
            v->b = b;
            v->a = opacity;
        }
    }
    // The rectangle that holds all corners of the quads; a negative width for none.
    static Rect bounds(const Quad* quads, size_t count) {
        if (count == 0) return {0, 0, -1, -1};
        float x0 = quads[0].bl.x, x1 = x0, y0 = quads[0].bl.y, y1 = y0;
        for (size_t i = 0; i < count; ++i)
            for (const QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
                x0 = v->x < x0 ? v->x : x0;
                x1 = v->x > x1 ? v->x : x1;
                y0 = v->y < y0 ? v->y : y0;
                y1 = v->y > y1 ? v->y : y1;
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static void setRect(Quad& q, float x0, float y0, float x1, float y1) {
        q.bl.x = q.tl.x = x0;
        q.br.x = q.tr.x = x1;
        q.bl.y = q.br.y = y0;
        q.tl.y = q.tr.y = y1;
    }

private:
    static void apply(const AffineTransform& t, QuadVertex& v) {
        float x = v.x, y = v.y;
        v.x = t.a * x + t.c * y + t.tx;
        v.y = t.b * x + t.d * y + t.ty;
    }
};

}  // namespace engine
