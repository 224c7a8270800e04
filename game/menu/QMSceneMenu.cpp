/*
 * Assembles the home screen from the pager with its six pages and two pop-ups, and handles all
 * their input in one place. Two route tables link each button to its page or pop-up, a test and an
 * action. A touch selects buttons when it begins, may turn into a swipe that releases them, and
 * runs the actions of those still selected when it ends. Keyboard focus sends its back key through
 * the same touch routing. While a pop-up is open, the pages under it get no presses and no swipes.
 */
#include "game/menu/QMSceneMenu.h"

#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/services/UrlOpener.h"
#include "game/progress/QMColorManager.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/VideoAd.h"
#include "game/match/Rock.h"
#include "game/menu/QMAdsHomeCoveButton.h"
#include "game/menu/QMPrizeBox.h"
#include "game/menu/QMStoreView.h"
#include "game/menu/QMTabMain.h"
#include "game/menu/QMTabManager.h"
#include "game/menu/QMTabPrize.h"
#include "game/menu/QMTabPromotion.h"
#include "game/menu/QMTabSetting.h"
#include "game/menu/QMTabStatistics.h"
#include "game/menu/QMTabStore.h"
#include "game/popups/QMPopUpGameMode.h"
#include "game/progress/Params.h"
#include "game/progress/PrizeManager.h"
#include "game/progress/QMSoundManager.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMButtonTextOnOff.h"
#include "game/ui/QMButtonTextSelected.h"
#include "game/ui/QMEUBox.h"
#include "game/ui/QMFocusRing.h"
#include "game/ui/Screens.h"

// Static, so it outlives the scene: once a game has been started, the next menu goes straight to
// the main page.
bool QMSceneMenu::ALREADY_PLAYED = false;

namespace {
void openLink(const std::string& url) {
    engine::UrlOpener::shared().openUrl(url);
}
}  // namespace

engine::Scene* QMSceneMenu::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the menu cannot be built, the caller still gets a scene, just an empty one.
    if (QMSceneMenu* menu = create()) scene->addChild(menu);
    return scene;
}

QMSceneMenu* QMSceneMenu::create() {
    return engine::makeFloating(new QMSceneMenu, [](QMSceneMenu* m) { return m->init(); });
}

bool QMSceneMenu::init() {
    using Quillmoor::Params;
    if (!initWithColor(QMColorManager::getColor4B(QMCOLOR_BACKGROUND))) return false;

    _size = Params::VISIBLE_SIZE;
    engine::log("QMSceneMenu size %f x %f, visible %f x %f", _size.height, _size.width,
                Params::VISIBLE_SIZE.height, Params::VISIBLE_SIZE.width);
    // Sideways travel, in either direction, that must be exceeded before a touch counts as a
    // swipe.
    _swipeThreshold = 10;

    // Pager order, left to right.
    std::vector<QMTab*> tabs = {QMTabPrize::getInstance(),      QMTabStore::getInstance(),
                                QMTabPromotion::getInstance(),  QMTabMain::getInstance(),
                                QMTabStatistics::getInstance(), QMTabSetting::getInstance()};
    // One missing page gives up the whole menu, because buildRoutes() and buildFocus() use every
    // page without checking it.
    for (QMTab* tab : tabs) {
        if (!tab) {
            engine::log("QMSceneMenu: a home-screen page could not be built; no menu");
            return false;
        }
    }
    _tabManager = QMTabManager::createWithTabs(tabs);
    if (!_tabManager) return false;
    _tabManager->setPosition(0, 0);
    addChild(_tabManager, 100);

    Quillmoor::PrizeManager::getInstance();  // the timer exists before the first frame

    _euBox = QMEUBox::getInstance();
    _gameModePopUp = QMPopUpGameMode::getInstance();
    if (!_euBox || !_gameModePopUp) {
        engine::log("QMSceneMenu: a pop-up could not be built; no menu");
        return false;
    }
    _euBox->setPosition(0, 0);
    // At 2000 the pop-ups lie over the pager at 100.
    addChild(_euBox, 2000);
    if (!QMEUBox::wasShown()) _euBox->show();
    _gameModePopUp->setPosition(0, 0);
    addChild(_gameModePopUp, 2000);

    // popupOpened() looks only at this list. A pop-up left out of it would not keep touches from
    // the page underneath.
    _popUps = {_euBox, _gameModePopUp};
    // Has to follow the creation of the pager and the pop-ups, since the routes copy those
    // pointers into their actions.
    buildRoutes();
    buildFocus();

    engine::TouchListener listener;
    listener.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
    listener.moved = [this](const engine::Touch& t) { onTouchMoved(t); };
    listener.ended = [this](const engine::Touch& t) { onTouchEnded(t); };
    listener.cancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    engine::Stage::shared().touchDispatcher().addListener(this, std::move(listener));

    startUpdates();

    if (ALREADY_PLAYED) _tabManager->gotoTab(QM_TAB_MAIN, false);
    Rock::howManyRocksUnlocked();  // reports the rock-collection achievements
    return true;
}

