/*
 * Paints small pictures pixel by pixel from shape functions, turns them into textures and builds
 * one scene of looping actions and touch and key handlers from them. setUpStage() has to run
 * first, since it sets the art scale and registers the fonts that init() relies on. init() stores
 * that scale, then lays the sections out from the top down, with the touch area at fixed heights
 * from the bottom. After that the actions drive themselves, while the touch and key handlers share
 * the star and the status label that addTouchArea() creates.
 */
#include "desktop/EngineDemo.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/assets/BitmapFont.h"
#include "engine/assets/Fonts.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Easing.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Stage.h"
#include "engine/render/BuiltinFont.h"
#include "engine/render/ClipNode.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/Textures.h"

using namespace engine;

namespace desktop {

namespace {

constexpr Color4B kBackground{34, 40, 54, 255};
constexpr Color3B kCaption{190, 198, 214};
constexpr Color3B kAccent{255, 196, 64};
constexpr Color4B kInk{28, 30, 40, 255};
// setUpStage() registers the title font under this key and init() looks it up by the same key.
constexpr const char* kTitleFont = "demo_title.fnt";

// Straight-alpha colour of a point of a picture, in its pixels (y down).
using Shader = std::function<Color4B(float x, float y)>;

// A picture `points` big at the stage's pixel density, each pixel the
// average of 4 x 4 samples so edges come out smooth.
Image paint(float widthPoints, float heightPoints, float scale, const Shader& shade) {
    // Sizes round to whole pixels and never fall below one: 36 points at scale 2 give 72 pixels,
    // and a tiny picture still gets a 1 x 1 image.
    int w = std::max(1, int(std::lround(widthPoints * scale)));
    int h = std::max(1, int(std::lround(heightPoints * scale)));
    Image img{uint32_t(w), uint32_t(h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Colours are summed weighted by alpha, so transparent samples don't darken an edge.
            // If 8 of 16 samples are opaque with red 232 and the rest are clear, r is 1856 and a
            // is 8: red comes out as 1856 / 8 = 232 and alpha as 8 / 16 * 255, rounded to 128.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Shaders work in points, whatever the density.
                    Color4B c = shade((x + (sx + 0.5f) / 4) / scale, (y + (sy + 0.5f) / 4) / scale);
                    float ca = c.a / 255.0f;
                    r += c.r * ca;
                    g += c.g * ca;
                    b += c.b * ca;
                    a += ca;
                }
            // A fully clear pixel is skipped, because dividing by a zero alpha sum would give no
            // valid colour.
            if (a <= 0) continue;
            img.setPixel(uint32_t(x), uint32_t(y), uint8_t(std::lround(r / a)),
                         uint8_t(std::lround(g / a)), uint8_t(std::lround(b / a)),
                         uint8_t(std::lround(a / 16 * 255)));
        }
    return img;
}

Texture* texture(Image image, const std::string& name) {
    return Texture::fromImage(std::move(image), "demo:" + name);
}

// A filled disc with a dark rim.
Image disc(float points, float scale, Color4B fill, float rim) {
    float c = points / 2;
    return paint(points, points, scale, [=](float x, float y) {
        // Distance from the centre decides the colour. With a rim of 0 the second test can't
        // succeed after the first, so the whole disc takes the fill; the clip stencil is made that
        // way.
        float d = std::hypot(x - c, y - c);
        if (d > c) return Color4B{0, 0, 0, 0};
        return d > c - rim ? kInk : fill;
    });
}

// Only the rim of a disc: a frame for the round clip.
Image ring(float points, float scale, float width) {
    float c = points / 2;
    return paint(points, points, scale, [=](float x, float y) {
        float d = std::hypot(x - c, y - c);
        return d <= c && d > c - width ? kInk : Color4B{0, 0, 0, 0};
    });
}

// Four coloured quarters in a dark frame: turns and flips show at a glance.
Image quarters(float points, float scale) {
    float half = points / 2, border = 2;
    return paint(points, points, scale, [=](float x, float y) -> Color4B {
        if (x < border || y < border || x > points - border || y > points - border) return kInk;
        // Here y grows downwards, so a large y is the bottom half of the picture.
        bool right = x >= half, bottom = y >= half;
        if (!right && !bottom) return {232, 76, 61, 255};
        if (right && !bottom) return {46, 204, 113, 255};
        if (!right) return {52, 152, 219, 255};
        return {241, 196, 15, 255};
    });
}

// A rounded white panel with a grey rim: tinting colours the white.
Image panel(float points, float scale, float radius, float rim) {
    return paint(points, points, scale, [=](float x, float y) {
        // Distance outside the rounded rectangle (negative inside).
        float qx = std::max(std::abs(x - points / 2) - (points / 2 - radius), 0.0f);
        float qy = std::max(std::abs(y - points / 2) - (points / 2 - radius), 0.0f);
        float d = std::hypot(qx, qy) - radius;
        if (d > 0) return Color4B{0, 0, 0, 0};
        return d > -rim ? Color4B{96, 96, 110, 255} : Color4B{255, 255, 255, 255};
    });
}

// A checkerboard with a dot in every light cell.
Image checker(float points, float scale, float cell) {
    return paint(points, points, scale, [=](float x, float y) -> Color4B {
        // Cell indices come from truncation, which rounds down as the sample points are never
        // negative. With 12-point cells, x = 30 falls in column 2, whose centre is at 30.
        int cx = int(x / cell), cy = int(y / cell);
        bool light = (cx + cy) % 2 == 0;
        float dx = x - (cx + 0.5f) * cell, dy = y - (cy + 0.5f) * cell;
        if (light && std::hypot(dx, dy) < cell * 0.22f) return {232, 76, 61, 255};
        return light ? Color4B{236, 240, 241, 255} : Color4B{22, 160, 133, 255};
    });
}

// A five-pointed star with a dark outline.
Image star(float points, float scale) {
    std::vector<Vec2> corners;
    float c = points / 2;
    // Corners alternate between the outer and inner radius, 36 degrees apart. The first angle is
    // -90 degrees, which points up as y grows downwards: for a 30-point star the first corner is
    // (15, 1).
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? c - 1 : c * 0.45f;
        float a = float(M_PI) * (-0.5f + i / 5.0f);
        corners.push_back({c + r * std::cos(a), c + r * std::sin(a)});
    }
    return paint(points, points, scale, [corners](float x, float y) -> Color4B {
        bool inside = false;
        float nearest = 1e9f;
        // Walks the edges with j one corner behind i, starting at the last corner so that the
        // outline closes. One pass finds both whether the point is inside and how far the nearest
        // edge is.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            Vec2 a = corners[i], b = corners[j];
            // Even-odd test: each edge crossed by a ray to the right flips the result. The first
            // condition also rules out level edges, so the division by b.y - a.y is never by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            Vec2 ab = b - a, ap = Vec2{x, y} - a;
            // Position of the closest point along the edge, clamped to 0..1 so that beyond an end
            // the distance is measured to the corner and not to the endless line.
            float t =
                std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
            nearest = std::min(nearest, (ap - ab * t).length());
        }
        if (!inside) return {0, 0, 0, 0};
        return nearest < 1.6f ? kInk : Color4B{kAccent, 255};
    });
}

