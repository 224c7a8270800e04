/*
 * Shows the game's buttons and pop-ups on six pages that turn after a set time, on a touch or by
 * key. init sets up what lasts for the whole scene: the title, the three shared pop-ups, the focus
 * layers and the touch listener. showPage then clears the previous page and builds the next one,
 * so the page number, page time, button list and open pop-up change together there. Touches only
 * show a button's pressed look and turn the page; the handlers here do not start the button's
 * action.
 */
#include "game/app/QMSceneUiGallery.h"

#include "engine/core/KeyNames.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "game/progress/QMColorManager.h"
#include "game/popups/QMPopUpGameMode.h"
#include "game/popups/QMPopUpPauseGame.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMButtonTextOnOff.h"
#include "game/ui/QMButtonTextSelected.h"
#include "game/ui/QMEUBox.h"
#include "game/ui/QMFocusRing.h"

namespace {

// showPage indexes this by page number, so the titles must stay in the order of the PAGE_
// constants. A new page without a title would leave a null pointer here, which cannot be joined to
// a string.
const char* const kPageTitles[QMSceneUiGallery::PAGE_COUNT] = {
    "icon buttons", "play and text buttons", "on/off and choice buttons",
    "EU notice",    "pause pop-up",          "game-mode pop-up"};

// Indexed by the numeric value of QMBUTTON_SMALL_ICONS_TYPE in buildIconButtons, so a name out of
// order would put the wrong caption under an icon.
const char* const kIconNames[QMButtonSmallIcons::kTypeCount] = {
    "ACHIEVEMENTS", "LEADERBOARDS", "SETTINGS", "RATE",     "SHOP",       "CLOSE",
    "HOME",         "TUTORIAL",     "INFO",     "FACEBOOK", "ARROW_LEFT", "ARROW_RIGHT",
    "SHARE",        "VIDEO",        "GIFT",     "PAUSE"};

constexpr float kCaptionScale = 0.45f;

}  // namespace

engine::Scene* QMSceneUiGallery::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (QMSceneUiGallery* layer = create()) scene->addChild(layer);
    return scene;
}

QMSceneUiGallery* QMSceneUiGallery::create() {
    return engine::makeFloating(new QMSceneUiGallery,
                                [](QMSceneUiGallery* g) { return g->init(); });
}

bool QMSceneUiGallery::init() {
    if (!initWithColor(QMColorManager::getColor4B(QMCOLOR_BACKGROUND))) return false;
    _visibleSize = engine::Stage::shared().getVisibleSize();

    // Starts empty because showPage writes the text, so the label has to exist before the first
    // page is shown. At depth 50 it lies over the page node (10) and under the pop-ups (2000).
    _titleLabel =
        engine::Label::fromFont("raleway_bold.fnt", "", engine::TextHAlignment::Center);
    _titleLabel->setScale(0.6f);
    _titleLabel->setPosition(_visibleSize.width * 0.5f, _visibleSize.height - 16);
    QMButton::paint(_titleLabel, QMCOLOR_TEXT);
    addChild(_titleLabel, 50);

    // Over the pages, as the scenes that own them place them.
    QMPopUp* popUps[] = {QMEUBox::getInstance(), QMPopUpPauseGame::getInstance(),
                         QMPopUpGameMode::getInstance()};
    // The pop-ups are added once and stay children of this layer; turning pages only shows and
    // hides them. They are not part of the page node, so removing that node leaves them alone.
    for (QMPopUp* p : popUps) {
        if (!p) return false;
        p->setPosition(0, 0);
        addChild(p, 2000);
        _popUps.push_back(p);
    }

    // The gallery and each pop-up have a focus layer of their own, and all of them get the same
    // key handler. Without it on the pop-ups' layers, the page keys and Escape would not be handed
    // to onKey from there.
    engine::Focus& focus = engine::Stage::shared().focus();
    auto keys = [this](const std::string& key) { return onKey(key); };
    _focusLayer = focus.addLayer(this);
    focus.setKeys(_focusLayer, keys);
    QMEUBox* eu = QMEUBox::getInstance();
    QMPopUpPauseGame* pause = QMPopUpPauseGame::getInstance();
    QMPopUpGameMode* mode = QMPopUpGameMode::getInstance();
    // These lists give the order in which buttons join the focus ring, with the first one flagged
    // in the add call. The lists in showPage serve touches instead and may be ordered differently.
    const std::vector<std::pair<QMPopUp*, std::vector<QMButton*>>> popUpButtons = {
        {eu, {eu->buttonOk, eu->buttonSeeMore}},
        {pause, {pause->buttonResume, pause->buttonHome}},
        {mode, {mode->buttonSinglePlayer, mode->buttonTwoPlayer, mode->buttonClose}}};
    for (const auto& [popUp, buttons] : popUpButtons) {
        const int layer = popUp->addFocusLayer();
        focus.setKeys(layer, keys);
        for (QMButton* b : buttons) QMFocusRing::add(layer, b, b == buttons.front());
    }

    engine::TouchListener listener;
    listener.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
    listener.ended = [this](const engine::Touch& t) { onTouchEnded(t); };
    // A cancelled touch only drops the pressed look; unlike an ended one it does not turn the
    // page.
    listener.cancelled = [this](const engine::Touch&) {
        if (_pressed) _pressed->unselect();
        _pressed = nullptr;
    };
    engine::Stage::shared().touchDispatcher().addListener(this, std::move(listener));

    // Comes after the rest of the setup because building a page uses the title label and
    // _focusLayer.
    showPage(PAGE_ICON_BUTTONS);
    startUpdates();
    return true;
}

