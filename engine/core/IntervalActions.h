// The timed actions that change one property of a node: move, scale, rotate,
// fade, tint, and wait. "To" actions read the start value when they start;
// "By" actions add to it. Rotation goes straight from start to end (no
// shortest-way wrapping): rotate-to 60 from -10 turns +70 degrees.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"

namespace engine {

// Changes nothing on the target; only its duration counts, for instance as a pause between other
// actions.
class Wait : public Tween {
public:
    static Wait* create(double duration) { return new Wait(duration); }
    void update(float) override {}

private:
    explicit Wait(double d) : Tween(d) {}
};

// Serves both the absolute and the relative move: start() turns either into a start point and a
// delta, so update() need not tell them apart.
class MoveTo : public Tween {
public:
    static MoveTo* create(double duration, Vec2 to) { return new MoveTo(duration, to, false); }
    void start(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(double d, Vec2 v, bool relative) : Tween(d), _value(v), _relative(relative) {}
    // _value is the destination, or the offset when _relative is set. The other two are filled in
    // by start().
    Vec2 _value, _start, _delta;
    bool _relative;
};

// The offset counts from wherever the node is when the action starts, so running it twice by (10,
// 0) moves the node 20 in all.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(double duration, Vec2 by) { return new MoveBy(duration, by); }

private:
    MoveBy(double d, Vec2 by) : MoveTo(d, by, true) {}
};

// The two axes are scaled independently; the single-number form gives both the same end.
class ScaleTo : public Tween {
public:
    static ScaleTo* create(double duration, float s) { return new ScaleTo(duration, s, s, false); }
    static ScaleTo* create(double duration, float sx, float sy) {
        return new ScaleTo(duration, sx, sy, false);
    }
    void start(Node* target) override;
    void update(float t) override;
    // A kept scale given a new length and end before it starts again.
    void retarget(double duration, float sx, float sy) {
        // Only the duration and the ends change here. start() works out the actual targets from
        // them, so new ends have no effect on a run already under way.
        setDuration(duration);
        _endX = sx;
        _endY = sy;
    }

protected:
    ScaleTo(double d, float sx, float sy, bool relative)
        : Tween(d), _endX(sx), _endY(sy), _relative(relative) {}
    // _endX and _endY are as given, scales or factors; _toX and _toY are the final scales that
    // start() derives from them.
    float _endX, _endY, _startX = 1, _startY = 1, _toX = 1, _toY = 1;
    bool _relative;
};

// Multiplies the scale: by 2 from 0.5 ends at 1.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float s) { return new ScaleBy(duration, s, s); }
    static ScaleBy* create(double duration, float sx, float sy) { return new ScaleBy(duration, sx, sy); }

private:
    ScaleBy(double d, float sx, float sy) : ScaleTo(d, sx, sy, true) {}
};

// Works in degrees and does not reduce them to one turn, so a value of 720 from 0 makes two full
// turns.
class RotateTo : public Tween {
public:
    static RotateTo* create(double duration, float degrees) {
        return new RotateTo(duration, degrees, false);
    }
    void start(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(double d, float deg, bool relative) : Tween(d), _value(deg), _relative(relative) {}
    // _value is the final angle, or the angle to add when _relative is set.
    float _value, _start = 0, _delta = 0;
    bool _relative;
};

// Adds to the angle found at the start; a negative value turns the other way.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(double duration, float degrees) { return new RotateBy(duration, degrees); }

private:
    RotateBy(double d, float deg) : RotateTo(d, deg, true) {}
};

class FadeTo : public Tween {
public:
    static FadeTo* create(double duration, uint8_t opacity) { return new FadeTo(duration, opacity); }
    void start(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(double d, uint8_t to) : Tween(d), _to(to) {}
    // The 255 only stands until start() reads the node's real opacity.
    uint8_t _to, _from = 255;
};

// Fades from the node's current opacity, not from 0, so a node already at 255 shows no change; set
// it to 0 beforehand for a full fade.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration) { return new FadeIn(duration); }

private:
    explicit FadeIn(double d) : FadeTo(d, 255) {}
};

// Ends at opacity 0 but leaves the node's visible flag and its place in the tree alone.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration) { return new FadeOut(duration); }

private:
    explicit FadeOut(double d) : FadeTo(d, 0) {}
};

// Blends the three channels separately, from the colour read at the start to _to.
class TintTo : public Tween {
public:
    static TintTo* create(double duration, Color3B to) { return new TintTo(duration, to); }
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b) {
        return new TintTo(duration, {r, g, b});
    }
    void start(Node* target) override;
    void update(float t) override;

private:
    TintTo(double d, Color3B to) : Tween(d), _to(to) {}
    Color3B _to, _from;
};

// Adds signed amounts to each channel, clamped to 0..255.
class TintBy : public Tween {
public:
    static TintBy* create(double duration, int dr, int dg, int db) {
        return new TintBy(duration, dr, dg, db);
    }
    void start(Node* target) override;
    void update(float t) override;

private:
    TintBy(double d, int dr, int dg, int db) : Tween(d), _dr(dr), _dg(dg), _db(db) {}
    // Plain ints, as the amounts may be negative; clamping applies to the resulting channel, not
    // to these.
    int _dr, _dg, _db;
    Color3B _from;
};

}  // namespace engine
