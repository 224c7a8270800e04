/*
 * Keeps the rock catalogue as two strings of flags held in the preferences, and builds and drives
 * one rock on screen. The catalogue calls load both strings on first use, and unlocking or
 * selecting a type writes them back at once. A new rock takes its life from the table and its look
 * from the unlock flags. From then on a hit lowers the life, the percentage left picks the damage
 * stage, and the stage swaps the shape and outline pictures.
 */
#include "game/match/Rock.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/render/ClipNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Prefs.h"
#include "game/progress/SaveWarning.h"
#include "game/bridge/Achievements.h"
#include "game/match/Boom.h"
#include "game/progress/QMSoundManager.h"

// Indexed by RockType. Life rises by 60 a type up to index 21 (120 + 21 * 60 = 1380), then in
// larger jumps to 4000.
const float Rock::LIFE[25] = {120,  180,  240,  300,  360,  420,  480,  540,  600,
                              660,  720,  780,  840,  900,  960,  1020, 1080, 1140,
                              1200, 1260, 1320, 1380, 1500, 2000, 4000};

const int Rock::UNLOCK_PRICE[25] = {25,   50,   75,   100,  150,  200,  250,  300,  400,
                                    450,  500,  600,  700,  800,  900,  1000, 1200, 1400,
                                    1600, 1800, 2000, 2500, 3000, 4000, 5000};

// One character per rock type, with the type as the index. Both strings are shared by all rocks
// and stay empty until Setup has run.
std::string Rock::ROCK_UNLOCKED;
std::string Rock::ROCK_SELECTED;
bool Rock::_setupDone = false;

namespace {
bool inTable(RockType type) { return type >= 0 && type < ROCK_TYPE_COUNT; }
// A type beyond the end of the string reads as not set, so a short saved string causes no read out
// of range.
bool flagSet(const std::string& flags, RockType type) {
    return type >= 0 && static_cast<size_t>(type) < flags.size() && flags[type] != '0';
}
bool withinFlags(const std::string& flags, RockType type) {
    return type >= 0 && static_cast<size_t>(type) < flags.size();
}
std::string stageFrame(const char* prefix, int stage) {
    return std::string(prefix) + std::to_string(stage) + ".png";
}
}  // namespace

// -- Catalogue ----------------------------------------------------------------------

void Rock::Setup() {
    // With nothing saved, the default flags leave type 0 both unlocked and selected.
    auto& store = engine::Prefs::shared();
    ROCK_UNLOCKED = store.getString(kUnlockedKey, kDefaultFlags);
    ROCK_SELECTED = store.getString(kSelectedKey, kDefaultFlags);
    _setupDone = true;
}

bool Rock::isRockWithTypeUnlocked(RockType type) {
    if (!_setupDone) Setup();
    return flagSet(ROCK_UNLOCKED, type);
}

int Rock::unlockRockWithType(RockType type) {
    if (!_setupDone) Setup();
    if (!withinFlags(ROCK_UNLOCKED, type)) return static_cast<int>(ROCK_UNLOCKED.size());
    ROCK_UNLOCKED[type] = '1';
    saveData();
    return howManyRocksUnlocked();
}

// Counting also reports achievements: the limits are 5, 15 and 25 unlocked types. A count of 15
// reports the first two, and reports them again at each later call.
int Rock::howManyRocksUnlocked() {
    if (!_setupDone) Setup();
    int count = 0;
    for (char c : ROCK_UNLOCKED)
        if (c == '1') ++count;
    if (count > 4) VESPER::Achievements::unlockAchievement(VESPER::ACH_04);
    if (count > 14) VESPER::Achievements::unlockAchievement(VESPER::ACH_05);
    if (count > 24) VESPER::Achievements::unlockAchievement(VESPER::ACH_06);
    engine::log("ROCKS UNLOCKED %d", count);
    return count;
}

bool Rock::isRockWithTypeSelected(RockType type) {
    if (!_setupDone) Setup();
    return flagSet(ROCK_SELECTED, type);
}

void Rock::selectRockWithType(RockType type) {
    if (!_setupDone) Setup();
    if (!withinFlags(ROCK_SELECTED, type)) return;
    // Clearing all flags first keeps a single type selected. The range check comes before it, so a
    // type out of range leaves the old choice in place.
    for (char& c : ROCK_SELECTED) c = '0';
    ROCK_SELECTED[type] = '1';
    saveData();
}

void Rock::saveData() {
    if (!_setupDone) Setup();
    auto& store = engine::Prefs::shared();
    // Both writes run before either result is tested, so a failed first write does not skip the
    // second, and one call warns at most once.
    const bool unlocked = store.setString(kUnlockedKey, ROCK_UNLOCKED);
    const bool selected = store.setString(kSelectedKey, ROCK_SELECTED);
    if (!unlocked || !selected) Quillmoor::SaveWarning::saveFailed();
}