void QMSceneUiGallery::update(float dt) {
    // showPage sets this back to zero, so a page reached by key or touch also gets its full time.
    _pageTime += dt;
    // 180 frames of 1/60 s make exactly one page's time.
    if (_pageTime >= kPageSeconds - 1e-6) nextPage();
}

// The page must be from 0 to PAGE_COUNT - 1, as it indexes the titles. The pressed button is
// released first, while it still exists: removing the page node can destroy its buttons, and
// _pressed and _pageButtons are plain pointers that would then dangle.
void QMSceneUiGallery::showPage(int page) {
    if (_pressed) _pressed->unselect();
    _pressed = nullptr;
    if (_pageNode) _pageNode->removeFromParent();
    _pageButtons.clear();
    // Naming QMPopUp:: in the call below turns off virtual dispatch, so a pop-up's own version of
    // hide is passed over.
    if (_openPopUp) {
        // The gallery is not the player closing the notice: no stored flag.
        _openPopUp->QMPopUp::hide();
        _openPopUp = nullptr;
    }

    _page = page;
    _pageTime = 0;
    // The shown number counts from one: page 3 reads "UI gallery 4/6: EU notice".
    _titleLabel->setString("UI gallery " + std::to_string(page + 1) + "/" +
                           std::to_string(PAGE_COUNT) + ": " + kPageTitles[page]);
    // A fresh node for each page holds its buttons and captions, so removing that one node clears
    // them all. On the pop-up pages it stays empty.
    _pageNode = engine::Node::create();
    addChild(_pageNode, 10);

    switch (page) {
        case PAGE_ICON_BUTTONS:
            buildIconButtons();
            break;
        case PAGE_PLAY_AND_TEXT_BUTTONS:
            buildPlayAndTextButtons();
            break;
        case PAGE_ON_OFF_AND_CHOICE_BUTTONS:
            buildOnOffAndChoiceButtons();
            break;
        // Pop-up pages pass on only the buttons that touches should find; their focus entries were
        // made once in init.
        case PAGE_EU_NOTICE: {
            QMEUBox* box = QMEUBox::getInstance();
            openPopUp(box, {box->buttonOk, box->buttonSeeMore});
            break;
        }
        case PAGE_PAUSE: {
            QMPopUpPauseGame* pause = QMPopUpPauseGame::getInstance();
            openPopUp(pause, {pause->buttonHome, pause->buttonResume});
            break;
        }
        case PAGE_GAME_MODE: {
            QMPopUpGameMode* mode = QMPopUpGameMode::getInstance();
            openPopUp(mode, {mode->buttonClose, mode->buttonSinglePlayer, mode->buttonTwoPlayer});
            break;
        }
        default:
            break;
    }
}

