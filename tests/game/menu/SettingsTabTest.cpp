// The settings page: toggles show the stored values, a tap flips the setting
// behind the toggle and stores it, and the music toggle stays hidden and
// deaf. Also where the toggles sit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuFixture.h"
#include "engine/render/Label.h"
#include "engine/services/Prefs.h"
#include "game/menu/QMTabSetting.h"
#include "game/progress/Params.h"
#include "game/progress/QMSoundManager.h"
#include "game/ui/QMButtonTextOnOff.h"

using Quillmoor::Params;

namespace {

// Checks each toggle against the three places that must agree: the button's own state, its text,
// and the setting kept in Params, QMSoundManager or the store. Values written before open() test
// what a new menu reads; taps after it test what the page writes.
class SettingsTab : public menu_test::MenuFixture {
  protected:
    QMTabSetting* open() {
        openMenu();
        showTab(QM_TAB_SETTING);
        return QMTabSetting::getInstance();
    }
};

TEST_F(SettingsTab, EachToggleFlipsAndStoresItsSetting) {
    struct Case {
        const char* name;
        // The table is filled before the page exists, so it holds a way to get each button instead
        // of the button itself.
        std::function<QMButtonTextOnOff*(QMTabSetting*)> button;
        const char* key;
        bool storedOffMeansOn;  // the sound switch is stored as "off"
        const char* onText;
        const char* offText;
    } cases[] = {
        {"sound", [](QMTabSetting* t) { return t->buttonSound; }, QMSoundManager::kSoundOffKey,
         true, "SOUND: ON", "SOUND: OFF"},
        {"tutorial", [](QMTabSetting* t) { return t->buttonTutorial; }, Params::kTutorialKey, false,
         "TUTORIAL: ON", "TUTORIAL: OFF"},
        {"our games", [](QMTabSetting* t) { return t->buttonOurGamesInfo; }, Params::kAdsHomeKey,
         false, "OUR GAMES INFO: ON", "OUR GAMES INFO: OFF"},
        {"video ads", [](QMTabSetting* t) { return t->buttonVideoAds; }, Params::kAdsVideoKey,
         false, "VIDEO ADS: ON", "VIDEO ADS: OFF"},
    };
    QMTabSetting* tab = open();
    auto& store = stage.env().store();
    for (const Case& c : cases) {
        QMButtonTextOnOff* b = c.button(tab);
        ASSERT_TRUE(b->isOn()) << c.name;  // everything is on for a new player
        // The first tap must switch off and the second on again, so each setting ends as it began.
        for (bool wantOn : {false, true}) {
            tap(b);
            EXPECT_EQ(b->isOn(), wantOn) << c.name;
            EXPECT_EQ(b->label->getString(), wantOn ? c.onText : c.offText) << c.name;
            // Sound is stored inverted: switched off, its key must read true. For the other three
            // the fallback is the opposite of the expected value, so a key that was not written
            // fails: after switching off, false is expected and a missing key gives true.
            EXPECT_EQ(store.getBool(c.key, !wantOn), c.storedOffMeansOn ? !wantOn : wantOn)
                << c.name;
        }
    }
}

TEST_F(SettingsTab, ANewMenuShowsWhatWasStored) {
    stage.env().store().setBool(Params::kTutorialKey, false);
    stage.env().store().setBool(Params::kAdsVideoKey, false);
    // The two values went straight into the store, so Params has to read them again before the
    // menu is built.
    Params::Setup();
    QMSoundManager::getInstance()->setSoundOff(true);
    QMTabSetting* tab = open();
    EXPECT_FALSE(tab->buttonTutorial->isOn());
    EXPECT_FALSE(tab->buttonVideoAds->isOn());
    EXPECT_FALSE(tab->buttonSound->isOn());
    // The one setting left alone stays on, so the page does not simply show everything as off.
    EXPECT_TRUE(tab->buttonOurGamesInfo->isOn());
}

TEST_F(SettingsTab, TheMusicToggleIsHiddenAndNeverReacts) {
    QMTabSetting* tab = open();
    EXPECT_FALSE(tab->buttonMusic->isVisible());
    // Its place is the tutorial toggle's: a tap there flips the tutorial only.
    tap(tab->buttonMusic);
    EXPECT_FALSE(QMSoundManager::getInstance()->isMusicOff());
    // The tutorial was on, so false here proves that the tap did land on that spot.
    EXPECT_FALSE(Params::getTUTORIAL());
    EXPECT_FALSE(stage.env().log().contains("setting->music tap"));
}

TEST_F(SettingsTab, TogglesSitAroundTheMiddleOfTheScreen) {
    QMTabSetting* tab = open();
    const float H = Params::VISIBLE_SIZE.height;
    // The rows are 57 units apart: 119, 62, then -52 and -109, with the row at 5 left empty.
    EXPECT_FLOAT_EQ(tab->buttonSound->getPositionY(), H * 0.5f + 62);
    EXPECT_FLOAT_EQ(tab->buttonTutorial->getPositionY(), H * 0.5f + 119);
    EXPECT_FLOAT_EQ(tab->buttonOurGamesInfo->getPositionY(), H * 0.5f - 52);
    EXPECT_FLOAT_EQ(tab->buttonVideoAds->getPositionY(), H * 0.5f - 109);
    EXPECT_EQ(tab->getTitle()->getString(), "SETTINGS");
}

}  // namespace