Label* text(const std::string& s, Color3B colour) {
    Label* label = Label::fromFont(BuiltinFont::kFontName, s, TextHAlignment::Center);
    label->setColor(colour);
    return label;
}

Label* heading(const std::string& s, float y) {
    Label* label = text(s, kCaption);
    // The left-middle anchor makes x = 12 the left edge of the text, whatever its length.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(12, y);
    return label;
}

}  // namespace

void EngineDemo::setUpStage() {
    Stage& stage = Stage::shared();
    stage.setDesignSize(320, 426);
    // The art scale follows the frame width and must be set before the title font is built below,
    // which reads it back.
    stage.setArtScale(
        ScreenClass::forFrameWidth(stage.getFrameSize().width).artScale);
    stage.setFrameInterval(1.0 / 60);
    BuiltinFont::install();
    // The title's font: the builtin one drawn twice as big, not a label
    // scaled up (which would blur its pixels).
    int scale = int(std::lround(stage.getArtScale())) * 2;
    std::string page = std::string("demo_title@") + std::to_string(scale) + ".png";
    Textures& textures = Textures::shared();
    // A second call with the same scale reuses the registered page instead of drawing it again.
    if (!textures.find(page))
        textures.add(page, Texture::fromImage(BuiltinFont::pageImage(scale), page));
    Fonts::shared().addFont(
        kTitleFont, BitmapFont::parse(kTitleFont, BuiltinFont::fntText(scale, page)));
}