// Puts a button on the current page, in the touch list and in the gallery's focus layer, so
// _pageNode must already exist. The caption goes 10 below the button's lower edge: a button 60
// tall at y 346 has its caption at 346 - 30 - 10 = 306.
void QMSceneUiGallery::place(QMButton* button, float x, float y, const std::string& caption) {
    button->setPosition(x, y);
    _pageNode->addChild(button, 10);
    _pageButtons.push_back(button);
    QMFocusRing::add(_focusLayer, button);
    engine::Label* label =
        engine::Label::fromFont("raleway.fnt", caption, engine::TextHAlignment::Center);
    label->setScale(kCaptionScale);
    label->setPosition(x, y - button->getContentSize().height * 0.5f - 10);
    QMButton::paint(label, QMCOLOR_TEXT);
    _pageNode->addChild(label, 10);
}

void QMSceneUiGallery::buildIconButtons() {
    const float W = _visibleSize.width;
    const float top = _visibleSize.height - 70;
    const float dx = W / 4, dy = 74;
    // Four columns, filled row by row; the half centres each icon in its column. On a 320 by 426
    // screen, icon 5 is in column 1 of row 1, at x 80 * 1.5 = 120 and y 356 - 74 = 282.
    for (int i = 0; i < QMButtonSmallIcons::kTypeCount; ++i) {
        auto type = static_cast<QMBUTTON_SMALL_ICONS_TYPE>(i);
        place(QMButtonSmallIcons::createWithButtonType(type), dx * (i % 4 + 0.5f),
              top - dy * static_cast<float>(i / 4), kIconNames[i]);
    }
    // The fifth row, under the four rows of icon types, shows the states: on a 426-high screen it
    // is at 356 - 296 = 60.
    const float y = top - dy * 4;
    QMButtonSmallIcons* pressed = QMButtonSmallIcons::createWithButtonType(ICON_HOME);
    place(pressed, W / 6, y, "pressed");
    pressed->select();
    QMButtonSmallIcons* bouncing = QMButtonSmallIcons::createWithButtonType(ICON_GIFT);
    place(bouncing, W / 2, y, "bouncing");
    bouncing->animStart();
    QMButtonSmallIcons* disabled = QMButtonSmallIcons::createWithButtonType(ICON_SHARE);
    place(disabled, W * 5 / 6, y, "disabled (same look)");
    disabled->disable();
}

// Sizes are the ones the game's screens use.
void QMSceneUiGallery::buildPlayAndTextButtons() {
    const float W = _visibleSize.width;
    const float left = W * 0.27f, right = W * 0.73f;
    float y = _visibleSize.height - 80;
    // One row for each face, 95 apart. On a 426-high screen they are at 346 and 251, which leaves
    // y at 156 for the text button and 81 for the last row.
    for (bool firstShape : {true, false}) {
        const char* shape = firstShape ? "first face" : "second face";
        place(QMButtonPlay::createWithParams({130, 60}, firstShape), left, y,
              std::string("play, ") + shape);
        QMButtonPlay* playPressed = QMButtonPlay::createWithParams({130, 60}, firstShape);
        place(playPressed, right, y, "pressed");
        playPressed->select();
        y -= 95;
    }
    place(QMButtonText::createWithText("PLAY AGAIN", {160, 50}, true), W * 0.5f, y, "text");
    y -= 75;
    QMButtonText* pressed = QMButtonText::createWithText("NO", {50, 50}, true);
    place(pressed, W / 6, y, "pressed");
    pressed->select();
    QMButtonText* disabled = QMButtonText::createWithText("BUY", {80, 40}, true);
    place(disabled, W / 2, y, "disabled");
    disabled->disable();
    place(QMButtonText::createWithText("OK", {80, 40}, false), W * 5 / 6, y, "second face");
}