RockType Rock::getRockSelected() {
    if (!_setupDone) Setup();
    // If several flags are set, the highest type wins.
    size_t last = ROCK_SELECTED.find_last_of('1');
    // A damaged selection (no "1" at all) falls back to COOKIESITE.
    if (last == std::string::npos) return static_cast<RockType>(21);
    return static_cast<RockType>(last);
}

std::string Rock::getRockName(RockType type) {
    if (!_setupDone) Setup();
    return rockTypeName(type);
}

float Rock::getRockLife(RockType type) {
    if (!_setupDone) Setup();
    return inTable(type) ? LIFE[type] : 0;
}

int Rock::getRockUnlockPrice(RockType type) {
    if (!_setupDone) Setup();
    return inTable(type) ? UNLOCK_PRICE[type] : 0;
}

// -- A rock -------------------------------------------------------------------------

Rock* Rock::createWithType(RockType type) {
    return engine::makeFloating(new Rock, [&](Rock* r) { return r->initWithType(type); });
}

Rock* Rock::createSelected() { return createWithType(getRockSelected()); }

bool Rock::initWithType(RockType type) {
    if (!engine::Layer::init()) return false;
    if (!_setupDone) Setup();
    _type = type;
    _state = ROCK_STATE_0;

    // The texture hangs under the clip node and shows only inside the stencil's shape. The outline
    // is added to the rock itself, above the clip, so it is not cut.
    _clip = engine::ClipNode::create();
    _clip->setPosition(0, 0);
    _clip->setInverted(false);
    _clip->setAlphaThreshold(0);
    _stencil = engine::Node::create();
    _shape = engine::Sprite::fromFrame(stageFrame("rock_bg_", 0));
    _shape->setPosition(0, 0);
    _stencil->addChild(_shape, 1);
    _clip->setStencil(_stencil);
    addChild(_clip, 1);

    _texture = engine::Sprite::fromFrame(stageFrame("rock_texture_", type));
    _texture->setPosition(0, 0);
    _clip->addChild(_texture, 1);

    _outline = engine::Sprite::fromFrame(stageFrame("rock_ol_", 0));
    _outline->setPosition(0, 0);
    addChild(_outline, 5);

    _lockLabel = engine::Label::fromFont("rujihand_bignum.fnt", "?");
    _lockLabel->setPosition(_texture->getPosition());
    _lockLabel->setOpacity(125);
    _lockLabel->setColor(engine::Color3B::white());
    _lockLabel->setVisible(false);
    addChild(_lockLabel, 3);

    // A locked type shows as a black silhouette with the question mark over it, until updateView
    // finds it unlocked.
    if (!isRockWithTypeUnlocked(type)) {
        _texture->setColor(engine::Color3B::black());
        _lockLabel->setVisible(true);
    }
    setLife(getRockLife(type));
    setContentSize(_outline->getContentSize());

    _boom = Boom::create();
    if (_boom) {
        _boom->setPosition(_texture->getPositionX(), _texture->getPositionY() + 20);
        addChild(_boom, 150);
    }
    // Made here, so a hit in play makes nothing.
    using namespace engine;
    // The rock holds this action itself, so it outlives each run and the next hit can use it
    // again.
    _hitPause.reset(Sequence::create(Wait::create(0.2),
                                     Call::create(this, [this] { setJustHitted(true); })));
    return true;
}

// The texture stays the same at each stage; the new shape behind the clip cuts it differently.
void Rock::setState(RockState state) {
    _state = state;
    _shape->setFrame(stageFrame("rock_bg_", state));
    _outline->setFrame(stageFrame("rock_ol_", state));
}

// Each range includes its upper bound and not its lower one: 78 of 120 life is 65 percent, which
// gives ROCK_STATE_2, while 66 percent gives ROCK_STATE_1. Zero or less gives ROCK_STATE_5.
RockState Rock::stateForPercentage(float p) {
    if (p > 90 && p <= 100) return ROCK_STATE_0;
    if (p > 65 && p <= 90) return ROCK_STATE_1;
    if (p > 40 && p <= 65) return ROCK_STATE_2;
    if (p > 20 && p <= 40) return ROCK_STATE_3;
    if (p > 0 && p <= 20) return ROCK_STATE_4;
    return ROCK_STATE_5;
}

void Rock::updateState() { setState(stateForPercentage(getPercentLifeLeft())); }

void Rock::updateView() {
    if (!isRockWithTypeUnlocked(_type)) return;
    _texture->setColor(engine::Color3B::white());
    _lockLabel->setVisible(false);
}

void Rock::hitLife(float damage) {
    QMSoundManager::getInstance()->playSoundFX(ROCK_CRACK);
    // The life must drop before updateState, which reads the percentage left.
    Hittable::hitLife(damage);
    updateState();
    engine::log("Rock::hitLife %f", damage);
    if (_boom) _boom->showRandom(true);
    // Stopping the earlier wait makes a quick second hit start it afresh: hits at 0 and 0.1 s
    // raise the flag once, at 0.3 s.
    _texture->stopAllActions();
    using namespace engine;
    _texture->run(_hitPause);
}