EngineDemo* EngineDemo::create() {
    return makeFloating(new EngineDemo, [](EngineDemo* d) { return d->init(); });
}

bool EngineDemo::init() {
    if (!Scene::init()) return false;
    // Must precede the add... calls, which paint their pictures at this density.
    _contentScale = Stage::shared().getArtScale();
    float h = getContentSize().height;
    addChild(ColorLayer::create(kBackground), -1);

    Label* title = Label::fromFont(kTitleFont, "ENGINE DEMO", TextHAlignment::Center);
    title->setPosition(160, h - 22);
    addChild(title);
    Label* subtitle = text("WHAT THE GAME IS BUILT ON", kAccent);
    subtitle->setPosition(160, h - 42);
    addChild(subtitle);

    addSprites(h - 66);
    addPanelAndClip(h - 140);
    addActions(h - 240);
    addTouchArea();
    return true;
}

void EngineDemo::cleanup() {
    // The key listener was registered with this scene as its owner and its callback holds a bare
    // pointer to the scene, so it must not outlive it.
    Stage::shared().removeKeyListenersOf(this);
    Scene::cleanup();
}

void EngineDemo::addSprites(float y) {
    addChild(heading("SPRITES: TURN, PULSE, FADE, FLIP", y));
    float row = y - 34;
    // Three of the four sprites share this texture; turning, fading and flipping act on each
    // sprite and leave the picture alone.
    Texture* tiles = texture(quarters(36, _contentScale), "quarters");

    Sprite* turning = Sprite::fromTexture(tiles);
    turning->setPosition(64, row);
    turning->run(Forever::create(RotateBy::create(4, 360)));
    addChild(turning);

    Sprite* pulsing =
        Sprite::fromTexture(texture(disc(36, _contentScale, {155, 89, 182, 255}, 2), "disc"));
    pulsing->setPosition(128, row);
    // The second step returns to full size, where the sprite began, so the loop repeats without a
    // jump.
    pulsing->run(Forever::create(Sequence::create(
        sineInOut(ScaleTo::create(0.6, 0.6f)), sineInOut(ScaleTo::create(0.6, 1.0f)))));
    addChild(pulsing);

    Sprite* fading = Sprite::fromTexture(tiles);
    fading->setPosition(192, row);
    fading->run(
        Forever::create(Sequence::create(FadeTo::create(0.8, 40), Wait::create(0.2),
                                               FadeIn::create(0.8), Wait::create(0.2))));
    addChild(fading);

    Sprite* flipping = Sprite::fromTexture(tiles);
    flipping->setPosition(256, row);
    // One round takes a second and flips each axis once, so the picture is back to its first state
    // after two rounds.
    flipping->run(Forever::create(Sequence::create(
        Wait::create(0.5),
        Call::create([flipping] { flipping->setFlippedX(!flipping->isFlippedX()); }),
        Wait::create(0.5),
        Call::create([flipping] { flipping->setFlippedY(!flipping->isFlippedY()); }))));
    addChild(flipping);
}

