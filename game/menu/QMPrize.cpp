/*
 * Builds a prize as a layer round one centred picture, and keeps the prize name and text for
 * whoever reveals it.
 */
#include "game/menu/QMPrize.h"

#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/ui/QMButton.h"

QMPrize* QMPrize::createWithSpriteNameAndPrizeName(const std::string& spriteFrameName,
                                                   QMPrizeName prizeName,
                                                   const std::string& description) {
    return engine::makeFloating(new QMPrize, [&](QMPrize* p) {
        return p->initWithSpriteNameAndPrizeName(spriteFrameName, prizeName, description);
    });
}

bool QMPrize::initWithSpriteNameAndPrizeName(const std::string& spriteFrameName,
                                             QMPrizeName prizeName,
                                             const std::string& description) {
    if (!engine::Layer::init()) return false;
    _prizeName = prizeName;
    _description = description;
    _sprite = engine::Sprite::fromFrame(spriteFrameName);
    _sprite->setPosition(0, 0);
    // The coin prizes listed here take the palette's coin colour, while other prizes keep the
    // colours of their picture. A further coin prize needs its name added to get the tint.
    if (prizeName == COINS_10 || prizeName == COINS_25 || prizeName == COINS_50)
        _sprite->setColor(QMColorManager::getColor3B(QMCOLOR_COINS));
    addChild(_sprite);
    setContentSize(_sprite->getContentSize());
    return true;
}
