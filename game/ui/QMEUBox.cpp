/*
 * Fills the pop-up base with a title, a text and two buttons, and remembers in the preferences
 * that the notice was closed. The box is built at the first getInstance and forgotten when it is
 * destroyed. The stored flag and the privacy page are reached through static methods that need no
 * box, and the buttons get no actions here.
 */
#include "game/ui/QMEUBox.h"

#include <string>

#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/services/Prefs.h"
#include "engine/services/UrlOpener.h"
#include "game/bridge/GameConfiguration.h"
#include "game/ui/QMButtonText.h"

QMEUBox* QMEUBox::_instance = nullptr;

QMEUBox* QMEUBox::getInstance() {
    if (!_instance)
        _instance = engine::makeFloating(new QMEUBox, [](QMEUBox* b) { return b->init(); });
    return _instance;
}

QMEUBox::~QMEUBox() {
    // Without this, getInstance would go on returning the destroyed box; cleared, it builds a new
    // one.
    if (_instance == this) _instance = nullptr;
}

bool QMEUBox::init() {
    // The base goes first: it creates frame and content and sets the size that panelCenter() is
    // worked out from.
    if (!QMPopUp::init()) return false;
    // Replaces the base's 260 x 220 panel. Half the height is 120, so the buttons at 85 below the
    // centre sit 35 points above the lower edge, and the title 35 below the upper one.
    frame->setContentSize({290, 240});
    engine::Vec2 f = panelCenter();

    buttonOk = QMButtonText::createWithText("OK", {80, 40}, true);
    buttonOk->setPosition(f.x + 5 + 80, f.y - 85);
    content->addChild(buttonOk, 110);

    buttonSeeMore = QMButtonText::createWithText("See more...", {130, 40}, true);
    buttonSeeMore->setPosition(f.x - 5 - 60, f.y - 85);
    content->addChild(buttonSeeMore, 110);

    titleLabel = engine::Label::fromFont(
        "raleway_bold.fnt", "Information for users residing\n in the European Union",
        engine::TextHAlignment::Center);
    titleLabel->setScale(0.7f);
    titleLabel->setColor(engine::Color3B::black());
    titleLabel->setPosition(f.x, f.y + 85);
    content->addChild(titleLabel, 14);

    bodyLabel = engine::Label::fromFont(
        "raleway.fnt",
        "We use device identifiers to personalise content\n and ads, to provide social media "
        "features and to\n analyse our traffic. We also share such identifiers\n and other "
        "information from your device with our\n social media, advertising and analytics "
        "partners.",
        engine::TextHAlignment::Center);
    bodyLabel->setScale(0.6f);
    bodyLabel->setColor(engine::Color3B::black());
    bodyLabel->setPosition(f.x, f.y + 15);
    content->addChild(bodyLabel, 14);
    return true;
}

void QMEUBox::show() {
    QMPopUp::show();
}

void QMEUBox::hide() {
    QMPopUp::hide();
    // Stored as soon as closing starts, not after the animation, so leaving the game in between
    // does not bring the notice back.
    setShown();
}

bool QMEUBox::wasShown() {
    // A flag that was never stored reads as false, which is the state of a new player.
    return engine::Prefs::shared().getBool(kShownKey, false);
}

void QMEUBox::setShown() {
    // A failed write is only logged; the box closes all the same.
    if (!engine::Prefs::shared().setBool(kShownKey, true))
        engine::log("QMEUBox: could not store %s; the notice will show again next time", kShownKey);
}

bool QMEUBox::openPrivacyPolicy() {
    // Declaring again keeps a value the configuration file set.
    declareGameConfiguration();
    std::string url = engine::Configuration::shared().getString(kConfigPrivacyPolicyLink);
    if (!engine::UrlOpener::shared().openUrl(url)) {
        engine::log("QMEUBox: the privacy policy page (%s = %s) could not be opened",
                    kConfigPrivacyPolicyLink, url.c_str());
        return false;
    }
    return true;
}