void QMSceneUiGallery::buildOnOffAndChoiceButtons() {
    const float W = _visibleSize.width;
    const engine::Size toggle{240, 50};
    // Each row steps y down by its own amount: a 426-high screen gives 361, 289, 217, 147 and 92.
    float y = _visibleSize.height - 65;
    place(QMButtonTextOnOff::createWithText("SOUND: ON", "SOUND: OFF", toggle, true, true),
          W * 0.5f, y, "on");
    y -= 72;
    // The longest toggle text of the settings page.
    place(QMButtonTextOnOff::createWithText("OUR GAMES INFO: ON", "OUR GAMES INFO: OFF", toggle,
                                            false, true),
          W * 0.5f, y, "off");
    y -= 72;
    QMButtonTextOnOff* pressed =
        QMButtonTextOnOff::createWithText("TUTORIAL: ON", "TUTORIAL: OFF", toggle, true, true);
    place(pressed, W * 0.5f, y, "on, pressed");
    pressed->select();
    y -= 70;
    // The statistics tab's period buttons: 70 x 30, second face, 85 apart.
    const engine::Size period{70, 30};
    // At 85 apart, buttons 70 wide leave a gap of 15 between them.
    place(QMButtonTextSelected::createWithText("TODAY", period, false, false), W * 0.5f - 85, y,
          "not chosen");
    place(QMButtonTextSelected::createWithText("7 DAYS", period, true, false), W * 0.5f, y,
          "chosen");
    QMButtonTextSelected* choicePressed =
        QMButtonTextSelected::createWithText("ALL TIME", period, false, false);
    place(choicePressed, W * 0.5f + 85, y, "pressed");
    choicePressed->select();
    y -= 55;
    // Chosen and pressed are separate states, so this one shows both at once.
    QMButtonTextSelected* chosenPressed =
        QMButtonTextSelected::createWithText("7 DAYS", period, true, false);
    place(chosenPressed, W * 0.5f, y, "chosen, pressed");
    chosenPressed->select();
}

// Remembers the pop-up so that the next showPage hides it, and makes its buttons the ones touches
// are tested against.
void QMSceneUiGallery::openPopUp(QMPopUp* popUp, std::vector<QMButton*> buttons) {
    _openPopUp = popUp;
    _pageButtons = std::move(buttons);
    popUp->show();
}

// The first button under the touch wins. One built in its pressed look is not kept in _pressed, so
// the end of the touch does not unselect it. The result is true even when no button was hit, as a
// touch anywhere may turn the page.
bool QMSceneUiGallery::onTouchBegan(const engine::Touch& touch) {
    for (QMButton* b : _pageButtons) {
        if (b->isTouchInside(touch.getLocation())) {
            _pressed = b;
            // A button that already shows its pressed look keeps it.
            if (!b->isSelected())
                b->select();
            else
                _pressed = nullptr;
            break;
        }
    }
    return true;
}

// Returns whether the key was used. Left and right turn the page only when the focus could not
// move that way; Escape goes back to the first page.
bool QMSceneUiGallery::onKey(const std::string& key) {
    namespace keys = engine::keys;
    const bool left = key == keys::kLeft, right = key == keys::kRight;
    if (left || right) {
        // Along a row first; past its end the arrow turns the page.
        if (engine::Stage::shared().focus().move(
                left ? engine::Focus::Direction::Left : engine::Focus::Direction::Right, true))
            return true;
    } else if (key == keys::kEscape) {
        showPage(PAGE_ICON_BUTTONS);
        return true;
    } else if (key != keys::kPageUp && key != keys::kPageDown) {
        return false;
    }
    // Going back adds PAGE_COUNT - 1 instead of subtracting 1, which keeps the remainder from
    // being negative: from page 0 it is (0 + 5) % 6 = 5, the last page.
    const bool forward = right || key == keys::kPageDown;
    showPage((_page + (forward ? 1 : PAGE_COUNT - 1)) % PAGE_COUNT);
    return true;
}

// Turns the page whether or not a button was hit. The button is released before that, while its
// page is still there.
void QMSceneUiGallery::onTouchEnded(const engine::Touch&) {
    if (_pressed) _pressed->unselect();
    _pressed = nullptr;
    nextPage();
}