// Fills both route tables. The pages and pop-ups must exist already, as their buttons are read
// here once and kept as pointers.
void QMSceneMenu::buildRoutes() {
    using Quillmoor::Params;
    QMTabMain* main = QMTabMain::getInstance();
    QMTabStatistics* stats = QMTabStatistics::getInstance();
    QMTabPromotion* promo = QMTabPromotion::getInstance();
    QMTabStore* store = QMTabStore::getInstance();
    QMTabSetting* setting = QMTabSetting::getInstance();
    QMTabPrize* prize = QMTabPrize::getInstance();
    QMTabManager* pager = _tabManager;

    // These tests run when a touch begins, not when it ends. They look at the button at that
    // moment, so one hidden or shown later needs no new route.
    auto always = [] { return true; };
    auto visible = [](engine::Node* n) { return [n] { return n->isVisible(); }; };
    auto go = [pager](QM_TAB_TYPE type) { return [pager, type] { pager->gotoTab(type, true); }; };

    // A row holds the page, its button, the test for taking a press, the action and an optional
    // log line. A new button needs a row here to react to touches and one in buildFocus() to be
    // reached by keys. The prize page has one row without a button or test, for the box; the touch
    // handlers treat it apart.
    _tabRoutes = {
        {QM_TAB_MAIN, main->buttonStore, always, go(QM_TAB_STORE), nullptr},
        {QM_TAB_MAIN, main->buttonAchievements, always,
         [] { VESPER::Achievements::showAchievements(); }, nullptr},
        {QM_TAB_MAIN, main->buttonLeaderboards, always,
         [] { VESPER::Leaderboards::showLeaderboards(); }, nullptr},
        {QM_TAB_MAIN, main->buttonSettings, always, go(QM_TAB_SETTING), nullptr},
        {QM_TAB_MAIN, main->buttonPlay, always, [this] { actionButtonPlay(); }, nullptr},
        {QM_TAB_MAIN, main->buttonPrize, always, go(QM_TAB_PRIZE), nullptr},

        {QM_TAB_STATISTICS, stats->buttonHome, always, go(QM_TAB_MAIN), "stats->home tap"},
        {QM_TAB_STATISTICS, stats->buttonToday, always,
         [stats] { stats->choosePeriod(stats->buttonToday, Quillmoor::TODAY); },
         "stats->Today tap"},
        {QM_TAB_STATISTICS, stats->buttonSevenDays, always,
         [stats] { stats->choosePeriod(stats->buttonSevenDays, Quillmoor::LAST_7_DAYS); },
         "stats->7days tap"},
        {QM_TAB_STATISTICS, stats->buttonAllTime, always,
         [stats] { stats->choosePeriod(stats->buttonAllTime, Quillmoor::ALL_TIME); },
         "stats->AllTime tap"},

        {QM_TAB_PROMOTION, promo->buttonHome, always, go(QM_TAB_MAIN), "promo->home tap"},
        {QM_TAB_PROMOTION, promo->buttonAd, visible(promo->buttonAd),
         [promo] { promo->buttonAd->tap(); }, "ad clicked tap"},
        {QM_TAB_PROMOTION, promo->buttonFacebook, always,
         [] { openLink(Params::getFACEBOOKLINK()); }, nullptr},
        {QM_TAB_PROMOTION, promo->buttonRate, always, [] { openLink(Params::getTHISAPPLINK()); },
         nullptr},
        {QM_TAB_PROMOTION, promo->buttonPlay, always, [this] { actionButtonPlay(); }, nullptr},

        {QM_TAB_STORE, store->buttonHome, always, go(QM_TAB_MAIN), nullptr},
        {QM_TAB_STORE, store->buttonPrev, always, [store] { store->storeView->prev(); }, nullptr},
        {QM_TAB_STORE, store->buttonNext, always, [store] { store->storeView->next(); }, nullptr},
        {QM_TAB_STORE, store->buttonSelect, visible(store->buttonSelect),
         [store] { store->actionSelect(); }, nullptr},
        {QM_TAB_STORE, store->buttonBuy,
         [store] { return store->buttonBuy->isVisible() && store->buttonBuy->isEnabled(); },
         [store] { store->actionBuy(); }, nullptr},

        {QM_TAB_SETTING, setting->buttonHome, always, go(QM_TAB_MAIN), "setting->home tap"},
        {QM_TAB_SETTING, setting->buttonMusic, visible(setting->buttonMusic),
         [setting] {
             // The button says "on" while the sound manager is told "off", hence the negation: a
             // button that is on gives on = false, so setMusicOff(true) is called and the button
             // turns off.
             bool on = !setting->buttonMusic->isOn();
             QMSoundManager::getInstance()->setMusicOff(!on);
             setting->buttonMusic->setOn(on);
         },
         "setting->music tap"},
        {QM_TAB_SETTING, setting->buttonSound, visible(setting->buttonSound),
         [setting] {
             bool on = !setting->buttonSound->isOn();
             QMSoundManager::getInstance()->setSoundOff(!on);
             setting->buttonSound->setOn(on);
         },
         "setting->sound tap"},
        {QM_TAB_SETTING, setting->buttonTutorial, visible(setting->buttonTutorial),
         [setting] {
             // The button is set from the stored value read back, so it shows the setting and not
             // a state of its own. The two switches below work the same way.
             Params::setTUTORIAL(!Params::getTUTORIAL());
             setting->buttonTutorial->setOn(Params::getTUTORIAL());
         },
         nullptr},
        {QM_TAB_SETTING, setting->buttonOurGamesInfo, visible(setting->buttonOurGamesInfo),
         [setting] {
             Params::setADSHOME(!Params::getADSHOME());
             setting->buttonOurGamesInfo->setOn(Params::getADSHOME());
         },
         nullptr},
        {QM_TAB_SETTING, setting->buttonVideoAds, visible(setting->buttonVideoAds),
         [setting] {
             Params::setADSVIDEO(!Params::getADSVIDEO());
             setting->buttonVideoAds->setOn(Params::getADSVIDEO());
         },
         nullptr},

        {QM_TAB_PRIZE, nullptr, nullptr, [prize] { prize->onPrizeBoxTap(); }, nullptr},
        {QM_TAB_PRIZE, prize->buttonHome, [prize] { return !prize->areSomeTouchesBlocked(); },
         go(QM_TAB_MAIN), "prize->home tap"},
        {QM_TAB_PRIZE, prize->buttonVideo, visible(prize->buttonVideo),
         [prize] { prize->onWatchVideoAd(); }, "prize->watch video ad tap"},
        {QM_TAB_PRIZE, prize->buttonX, visible(prize->buttonX), [prize] { prize->onXTap(); },
         "prize->x tap"},
        {QM_TAB_PRIZE, prize->buttonShare, visible(prize->buttonShare),
         [prize] { prize->onShareTap(); }, "prize->share tap"},
    };

    QMEUBox* eu = _euBox;
    QMPopUpGameMode* mode = _gameModePopUp;
    _popUpRoutes = {
        {eu, eu->buttonOk, [eu] { eu->hide(); }},
        {eu, eu->buttonSeeMore,
         [eu] {
             // Both buttons of this pop-up close it; this one opens the privacy policy as well.
             eu->hide();
             QMEUBox::openPrivacyPolicy();
         }},
        {mode, mode->buttonClose, [mode] { mode->hide(); }},
        {mode, mode->buttonSinglePlayer,
         [this, mode] {
             mode->hide();
             actionStartGame(SINGLE);
         }},
        {mode, mode->buttonTwoPlayer,
         [this, mode] {
             mode->hide();
             actionStartGame(TWO);
         }},
    };

    // A flat list of the buttons in both tables, used to release presses when a swipe starts or a
    // touch is cancelled. Taking it from the routes means a button that can be selected can also
    // be released. The prize box row has no button and is left out.
    _buttons.clear();
    for (const TabRoute& r : _tabRoutes)
        if (r.button) _buttons.emplace_back(r.button);
    for (const PopUpRoute& r : _popUpRoutes) _buttons.emplace_back(r.button);
}