void EngineDemo::addPanelAndClip(float y) {
    addChild(heading("NINE-SLICE, LABELS, CLIPPING", y));
    float row = y - 50;

    // A 24-point panel stretched to any width; its corners keep their shape.
    SpriteFrame* panelFrame = SpriteFrame::create(texture(panel(24, _contentScale, 7, 2), "panel"));
    NineSliceSprite* box = NineSliceSprite::fromFrame(panelFrame);
    box->setContentSize({140, 64});
    box->setPosition(88, row);
    // Equals the colour the tint loop below ends on, so the first round looks like the later ones.
    box->setColor({255, 170, 70});
    box->run(Forever::create(
        Sequence::create(TintTo::create(1.2, 120, 200, 255), TintTo::create(1.2, 255, 170, 70))));
    // The width breathes between 110 and 150 points.
    box->schedule(
        [box, clock = 0.0](float dt) mutable {
            // The closure keeps its own running time between calls, which is why it is mutable.
            // The sine repeats about every 3.14 seconds; at clock 0.785 it is near 1 and the width
            // near 150.
            clock += dt;
            box->setContentSize({130 + 20 * float(std::sin(clock * 2.0)), 64});
        },
        "stretch");
    addChild(box);
    // The texts are added to the scene and not to the box, at a higher order so that they draw
    // over it.
    Label* boxText = text("TINTED PANEL", kInk.rgb());
    boxText->setPosition(88, row + 6);
    addChild(boxText, 1);
    Label* boxText2 = text("STRETCHED", kInk.rgb());
    boxText2->setPosition(88, row - 8);
    addChild(boxText2, 1);

    // A big checkerboard wandering behind a round window.
    Sprite* stencil = Sprite::fromTexture(
        texture(disc(72, _contentScale, {255, 255, 255, 255}, 0), "stencil"));
    ClipNode* clip = ClipNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(240, row);
    Sprite* board = Sprite::fromTexture(texture(checker(144, _contentScale, 12), "checker"));
    // The four relative moves add up to zero; otherwise the board would drift a little further
    // each round. A shift of 36 is also the limit: the board reaches 72 from its centre and the
    // window 36, so at full shift the board's edge just meets the window's.
    board->run(Forever::create(Sequence::create(
        sineInOut(MoveBy::create(1.0, {36, 0})), sineInOut(MoveBy::create(1.0, {0, 36})),
        sineInOut(MoveBy::create(1.0, {-36, 0})),
        sineInOut(MoveBy::create(1.0, {0, -36})))));
    clip->addChild(board);
    addChild(clip);
    // The ring's inner radius is 38 - 3 = 35 and the stencil's is 36, so the ring covers the edge
    // of the clip by one point.
    Sprite* frame = Sprite::fromTexture(texture(ring(76, _contentScale, 3), "ring"));
    frame->setPosition(240, row);
    addChild(frame, 1);
}

void EngineDemo::addActions(float y) {
    addChild(heading("ACTIONS: EASED SEQUENCES", y));
    float top = y - 18, floor = y - 62;
    Sprite* ball =
        Sprite::fromTexture(texture(disc(20, _contentScale, {232, 76, 61, 255}, 2), "ball"));
    ball->setPosition(48, top);
    // The moves go to absolute points, so every 1.8-second round starts exactly at the top again.
    ball->run(Forever::create(
        Sequence::create(bounceOut(MoveTo::create(1.0, {48, floor})), Wait::create(0.3),
                         sineOut(MoveTo::create(0.5, {48, top})))));
    addChild(ball);

    Texture* dot = texture(disc(14, _contentScale, {52, 152, 219, 255}, 1.5f), "dot");
    // The number of dots is tied to the waits: dot 3 waits 0.3 s, moves for 0.8 s and waits 0.3 s,
    // 1.4 s in total. An eighth dot would need a final wait of 0.6 - 0.7 s, below zero.
    for (int i = 0; i < 7; ++i) {
        Sprite* s = Sprite::fromTexture(dot);
        s->setPosition(110 + i * 26.0f, floor + 4);
        // Every dot's round lasts 1.4 s; only the phase differs.
        s->run(Forever::create(Sequence::create(
            Wait::create(i * 0.1), sineInOut(MoveBy::create(0.4, {0, 26})),
            sineInOut(MoveBy::create(0.4, {0, -26})), Wait::create(0.6 - i * 0.1))));
        addChild(s);
    }
}

