// The player's settings and the few layout constants every screen reads,
// cached here and written through to the key/value store on every change
// (store first, then the cached member).
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/progress/GameMode.h"

namespace Quillmoor {

class Params {
public:
    static engine::Size VISIBLE_SIZE;
    static int TAB_DOTS_SHAPE;
    static int BUTTON_SMALL_ICONS_SHAPE;
    static std::string QM_TAB_FONT;
    static bool TUTORIAL;
    static bool ADS_VIDEO;
    static bool ADS_HOME;
    static std::string FACEBOOK_LINK;
    static std::string THIS_APP_LINK;
    static std::string SHARE_LINK;
    static GAMEMODE GAME_MODE;

    // Once at launch, before anything else here is read.
    static void Setup();

    static std::string getFACEBOOKLINK() { return FACEBOOK_LINK; }
    static std::string getTHISAPPLINK() { return THIS_APP_LINK; }
    static const std::string& getSHARELINK() { return SHARE_LINK; }

    static void setTUTORIAL(bool on);
    static void setADSVIDEO(bool on);
    // Switching on starts the promotion download unless one is ready.
    static void setADSHOME(bool on);
    static void setGAMEMODE(GAMEMODE mode) { GAME_MODE = mode; }

    static bool getTUTORIAL() { return TUTORIAL; }
    static bool getADSVIDEO() { return ADS_VIDEO; }
    static bool getADSHOME() { return ADS_HOME; }
    static GAMEMODE getGAMEMODE() { return GAME_MODE; }

    // The keys behind the settings.
    static constexpr const char* kTutorialKey = "QMSettings_Tutorial";
    static constexpr const char* kAdsVideoKey = "QMSettings_AdsVideo";
    static constexpr const char* kAdsHomeKey = "QMSettings_AdsHome";

    // Back to the state before Setup (tests).
    static void reset();
};

}  // namespace Quillmoor
