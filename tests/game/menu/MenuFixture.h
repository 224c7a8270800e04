// What every home-screen test starts from: a game stage with the real art,
// the wall clock frozen, and the game's process-wide state (wallet, prize
// timer, statistics, sharing, videos, sound) back to a fresh installation.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/WallClock.h"
#include "engine/services/UrlOpener.h"
#include "game/bridge/VideoAd.h"
#include "game/menu/QMSceneMenu.h"
#include "game/menu/QMTabManager.h"
#include "game/progress/Coins.h"
#include "game/progress/PrizeManager.h"
#include "game/progress/QMSoundManager.h"
#include "game/progress/Share.h"
#include "game/progress/Statistics.h"
#include "support/game/GameStage.h"

namespace menu_test {

constexpr std::time_t kStart = 1709467200;  // 2024-03-03 12:00:00 UTC

inline void freshProcessState() {
    Quillmoor::PrizeManager::destroyInstance();
    Quillmoor::Statistics::destroyInstance();
    Quillmoor::Share::destroyInstance();
    delete QMSoundManager::existingInstance();
    VESPER::VideoAd::reset();
    Quillmoor::Coins::_setupDone = false;
    Quillmoor::Coins::COINS = 0;
    QMSceneMenu::ALREADY_PLAYED = false;
}

// Where a node's origin (a button's centre) is on screen.
inline engine::Vec2 centre(const engine::Node* node) {
    return node->toWorld({0, 0});
}

class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        freshProcessState();
        engine::WallClock::setFixed(kStart);
        // Every opened link is written down instead of reaching a browser.
        engine::UrlOpener::shared().setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        if (IsSkipped()) return;
        stage.newScene();
        stage.runFrames(1);  // the old scene and its singletons go
        freshProcessState();
        engine::UrlOpener::shared().setOpener(engine::UrlOpener::spawnXdgOpen);
    }

    // A new home screen as the running scene, one frame in. With
    // euNoticeSeen the data-use notice stays closed, as for a returning player.
    QMSceneMenu* openMenu(bool euNoticeSeen = true) {
        if (euNoticeSeen) stage.env().store().setBool("QMEUBOX_SHOWN", true);
        engine::Stage& s = engine::Stage::shared();
        if (s.getScene()) {
            // The pages are singletons: the old menu must be gone first.
            stage.newScene();
            stage.runFrames(1);
        }
        engine::Scene* scene = QMSceneMenu::createScene();
        s.show(scene);
        stage.runFrames(1);
        menu = static_cast<QMSceneMenu*>(scene->getChildren().at(0));
        pager = menu->getTabManager();
        return menu;
    }
    // Touches, each delivered in a frame of its own.
    void press(engine::Vec2 p) {
        step([&] { stage.runner().press(p); });
    }
    void moveTo(engine::Vec2 p) {
        step([&] { stage.runner().move(p); });
    }
    void release(engine::Vec2 p) {
        step([&] { stage.runner().release(p); });
    }
    void tap(engine::Vec2 p) {
        press(p);
        release(p);
    }
    void tap(const engine::Node* node) { tap(centre(node)); }
    // Jumps to a page and lets the jump settle.
    void showTab(QM_TAB_TYPE type) {
        pager->gotoTab(type, false);
        stage.runFrames(1);
    }
    void setCoins(unsigned int coins) {
        stage.env().store().setInt(Quillmoor::Coins::kCoinsKey, coins);
        Quillmoor::Coins::_setupDone = false;
    }

    template <typename F>
    void step(F inject) {
        inject();
        stage.runFrames(1);
    }

    testing_support::GameStage stage;
    std::vector<std::string> opened;
    QMSceneMenu* menu = nullptr;
    QMTabManager* pager = nullptr;
};

}  // namespace menu_test
