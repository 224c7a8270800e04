/*
 * Fills the static settings from the stage, the key/value store and the configuration, so that
 * later reads need only the static members. The setters each change one switch in the store and in
 * its member, while the game mode is held in memory only and goes back to SINGLE on every Setup.
 */
#include "game/progress/Params.h"

#include "engine/core/Configuration.h"
#include "engine/core/Stage.h"
#include "engine/services/Prefs.h"
#include "game/bridge/GameConfiguration.h"
#include "game/bridge/QMAdsHomeCove.h"

namespace Quillmoor {

engine::Size Params::VISIBLE_SIZE;
int Params::TAB_DOTS_SHAPE = 0;
int Params::BUTTON_SMALL_ICONS_SHAPE = 0;
std::string Params::QM_TAB_FONT;
bool Params::TUTORIAL = false;
bool Params::ADS_VIDEO = false;
bool Params::ADS_HOME = false;
std::string Params::FACEBOOK_LINK;
std::string Params::THIS_APP_LINK;
std::string Params::SHARE_LINK;
GAMEMODE Params::GAME_MODE = SINGLE;

void Params::Setup() {
    VISIBLE_SIZE = engine::Stage::shared().getVisibleSize();
    TAB_DOTS_SHAPE = 1;
    BUTTON_SMALL_ICONS_SHAPE = 1;
    QM_TAB_FONT = "raleway_bold.fnt";
    auto& store = engine::Prefs::shared();
    // A switch with no stored value counts as on, although the members hold false until Setup has
    // run.
    TUTORIAL = store.getBool(kTutorialKey, true);
    ADS_VIDEO = store.getBool(kAdsVideoKey, true);
    ADS_HOME = store.getBool(kAdsHomeKey, true);
    // Stays ahead of the three link reads below, which take their values from the configuration.
    declareGameConfiguration();
    auto& config = engine::Configuration::shared();
    FACEBOOK_LINK = config.getString(kConfigFacebookLink);
    THIS_APP_LINK = config.getString(kConfigThisAppLink);
    SHARE_LINK = config.getString(kConfigShareLink);
    GAME_MODE = SINGLE;
}

void Params::setTUTORIAL(bool on) {
    engine::Prefs::shared().setBool(kTutorialKey, on);
    TUTORIAL = on;
}

void Params::setADSVIDEO(bool on) {
    engine::Prefs::shared().setBool(kAdsVideoKey, on);
    ADS_VIDEO = on;
}

void Params::setADSHOME(bool on) {
    // Switching on a setting that is already on also asks for the download while no ad is ready.
    if (on && !QMAdsHomeCove::AD_READY) QMAdsHomeCove::downloadAd();
    engine::Prefs::shared().setBool(kAdsHomeKey, on);
    ADS_HOME = on;
}

void Params::reset() {
    VISIBLE_SIZE = {};
    TAB_DOTS_SHAPE = 0;
    BUTTON_SMALL_ICONS_SHAPE = 0;
    QM_TAB_FONT.clear();
    TUTORIAL = ADS_VIDEO = ADS_HOME = false;
    FACEBOOK_LINK.clear();
    THIS_APP_LINK.clear();
    SHARE_LINK.clear();
    GAME_MODE = SINGLE;
}

}  // namespace Quillmoor
