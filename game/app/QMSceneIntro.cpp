#include "game/app/QMSceneIntro.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"
#include "game/progress/QMColorManager.h"
#include "game/ui/Screens.h"

namespace {
// Counted in double with a tolerance: 120 frames of 1/60 s make exactly
// 2 s, and an exactly spent countdown does not hand over yet.
double g_countdown = 2.0;
constexpr double kEpsilon = 1e-6;
}  // namespace

double QMSceneIntro::countdown() { return g_countdown; }
void QMSceneIntro::resetCountdown() { g_countdown = 2.0; }

engine::Scene* QMSceneIntro::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (QMSceneIntro* layer = create()) scene->addChild(layer);
    return scene;
}

namespace {
constexpr const char* kIntroSheet = "intro.plist";
}  // namespace

void QMSceneIntro::loadSpriteSheets() {
    auto& frames = engine::Sheets::shared();
    for (const char* sheet : {kIntroSheet, "default1.plist", "default2.plist", "texture2.plist"})
        frames.load(sheet);
    // The intro draws from its own small page; home's and the match's decode on a worker while
    // it shows and go to GL one by one, so no later frame waits for a picture. texture2 (the
    // kick bursts, the share picture's rocks) goes to GL as the match is built: home never
    // draws it. Runs that draw nothing (--no-render) never need the pixels.
    if (!engine::Stage::shared().getRenderer()) return;
    engine::Textures::shared().decodeInBackground(
        {frames.pageOf("default1.plist"), frames.pageOf("default2.plist")});
}

void QMSceneIntro::startDecodingPage() {
    auto& frames = engine::Sheets::shared();
    if (frames.load(kIntroSheet))
        engine::Textures::shared().decodeInBackground(frames.pageOf(kIntroSheet));
}

QMSceneIntro* QMSceneIntro::create() {
    return engine::makeFloating(new QMSceneIntro, [](QMSceneIntro* l) { return l->init(); });
}

bool QMSceneIntro::init() {
    if (!initWithColor(QMColorManager::getColor4B(QMCOLOR_INTRO_BACKGROUND))) return false;
    _visibleSize = engine::Stage::shared().getVisibleSize();

    // The first frame needs only the logo; reading and decoding the big sheets waits until
    // it is on screen, so that it does not wait for them.
    engine::Sheets::shared().load(kIntroSheet);
    engine::Stage::shared().afterNextFrame(loadSpriteSheets);

    _logoBackground = engine::Sprite::fromFrame("qm_logo_bg.png");
    _logoBackground->setPosition(_visibleSize.width * 0.5f, _visibleSize.height * 0.5f);
    _logoBackground->setColor(QMColorManager::getColor3B(QMCOLOR_INTRO_BACKGROUND));
    addChild(_logoBackground, 10);

    _logoFront = engine::Sprite::fromFrame("qm_logo_fr.png");
    _logoFront->setPosition(_logoBackground->getPosition());
    _logoFront->setColor(QMColorManager::getColor3B(QMCOLOR_BACKGROUND));
    addChild(_logoFront, 11);

    using namespace engine;
    run(Sequence::create(Wait::create(1.0),
                               TintTo::create(0.3, QMColorManager::getColor3B(QMCOLOR_BACKGROUND))));
    startUpdates();
    return true;
}

void QMSceneIntro::update(float) {
    g_countdown -= engine::Stage::shared().getLastDeltaTime();
    if (g_countdown < -kEpsilon) {
        Screens::goHome();
        stopUpdates();
    }
}