void EngineDemo::addTouchArea() {
    addChild(heading("TOUCH: DRAG TO MOVE THE STAR", 96));
    _star = Sprite::fromTexture(texture(star(30, _contentScale), "star"));
    _star->setPosition(160, 56);
    addChild(_star, 2);
    _status = text("CLICK, DRAG, OR PRESS SPACE / ENTER / ESC", kCaption);
    _status->setPosition(160, 14);
    addChild(_status);

    // The star and the status label exist by now, as the handlers use both without a null check. A
    // cancelled touch is treated like an ended one.
    TouchListener listener;
    listener.began = [this](const Touch& t) { return onTouchBegan(t); };
    listener.moved = [this](const Touch& t) { onTouchMoved(t); };
    listener.ended = [this](const Touch& t) { onTouchEnded(t); };
    listener.cancelled = [this](const Touch& t) { onTouchEnded(t); };
    Stage::shared().touchDispatcher().addListener(this, std::move(listener));
    Stage::shared().addKeyListener(this, [this](const std::string& key) { return onKey(key); });
}

const std::string& EngineDemo::getStatus() const {
    // The label's text is the only record of the status; this needs init() to have run.
    return _status->getString();
}

void EngineDemo::showStatus(const std::string& s) {
    _status->setString(s);
}

namespace {
std::string pointText(const char* what, Vec2 p) {
    char buf[64];
    // Coordinates are rounded to whole points, so (12.6, 40.2) reads "13, 40"; snprintf cuts a
    // text too long for the buffer and still terminates it.
    std::snprintf(buf, sizeof buf, "%s %.0f, %.0f", what, p.x, p.y);
    return buf;
}
}  // namespace

bool EngineDemo::onTouchBegan(const Touch& touch) {
    // Stops a glide or pulse left from the previous touch. A pulse cut short could leave the star
    // at some size between 1 and 1.3, hence the scale reset.
    _star->stopAllActions();
    _star->setScale(1);
    _star->run(sineOut(MoveTo::create(0.15, touch.getLocation())));
    showStatus(pointText("TOUCH BEGAN AT", touch.getLocation()));
    return true;
}

void EngineDemo::onTouchMoved(const Touch& touch) {
    // An unfinished glide from onTouchBegan() would keep pulling the star to the place where the
    // touch began, so it is stopped before the star is placed.
    _star->stopAllActions();
    _star->setPosition(touch.getLocation());
    showStatus(pointText("TOUCH MOVED TO", touch.getLocation()));
}

void EngineDemo::onTouchEnded(const Touch& touch) {
    // Actions are not stopped here: after a quick tap the glide still carries the star to the
    // touch point while it pulses for 0.2 s.
    _star->run(Sequence::create(ScaleTo::create(0.08, 1.3f), ScaleTo::create(0.12, 1.0f)));
    showStatus(pointText("TOUCH ENDED AT", touch.getLocation()));
}

bool EngineDemo::onKey(const std::string& key) {
    std::string upper;
    // The cast keeps bytes above 127 from reaching toupper as negative values, for which its
    // behaviour is undefined.
    for (char c : key) upper += char(std::toupper(static_cast<unsigned char>(c)));
    showStatus("KEY " + upper);
    return true;
}

}  // namespace desktop
