// The home screen: the pager with its six pages, the EU data-use notice and
// the game-mode pop-up, and the one touch listener that routes every touch
// to a button of the page on screen, to a button of an open pop-up, or to the
// pager as a sideways swipe. The menu is left only by starting a match.
// By keyboard every page and pop-up is a layer of the stage's focus: a key
// press taps the focused button through the same routing; Left and Right at
// the end of a row, and Page Up and Page Down, turn the page; Escape leaves a
// page for the main page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "game/menu/QMTabType.h"
#include "game/progress/GameMode.h"

namespace engine {
class Scene;
struct Touch;
}  // namespace engine
class QMButton;
class QMEUBox;
class QMPopUp;
class QMPopUpGameMode;
class QMTabManager;

class QMSceneMenu : public engine::ColorLayer {
  public:
    // True once a match was started from a menu; later menus open on the
    // main page. Never cleared while the program runs.
    static bool ALREADY_PLAYED;

    // A new scene holding a new menu, for the engine's scene replacement.
    static engine::Scene* createScene();
    static QMSceneMenu* create();
    bool init() override;
    // Keeps the gift icon pulsing exactly while a prize is waiting.
    void update(float dt) override;

    bool popupOpened() const;
    void actionButtonPlay();
    // Stores the mode, then replaces the menu with a new match.
    void actionStartGame(GAMEMODE mode);

    // The listener's three handlers.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // The platform took the touch away (the window went to the background):
    // nothing fires, and a swipe settles on a page.
    void onTouchCancelled(const engine::Touch& touch);

    QMTabManager* getTabManager() const { return _tabManager; }
    QMEUBox* getEuBox() const { return _euBox; }
    QMPopUpGameMode* getGameModePopUp() const { return _gameModePopUp; }
    bool isSwiping() const { return _swiping; }
    // Every routed button, of all pages and both pop-ups.
    const std::vector<engine::Ref<QMButton>>& getButtons() const { return _buttons; }

  private:
    QMSceneMenu() = default;

    // One row of the routing: a page's button (or the prize box, which is
    // tested where the touch ends) with its condition, action and log line.
    struct TabRoute {
        QM_TAB_TYPE tab;
        QMButton* button;  // null for the prize box
        std::function<bool()> selectable;
        std::function<void()> action;
        const char* logLine;
    };
    struct PopUpRoute {
        QMPopUp* popUp;
        QMButton* button;
        std::function<void()> action;
    };
    void buildRoutes();
    void buildFocus();
    // The keys of a page: page turns; false for the focus's own keys.
    bool onPageKey(const std::string& key);
    // Escape on a page: the prize box's close icon, else the page's home icon.
    void pageBack();
    bool prizeBoxHit(engine::Vec2 worldPoint) const;

    engine::Size _size;
    engine::Vec2 _touchStart;
    bool _swiping = false;
    float _swipeThreshold = 10;
    QMTabManager* _tabManager = nullptr;
    QMEUBox* _euBox = nullptr;
    QMPopUpGameMode* _gameModePopUp = nullptr;
    std::vector<engine::Ref<QMButton>> _buttons;
    std::vector<engine::Ref<QMPopUp>> _popUps;
    std::vector<TabRoute> _tabRoutes;
    std::vector<PopUpRoute> _popUpRoutes;
};
