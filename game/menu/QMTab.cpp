/*
 * Sets up what the pages share: the type, the screen size, an empty heading and, on request, a
 * home icon.
 */
#include "game/menu/QMTab.h"

#include "engine/render/Label.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/Params.h"
#include "game/ui/QMButton.h"
#include "game/ui/QMButtonSmallIcons.h"

bool QMTab::initTab(QM_TAB_TYPE type) {
    if (!engine::Layer::init()) return false;
    _tabType = type;
    _size = Quillmoor::Params::VISIBLE_SIZE;
    _title = engine::Label::fromFont(Quillmoor::Params::QM_TAB_FONT, "",
                                             engine::TextHAlignment::Center);
    _title->setPosition(_size.width * 0.5f, _size.height - 35);
    QMButton::paint(_title, QMCOLOR_TEXT);
    addChild(_title, 100);
    return true;
}

// Needs initTab() to have run, since it reads _size. The position is the icon's centre, hence the
// half sizes: an icon 40 wide gets x = 27.
QMButtonSmallIcons* QMTab::addHomeButton() {
    constexpr float G = 7;
    QMButtonSmallIcons* home = QMButtonSmallIcons::createWithButtonType(ICON_HOME);
    const engine::Size icon = home->getContentSize();
    home->setPosition(icon.width * 0.5f + G, _size.height - G - icon.height * 0.5f);
    addChild(home, 15);
    return home;
}
