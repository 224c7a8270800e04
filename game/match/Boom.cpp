/*
 * Shows a comic-style hit burst made of three sprites: the burst itself, its outline and a word on
 * top. init builds the sprites invisible and prepares one reusable pop-up action for each;
 * showRandom then picks new art, sets a common delay and restarts the three actions. Repeated hits
 * can therefore reuse the same object and actions.
 */
#include "game/match/Boom.h"

#include <string>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"

namespace {
// The art's names, made once: a hit picks among them without building strings.
const std::string& frameName(int kind, int n) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid. The table has 3 kinds of 9 names, and the indexes are not checked: kind must be 0 to
    // 2 and n 0 to 8. For example, frameName(1, 2) gives "boom_ol_2.png".
    static const auto names = [] {
        std::vector<std::vector<std::string>> all;
        for (const char* p : {"boom_bg_", "boom_ol_", "boom_txt_"}) {
            all.emplace_back();
            for (int i = 0; i < 9; ++i) all.back().push_back(p + std::to_string(i) + ".png");
        }
        return all;
    }();
    return names[kind][n];
}
const std::string& burstFrame(int n) { return frameName(0, n); }
const std::string& outlineFrame(int n) { return frameName(1, n); }
const std::string& wordFrame(int m) { return frameName(2, m); }

// The steps after the wait take 0.05 + 0.05 + 0.2 + 0.05 + 0.05 = 0.4 seconds. The caller passes
// the wait in and keeps its pointer, so the lead-in can be changed for each run without building a
// new sequence.
engine::TimedAction* popUp(engine::Wait* delay) {
    using namespace engine;
    return Sequence::create(delay, FadeIn::create(0.05), ScaleTo::create(0.05, 1.0f),
                            Wait::create(0.2), ScaleTo::create(0.05, 0.3f),
                            FadeOut::create(0.05));
}
}  // namespace

Boom* Boom::create() {
    return engine::makeFloating(new Boom, [](Boom* b) { return b->init(); });
}

bool Boom::init() {
    int n = engine::Random::integer(0, 2);
    // Must come first: the content size read next comes from this frame and is used to centre the
    // outline and the word.
    if (!initFromFrame(burstFrame(n))) return false;
    engine::Size size = getContentSize();
    outlineSprite = engine::Sprite::fromFrame(outlineFrame(n));
    outlineSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(outlineSprite, 5);
    textSprite = engine::Sprite::fromFrame(wordFrame(engine::Random::integer(0, 8)));
    textSprite->setPosition(outlineSprite->getPosition());
    addChild(textSprite, 10);
    // All three parts start invisible, so nothing is seen until showRandom runs their fade-in.
    setOpacity(0);
    outlineSprite->setOpacity(0);
    textSprite->setOpacity(0);
    setScale(0.3f);
    for (int i = 0; i < 3; ++i) {
        _delays[i] = engine::Wait::create(0);
        _popUps[i].reset(popUp(_delays[i]));
    }
    return true;
}

void Boom::showRandom(bool notMirrored) {
    // Burst and outline share one number because their pictures belong together; the word is drawn
    // separately.
    int n = engine::Random::integer(0, 2);
    setFrame(burstFrame(n));
    outlineSprite->setFrame(outlineFrame(n));
    textSprite->setFrame(wordFrame(engine::Random::integer(0, 8)));
    // The cast gives the list a single element type; with a Boom* beside Sprite* the loop would
    // not compile. When notMirrored is false, all three parts are flipped, the word included.
    for (engine::Sprite* s : {static_cast<engine::Sprite*>(this), outlineSprite, textSprite})
        s->setFlippedX(!notMirrored);
    // Drawn once for all three parts, so that they appear and vanish together.
    double delay = engine::Random::real(0.05f, 0.1f);
    engine::Sprite* parts[] = {this, outlineSprite, textSprite};
    for (int i = 0; i < 3; ++i) {
        // The same action objects are used for every hit, so a run still in progress is stopped
        // before its wait is changed and it is started again.
        parts[i]->stopAllActions();
        _delays[i]->setDuration(delay);
        parts[i]->run(_popUps[i]);
    }
}
