#include "game/match/Boom.h"

#include <string>

#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"

namespace {
std::string burstFrame(int n) { return "boom_bg_" + std::to_string(n) + ".png"; }
std::string outlineFrame(int n) { return "boom_ol_" + std::to_string(n) + ".png"; }
std::string wordFrame(int m) { return "boom_txt_" + std::to_string(m) + ".png"; }

engine::TimedAction* popUp(double delay) {
    using namespace engine;
    return Sequence::create(Wait::create(delay), FadeIn::create(0.05),
                            ScaleTo::create(0.05, 1.0f), Wait::create(0.2),
                            ScaleTo::create(0.05, 0.3f), FadeOut::create(0.05));
}
}  // namespace

Boom* Boom::create() {
    return engine::makeFloating(new Boom, [](Boom* b) { return b->init(); });
}

bool Boom::init() {
    int n = engine::Random::integer(0, 2);
    if (!initFromFrame(burstFrame(n))) return false;
    engine::Size size = getContentSize();
    outlineSprite = engine::Sprite::fromFrame(outlineFrame(n));
    outlineSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(outlineSprite, 5);
    textSprite = engine::Sprite::fromFrame(wordFrame(engine::Random::integer(0, 8)));
    textSprite->setPosition(outlineSprite->getPosition());
    addChild(textSprite, 10);
    setOpacity(0);
    outlineSprite->setOpacity(0);
    textSprite->setOpacity(0);
    setScale(0.3f);
    return true;
}

void Boom::showRandom(bool notMirrored) {
    int n = engine::Random::integer(0, 2);
    setFrame(burstFrame(n));
    outlineSprite->setFrame(outlineFrame(n));
    textSprite->setFrame(wordFrame(engine::Random::integer(0, 8)));
    for (engine::Sprite* s : {static_cast<engine::Sprite*>(this), outlineSprite, textSprite})
        s->setFlippedX(!notMirrored);
    double delay = engine::Random::real(0.05f, 0.1f);
    for (engine::Sprite* s : {static_cast<engine::Sprite*>(this), outlineSprite, textSprite}) {
        s->stopAllActions();
        s->run(popUp(delay));
    }
}
