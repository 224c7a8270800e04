/*
 * Fills a scene with action-driven sprites, panels, labels and a clipped strip, then schedules a
 * tick that keeps part of it changing. build() stores pointers to the labels and the first panel,
 * and tick() derives their text and size from _score and _time. The sprites' sequences and the
 * "hud" callback capture this object, so it must stay alive while the scene runs. The background
 * comes first because adding it also loads the atlas whose frames are fetched by name.
 */
#include "UiBenchScene.h"

#include <cstdio>

#include "SpriteBenchScene.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Easing.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/render/BuiltinFont.h"
#include "engine/render/ClipNode.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"

namespace bench {

void UiBenchScene::build(engine::Scene* scene, const Options& options) {
    using namespace engine;
    SpriteBenchScene::addBackground(scene);
    BuiltinFont::install();

    const float w = SpriteBenchScene::kWidth, h = SpriteBenchScene::kHeight;
    char name[16];
    for (int i = 0; i < options.sprites; ++i) {
        std::snprintf(name, sizeof name, "disc%02d.png", i % 16);
        Sprite* s = Sprite::fromFrame(name);
        s->setPosition(float(20 + (i * 37) % 280), float(30 + (i * 53) % 360));
        s->setScale(0.5f + float(i % 4) * 0.25f);
        // Offsets run from -18 to 18 across and -16 to 16 up or down; sprite 8 gets -12 and 8.
        float dx = float(i % 7) * 6 - 18, dy = float(i % 5) * 8 - 16;
        auto* go = Together::create(sineInOut(MoveBy::create(0.5 + 0.05 * (i % 6), {dx, dy})),
                                 FadeTo::create(0.4, 120));
        // Undoes the move over the same duration and restores full opacity, so sprites do not
        // drift over many rounds. The 90-degree turn is not undone and adds up.
        auto* back = Together::create(sineInOut(MoveBy::create(0.5 + 0.05 * (i % 6), {-dx, -dy})),
                                   FadeTo::create(0.4, 255), RotateBy::create(0.6, 90));
        s->run(Forever::create(
            Sequence::create(go, back, Call::create([this] { ++_rounds; }))));
        scene->addChild(s, 1);
    }

    for (int i = 0; i < options.panels; ++i) {
        NineSliceSprite* panel = NineSliceSprite::fromFrame("disc05.png");
        panel->setContentSize({120, 40});
        panel->setPosition(80 + float(i % 2) * 160, 40 + float(i / 2) * 60);
        scene->addChild(panel, 2);
        if (i == 0) _growing = panel;
    }

    for (int i = 0; i < options.labels; ++i) {
        Label* label = Label::fromFont(BuiltinFont::kFontName, "SCORE 0");
        label->setPosition(w / 2, h - 20 - float(i) * 18);
        // Green falls by 10 per label, from 200 to 130 at the eighth; the value fits its byte up
        // to i = 20.
        label->setColor({255, uint8_t(200 - i * 10), 80});
        scene->addChild(label, 3);
        _labels.push_back(label);
    }

    // A scrolling strip seen through a panel-shaped window.
    NineSliceSprite* window = NineSliceSprite::fromFrame("disc07.png");
    window->setContentSize({200, 60});
    ClipNode* clip = ClipNode::create(window);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(w / 2, 260);
    for (int i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, "disc%02d.png", (i * 3) % 16);
        Sprite* s = Sprite::fromFrame(name);
        // Discs start 30 points apart from -150 to 120, then all shift 60 to the right and back.
        s->setPosition(float(i) * 30 - 150, 0);
        s->run(Forever::create(
            Sequence::create(MoveBy::create(1.0, {60, 0}), MoveBy::create(1.0, {-60, 0}))));
        clip->addChild(s);
    }
    scene->addChild(clip, 4);

    // More than tick()'s 48-byte buffer can hold, so assigning the text there does not grow the
    // string.
    _text.reserve(64);
    scene->schedule([this](float dt) { tick(dt); }, "hud");
    // A callback with a larger capture (a string), as game code writes them: running it every
    // frame must not copy it.
    std::string blinking = "blink";
    clip->schedule(
        [clip, blinking](float) {
            // The string is never empty, so the strip's visibility flips on every call; the test
            // is there to make the callback use its capture.
            if (!blinking.empty()) clip->setVisible(!clip->isVisible());
        },
        blinking);
}

void UiBenchScene::tick(float dt) {
    _time += dt;
    _score += 7;
    char buffer[48];
    for (size_t i = 0; i < _labels.size(); ++i) {
        // Even labels show the score, odd ones the time: 75.5 seconds print as "01:15.50". Minutes
        // wrap at 100 to keep two digits.
        if (i % 2 == 0)
            std::snprintf(buffer, sizeof buffer, "SCORE %ld", _score + long(i));
        else
            std::snprintf(buffer, sizeof buffer, "%02d:%05.2f", int(_time / 60) % 100,
                          _time - 60 * int(_time / 60));
        _text.assign(buffer);
        _labels[i]->setString(_text);
    }
    // Goes up by 7 a tick and starts over every 20 ticks. The first tick gives 100007 % 140 = 47,
    // a panel of 127 by 51.75.
    float grow = float(_score % 140);
    _growing->setContentSize({80 + grow, 40 + grow / 4});
}

}  // namespace bench