// Gives each page and each pop-up its own focus layer. Focus items need no actions of their own,
// because the buttons' actions stay in the route tables.
void QMSceneMenu::buildFocus() {
    engine::Focus& focus = engine::Stage::shared().focus();
    QMTabManager* pager = _tabManager;
    // Registers a layer for one page, with the shared handlers for arrow keys and back. The
    // condition asks the pager each time, so turning the page changes the active layer without
    // further calls.
    auto page = [&](QM_TAB_TYPE type) {
        int layer =
            focus.addLayer(this, [pager, type] { return pager->getCurrentTabType() == type; });
        focus.setKeys(layer, [this](const std::string& key) { return onPageKey(key); });
        focus.setBack(layer, [this] { pageBack(); });
        return layer;
    };
    auto add = [](int l, QMButton* b, bool isMain = false, std::function<bool()> usable = {}) {
        QMFocusRing::add(l, b, isMain, std::move(usable));
    };

    QMTabMain* main = QMTabMain::getInstance();
    int layer = page(QM_TAB_MAIN);
    add(layer, main->buttonPlay, true);
    add(layer, main->buttonPrize);
    add(layer, main->buttonLeaderboards);
    add(layer, main->buttonAchievements);
    add(layer, main->buttonStore);
    add(layer, main->buttonSettings);

    QMTabStatistics* stats = QMTabStatistics::getInstance();
    layer = page(QM_TAB_STATISTICS);
    add(layer, stats->buttonToday, true);
    add(layer, stats->buttonSevenDays);
    add(layer, stats->buttonAllTime);
    add(layer, stats->buttonHome);

    QMTabPromotion* promo = QMTabPromotion::getInstance();
    layer = page(QM_TAB_PROMOTION);
    add(layer, promo->buttonPlay, true);
    add(layer, promo->buttonHome);
    add(layer, promo->buttonRate);
    add(layer, promo->buttonFacebook);
    add(layer, promo->buttonAd);

    QMTabStore* store = QMTabStore::getInstance();
    layer = page(QM_TAB_STORE);
    // One of the two shows, in the same place.
    add(layer, store->buttonBuy, true);
    add(layer, store->buttonSelect, true);
    add(layer, store->buttonPrev);
    add(layer, store->buttonNext);
    add(layer, store->buttonHome);

    QMTabSetting* setting = QMTabSetting::getInstance();
    layer = page(QM_TAB_SETTING);
    add(layer, setting->buttonTutorial, true);
    add(layer, setting->buttonMusic);  // hidden: the focus passes it by
    add(layer, setting->buttonSound);
    add(layer, setting->buttonOurGamesInfo);
    add(layer, setting->buttonVideoAds);
    add(layer, setting->buttonHome);

    QMTabPrize* prize = QMTabPrize::getInstance();
    layer = page(QM_TAB_PRIZE);
    // The way on first: the close icon over an opened box, the box, the video.
    add(layer, prize->buttonX, true);
    QMPrizeBox* box = prize->prizeBox;
    // The box is not a QMButton, so its item is filled in by hand. The back picture is the node
    // because prizeBoxHit() tests that same picture, and an opened box can no longer be chosen.
    engine::Focus::Item boxItem;
    boxItem.node = box->getBack();
    boxItem.main = true;
    boxItem.usable = [box] { return !box->isOpened(); };
    focus.add(layer, std::move(boxItem));
    add(layer, prize->buttonVideo, true);
    add(layer, prize->buttonShare);
    // The same test as in the button's route, so the focus does not offer a button that would
    // refuse the press.
    add(layer, prize->buttonHome, false, [prize] { return !prize->areSomeTouchesBlocked(); });

    // The pop-ups over the pages; Escape is their close button.
    QMEUBox* eu = _euBox;
    layer = eu->addFocusLayer();
    add(layer, eu->buttonOk, true);
    add(layer, eu->buttonSeeMore);
    // Back counts as a tap on OK, and so runs that button's route.
    focus.setBack(layer, [&focus, eu] { focus.tap(eu->buttonOk->getTouchArea()); });

    QMPopUpGameMode* mode = _gameModePopUp;
    layer = mode->addFocusLayer();
    add(layer, mode->buttonSinglePlayer, true);
    add(layer, mode->buttonTwoPlayer);
    add(layer, mode->buttonClose);
    focus.setBack(layer, [&focus, mode] { focus.tap(mode->buttonClose->getTouchArea()); });
}

