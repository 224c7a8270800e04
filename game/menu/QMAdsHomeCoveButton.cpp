/*
 * Shows a built-in picture and checks on each update whether the downloaded promotion has arrived.
 * Once it has, its picture is laid over the same spot and the updates stop. The flag set at that
 * moment also switches the tap's target, so a tap leads to what the player sees.
 */
#include "game/menu/QMAdsHomeCoveButton.h"

#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/services/UrlOpener.h"
#include "game/bridge/GameConfiguration.h"
#include "game/progress/QMColorManager.h"
#include "game/bridge/QMAdsHomeCove.h"
#include "game/ui/QMButton.h"

namespace {
// The store link the promoted game's id is appended to; the URL opener turns
// it into the configured store web page and checks the id.
constexpr const char* kStoreDetails = "market://details?id=";
}  // namespace

QMAdsHomeCoveButton* QMAdsHomeCoveButton::create() {
    return engine::makeFloating(new QMAdsHomeCoveButton,
                                [](QMAdsHomeCoveButton* b) { return b->init(); });
}

bool QMAdsHomeCoveButton::init() {
    if (!QMButton::init()) return false;
    _placeholder = engine::Sprite::fromFrame("qm_ad_moreapps.png");
    _placeholder->setPosition(0, 0);
    addChild(_placeholder, 10);
    const engine::Size picture = _placeholder->getContentSize();

    _border = engine::NineSliceSprite::fromFrame("qm_square.png");
    // Three points wider on each side: a picture 100 wide gets a border of 106. It lies at 9,
    // behind the picture at 10, so just the rim shows.
    _border->setContentSize({picture.width + 6, picture.height + 6});
    _border->setPosition(0, 0);
    QMButton::paint(_border, QMCOLOR_BUTTON_OUTLINE);
    addChild(_border, 9);

    _highlight = engine::NineSliceSprite::fromFrame("qm_square.png");
    _highlight->setContentSize(picture);
    _highlight->setPosition(0, 0);
    QMButton::paint(_highlight, QMCOLOR_BUTTON_HIGHLIGHT);
    _highlight->setVisible(false);
    addChild(_highlight, 20);

    _touchArea = _highlight;
    _outlined = true;  // the square border, 3 points round the picture
    _faceMargin = 0;
    setContentSize(picture);
    startUpdates();
    return true;
}

void QMAdsHomeCoveButton::update(float) {
    if (!QMAdsHomeCove::AD_READY) return;
    engine::log("QMAdsHomeCoveButton AD is READY!");
    // The ready flag alone is not enough; without a texture the next update tries again.
    if (!QMAdsHomeCove::_adTexture) return;
    engine::log("QMAdsHomeCoveButton _adTexture is not null");
    _adSprite = engine::Sprite::fromTexture(QMAdsHomeCove::_adTexture);
    _adSprite->setPosition(0, 0);
    // An art scale of 2 draws the picture at 0.5. At 15 it covers the placeholder but stays under
    // the highlight at 20, so a press still shows on it.
    _adSprite->setScale(engine::Stage::shared().getArtScale() * 0.25f);
    addChild(_adSprite, 15);
    _placeholder->setVisible(false);
    _adLoaded = true;
    // Without this each later update would add another sprite.
    stopUpdates();
}

std::string QMAdsHomeCoveButton::tapTarget() const {
    auto& config = engine::Configuration::shared();
    if (_adLoaded)
        return kStoreDetails + config.getString(kConfigPackagePrefix) + QMAdsHomeCove::_adId;
    return config.getString(kConfigDeveloperPageLink);
}

void QMAdsHomeCoveButton::tap() {
    engine::UrlOpener::shared().openUrl(tapTarget());
}

// Sets the state itself and does not call the base class's version.
void QMAdsHomeCoveButton::select() {
    _selected = true;
    _highlight->setVisible(true);
}

void QMAdsHomeCoveButton::unselect() {
    _selected = false;
    _highlight->setVisible(false);
}
