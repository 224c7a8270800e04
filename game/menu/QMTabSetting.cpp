/*
 * Builds a column of on/off toggles, each starting from the value stored at that moment. The class
 * only creates and places them; it holds no tap handling and doesn't read the settings again
 * later.
 */
#include "game/menu/QMTabSetting.h"

#include "engine/render/Label.h"
#include "game/progress/Params.h"
#include "game/progress/QMSoundManager.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonTextOnOff.h"

QMTabSetting* QMTabSetting::_instance = nullptr;

namespace {
constexpr float G = 7;
constexpr float kToggleWidth = 240;
constexpr float kToggleHeight = 50;
}  // namespace

QMTabSetting* QMTabSetting::getInstance() {
    if (!_instance)
        _instance =
            engine::makeFloating(new QMTabSetting, [](QMTabSetting* t) { return t->init(); });
    return _instance;
}

QMTabSetting::~QMTabSetting() {
    if (_instance == this) _instance = nullptr;
}

bool QMTabSetting::init() {
    using Quillmoor::Params;
    if (!initTab(QM_TAB_SETTING)) return false;
    _title->setString("SETTINGS");
    const float W = _size.width, H = _size.height;
    const float h = kToggleHeight;

    buttonHome = addHomeButton();

    QMSoundManager* sound = QMSoundManager::getInstance();
    // Creates one centred toggle at height y and adds it to the page. initiallyOn means "on", so
    // the sound manager's "off" flags are negated before they are passed in.
    auto toggle = [&](const char* on, const char* off, bool initiallyOn, float y) {
        QMButtonTextOnOff* b =
            QMButtonTextOnOff::createWithText(on, off, {kToggleWidth, h}, initiallyOn, true);
        b->setPosition(W * 0.5f, y);
        addChild(b, 15);
        return b;
    };
    // Top to bottom: TUTORIAL, SOUND, a gap, OUR GAMES INFO, VIDEO ADS.
    buttonSound = toggle("SOUND: ON", "SOUND: OFF", !sound->isSoundOff(), H * 0.5f + G + 1.1f * h);
    // The other rows are placed from this one in steps of G + h = 57. Relative to the middle of
    // the page, tutorial is at +119, sound at +62, games info at -52 and video ads at -109; the
    // double step leaves one row empty.
    const float soundY = buttonSound->getPositionY();
    buttonMusic = toggle("MUSIC: ON", "MUSIC: OFF", !sound->isMusicOff(), soundY + G + h);
    buttonMusic->setVisible(false);  // nothing shows it: the tutorial toggle takes its place
    buttonTutorial = toggle("TUTORIAL: ON", "TUTORIAL: OFF", Params::getTUTORIAL(), soundY + G + h);
    buttonOurGamesInfo = toggle("OUR GAMES INFO: ON", "OUR GAMES INFO: OFF", Params::getADSHOME(),
                                soundY - 2 * (G + h));
    buttonVideoAds = toggle("VIDEO ADS: ON", "VIDEO ADS: OFF", Params::getADSVIDEO(),
                            buttonOurGamesInfo->getPositionY() - G - h);
    return true;
}