// Returns true when the key has been dealt with, including the cases where it is deliberately
// swallowed, and false for keys that mean nothing here.
bool QMSceneMenu::onPageKey(const std::string& key) {
    namespace keys = engine::keys;
    const bool left = key == keys::kLeft, right = key == keys::kRight;
    const bool pageUp = key == keys::kPageUp, pageDown = key == keys::kPageDown;
    if (!left && !right && !pageUp && !pageDown) return false;
    if (VESPER::VideoAd::isShowingVideoAd()) return true;  // as for touches
    engine::Focus& focus = engine::Stage::shared().focus();
    // Along a row first; past its end the arrow turns the page.
    if ((left || right) &&
        focus.move(left ? engine::Focus::Direction::Left : engine::Focus::Direction::Right, true))
        return true;
    QMTab* tab = _tabManager->getCurrentTab();
    if (tab && tab->isSwipeBlocked()) return true;  // as a swipe would be
    // Right and page down go one page on, left and page up one back. From the main page, index 3
    // in the pager order, right leads to statistics at 4. The page keys get here without trying a
    // move along the row first.
    _tabManager->move(_tabManager->getCurrentIndex() + (right || pageDown ? 1 : -1), true);
    return true;
}

// Back presses the page's home button instead of turning the page itself.
void QMSceneMenu::pageBack() {
    engine::Focus& focus = engine::Stage::shared().focus();
    QMButton* home = nullptr;
    switch (_tabManager->getCurrentTabType()) {
        case QM_TAB_PRIZE: {
            QMTabPrize* prize = QMTabPrize::getInstance();
            // While the close icon shows, back closes the opened box; a further back can then
            // leave the page.
            home = prize->buttonX->isVisible() ? prize->buttonX : prize->buttonHome;
            break;
        }
        case QM_TAB_STORE: home = QMTabStore::getInstance()->buttonHome; break;
        case QM_TAB_PROMOTION: home = QMTabPromotion::getInstance()->buttonHome; break;
        case QM_TAB_STATISTICS: home = QMTabStatistics::getInstance()->buttonHome; break;
        case QM_TAB_SETTING: home = QMTabSetting::getInstance()->buttonHome; break;
        // The main page is where home leads, so no button is chosen and back does nothing.
        case QM_TAB_MAIN: break;
    }
    // Through the touch routing, which knows when the icon may be pressed.
    if (home) focus.tap(home->getTouchArea());
}

