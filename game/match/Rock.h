// The rock the legs kick, and the catalogue of the 25 rock types: each
// harder than the last, each with a name, a life and a price. The catalogue
// remembers which types are unlocked and which one is chosen for play.
// A rock shows its damage in six stages (0 whole, 5 broken), cracks when
// hit, and raises its just-hit flag 0.2 s after the latest hit.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Layer.h"
#include "game/match/Hittable.h"
#include "game/progress/RockType.h"

namespace engine {
class ClipNode;
class Label;
class Sprite;
}  // namespace engine
class Boom;

enum RockState : int {
    ROCK_STATE_0 = 0,
    ROCK_STATE_1,
    ROCK_STATE_2,
    ROCK_STATE_3,
    ROCK_STATE_4,
    ROCK_STATE_5,
};

class Rock : public engine::Layer, public Hittable {
public:
    static constexpr const char* const (&NAME)[ROCK_TYPE_COUNT] = ROCK_TYPE_NAMES;
    static const float LIFE[25];
    static const int UNLOCK_PRICE[25];

    static std::string ROCK_UNLOCKED;
    static std::string ROCK_SELECTED;
    static bool _setupDone;

    static constexpr const char* kUnlockedKey = "Rock_Unlocked";
    static constexpr const char* kSelectedKey = "Rock_Selected";
    static constexpr const char* kDefaultFlags = "1000000000000000000000000";

    // -- The catalogue ------------------------------------------------------------
    static void Setup();
    static bool isRockWithTypeUnlocked(RockType type);
    // Returns how many types are unlocked afterwards.
    static int unlockRockWithType(RockType type);
    static int howManyRocksUnlocked();
    static bool isRockWithTypeSelected(RockType type);
    static void selectRockWithType(RockType type);
    static void saveData();
    static RockType getRockSelected();
    static std::string getRockName(RockType type);
    static float getRockLife(RockType type);
    static int getRockUnlockPrice(RockType type);

    // -- A rock -------------------------------------------------------------------
    static Rock* createWithType(RockType type);
    static Rock* createSelected();
    virtual bool initWithType(RockType type);

    RockType getType() const { return _type; }
    RockState getState() const { return _state; }
    void setState(RockState state);
    void updateState();
    // After the store unlocked this type: the texture shows in colour.
    void updateView();
    void hitLife(float damage);

    // The damage stage for a percentage of life left.
    static RockState stateForPercentage(float percent);

    engine::Sprite* getTexture() const { return _texture; }
    engine::Label* getLockLabel() const { return _lockLabel; }
    Boom* getBoom() const { return _boom; }

private:
    Rock() = default;

    RockType _type = ROCK_GRAPHITE;
    RockState _state = ROCK_STATE_0;
    engine::Label* _lockLabel = nullptr;
    Boom* _boom = nullptr;
    engine::Sprite* _outline = nullptr;
    engine::Sprite* _texture = nullptr;
    engine::Sprite* _shape = nullptr;
    engine::Node* _stencil = nullptr;
    engine::ClipNode* _clip = nullptr;
    // The short wait after a hit before the rock counts as just hit, made once and run again.
    std::shared_ptr<engine::Action> _hitPause;
};