bool QMSceneMenu::popupOpened() const {
    for (const auto& p : _popUps)
        if (p->isOpened()) return true;
    return false;
}

// Only asks for the mode; the pop-up's two player buttons go on to actionStartGame().
void QMSceneMenu::actionButtonPlay() {
    _gameModePopUp->show();
}

void QMSceneMenu::actionStartGame(GAMEMODE mode) {
    // Set before leaving, for the menu that is built after the match.
    ALREADY_PLAYED = true;
    // Stored first: the match reads the mode while it builds itself.
    Quillmoor::Params::setGAMEMODE(mode);
    Screens::goMatch();
}

// Keeps the gift icon moving while a prize is due. It asks on each update, since a prize can fall
// due while the menu is open.
void QMSceneMenu::update(float) {
    QMTabMain* main = QMTabMain::existingInstance();
    Quillmoor::PrizeManager* prizes = Quillmoor::PrizeManager::getInstance();
    if (!main || !prizes) return;
    QMButtonSmallIcons* gift = main->buttonPrize;
    const bool available = prizes->isPrizeAvailable();
    // Checking isAnimating() starts or stops the animation only on a change; otherwise it would be
    // started anew on every frame.
    if (available && !gift->isAnimating())
        gift->animStart();
    else if (!available && gift->isAnimating())
        gift->animStop();
}

bool QMSceneMenu::prizeBoxHit(engine::Vec2 worldPoint) const {
    QMTabPrize* prize = QMTabPrize::existingInstance();
    if (!prize) return false;
    QMPrizeBox* box = prize->prizeBox;
    // A node's own flag does not tell whether it can be seen, so each parent is checked too: one
    // hidden ancestor is enough to rule out a hit.
    for (const engine::Node* n = box; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // The back's bounding box is in the coordinates of its parent, the prize box, so the point is
    // brought into that space first.
    return box->getBack()->getBoundingBox().containsPoint(box->toLocal(worldPoint));
}

bool QMSceneMenu::onTouchBegan(const engine::Touch& touch) {
    // Nothing under a rewarded video takes a touch, also in the frames
    // between the ask and the video coming up.
    if (VESPER::VideoAd::isShowingVideoAd()) return false;
    // Each touch starts as a possible tap; onTouchMoved() may make it a swipe.
    _swiping = false;
    _touchStart = touch.getLocation();
    const engine::Vec2 at = touch.getLocation();
    if (!popupOpened()) {
        const QM_TAB_TYPE tab = _tabManager->getCurrentTabType();
        for (const TabRoute& r : _tabRoutes) {
            // Skipping rows without a button also matters for the next test: the prize box row has
            // no selectable function to call.
            if (r.tab != tab || !r.button) continue;
            // Every hit button is selected: the tests do not stop at the first.
            if (r.button->isTouchInside(at) && r.selectable()) r.button->select();
        }
    } else {
        // The pages under an open pop-up take nothing.
        for (const PopUpRoute& r : _popUpRoutes)
            if (r.popUp->isOpened() && r.button->isTouchInside(at)) r.button->select();
    }
    // Accepted even when no button was hit, because a swipe may start anywhere and the prize box
    // is judged only when the touch ends.
    return true;
}

void QMSceneMenu::onTouchMoved(const engine::Touch& touch) {
    // Positive when the finger has moved left: a start at 300 and a finger now at 280 give 20,
    // which passes the threshold of 10.
    const float travel = _touchStart.x - touch.getLocation().x;
    QMTab* tab = _tabManager->getCurrentTab();
    const bool swipeAllowed = !tab || !tab->isSwipeBlocked();
    // Tested only until the swipe runs, so swipeStart() is called once for it. A page that blocks
    // swipes also keeps its presses during a sideways drag.
    if (!_swiping && (travel > _swipeThreshold || travel < -_swipeThreshold) && swipeAllowed) {
        if (!popupOpened()) {
            _swiping = true;
            _tabManager->swipeStart();
        }
        // Also under a pop-up: a sideways drag cancels the press.
        for (auto& b : _buttons) b->unselect();
    }
    // The pager gets the whole distance from the start of the touch, not the step since the last
    // move.
    if (_swiping) _tabManager->swipeMove(travel);
}

void QMSceneMenu::onTouchEnded(const engine::Touch& touch) {
    // Read once, before any action runs. The play button opens a pop-up, and the touch that did so
    // must not go on to the pop-up's routes.
    const bool opened = popupOpened();
    // A running swipe always settles on a page, also when a pop-up opened
    // under the finger (the data-use notice opens 0.1 s after the menu).
    if (_swiping) {
        _swiping = false;
        _tabManager->swipeEnd();
        return;
    }
    if (!opened) {
        // Copied before the loop because an action may turn the page; the remaining rows are still
        // compared with the page that was pressed.
        const QM_TAB_TYPE tab = _tabManager->getCurrentTabType();
        for (const TabRoute& r : _tabRoutes) {
            if (r.tab != tab) continue;
            if (!r.button) {
                // The prize box goes by where the touch ends, not by a press.
                if (prizeBoxHit(touch.getLocation())) r.action();
                continue;
            }
            // The press made in onTouchBegan() decides; neither the end position nor the row's
            // test is looked at again.
            if (!r.button->isSelected()) continue;
            // Released before the action, which may leave this screen, so that no press stays
            // behind.
            r.button->unselect();
            if (r.logLine) engine::log("%s", r.logLine);
            r.action();
        }
        return;
    }
    for (const PopUpRoute& r : _popUpRoutes) {
        // The pop-up is checked again for each row, since an earlier action may just have closed
        // it.
        if (!r.popUp->isOpened() || !r.button->isSelected()) continue;
        r.button->unselect();
        r.action();
    }
}

void QMSceneMenu::onTouchCancelled(const engine::Touch&) {
    // A press left selected would fire at the end of the next touch, wherever
    // that one began.
    for (auto& b : _buttons) b->unselect();
    // A cancelled swipe still has to settle on a page, but no button action runs.
    if (_swiping) _tabManager->swipeEnd();
    _swiping = false;
}
