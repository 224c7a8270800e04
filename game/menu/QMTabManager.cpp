/*
 * Places the pages side by side in one wide container and shows one of them by shifting that
 * container left. Page changes by type or by swipe end in move(), which keeps the index, the type,
 * the focus hooks and the dots in step. A swipe runs as swipeStart(), any number of swipeMove()
 * calls, then swipeEnd(), which settles the row on a page.
 */
#include "game/menu/QMTabManager.h"

#include "engine/core/IntervalActions.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/menu/QMTab.h"
#include "game/progress/Formatting.h"
#include "game/progress/Params.h"
#include "game/ui/QMButton.h"

namespace {
constexpr double kSlideSeconds = 0.2;
// A swipe longer than this share of the width turns the page.
constexpr float kSwipeShare = 0.1f;
}  // namespace

QMTabManager* QMTabManager::createWithTabs(const std::vector<QMTab*>& tabs) {
    return engine::makeFloating(new QMTabManager,
                                [&](QMTabManager* m) { return m->initWithTabs(tabs); });
}

bool QMTabManager::initWithTabs(const std::vector<QMTab*>& tabs) {
    if (!engine::Layer::init()) return false;
    _size = Quillmoor::Params::VISIBLE_SIZE;
    // Null pages are skipped without leaving a gap, so an index counts the pages kept, not the
    // entries of the list passed in.
    for (QMTab* tab : tabs)
        if (tab) _tabs.emplace_back(tab);
    const int n = static_cast<int>(_tabs.size());
    if (n > 0) _currentTabType = _tabs[0]->getTabType();
    _currentIndex = 0;
    // With no pages this is -1, so move() refuses every index and never reaches into the empty
    // list.
    _maxIndex = n - 1;
    _minIndex = 0;

    _container = engine::Layer::create();
    _container->setContentSize({_size.width * n, _size.height});
    _container->setPosition(0, 0);
    addChild(_container, 10);

    _dotsLayer = engine::Layer::create();
    const std::string dotFrame =
        "qm_dot_" + Quillmoor::to_string(Quillmoor::Params::TAB_DOTS_SHAPE) + ".png";
    for (int i = 0; i < n; ++i) {
        QMTab* tab = _tabs[i].get();
        tab->setPosition(i * _size.width, 0);
        _container->addChild(tab, 10);

        engine::Sprite* dot = engine::Sprite::fromFrame(dotFrame);
        engine::Size d = dot->getContentSize();
        dot->setPosition(i * d.width * 1.5f, 0);
        _dotsLayer->addChild(dot, 1);
        _dots.emplace_back(dot);
        // Ends as the distance from the first dot's centre to the last one's.
        _dotsLayer->setContentSize({d.width * 1.5f * i, d.height});
    }
    dotsUpdate();
    // Centres the dots by their centres: six dots 10 wide span 75, so the first stands 37.5 left
    // of the middle and the last 37.5 right of it.
    _dotsLayer->setPosition(_size.width * 0.5f - _dotsLayer->getContentSize().width * 0.5f, 10);
    addChild(_dotsLayer, 20);

    // Opens on the third page. Page 0 counts as current until then, so it hears unfocus() without
    // an earlier focus(); a page's hook must bear that. With fewer than three pages nothing moves
    // and page 0 stays current.
    move(2, false);
    return true;
}

QMTab* QMTabManager::getCurrentTab() const {
    return getTab(_currentIndex);
}

QMTab* QMTabManager::getTab(int index) const {
    if (index < 0 || index >= getTabCount()) return nullptr;
    return _tabs[index].get();
}

engine::Sprite* QMTabManager::getDot(int index) const {
    if (index < 0 || index >= static_cast<int>(_dots.size())) return nullptr;
    return _dots[index].get();
}

void QMTabManager::dotsUpdate() {
    for (auto& dot : _dots) QMButton::paint(dot.get(), QMCOLOR_PAGE_DOT_OFF);
    if (engine::Sprite* current = getDot(_currentIndex))
        QMButton::paint(current, QMCOLOR_PAGE_DOT_ON);
}

// The hooks run as the slide starts, not when it arrives. The old page must hear unfocus() before
// _currentIndex changes, because getCurrentTab() looks it up by that index.
void QMTabManager::move(int index, bool animated) {
    if (index < _minIndex || index > _maxIndex) return;
    engine::Vec2 target{-_size.width * index, 0};
    if (animated) {
        _container->stopAllActions();
        _container->run(engine::MoveTo::create(kSlideSeconds, target));
    } else {
        _container->setPosition(target);
    }
    // A page shown again also hears unfocus() then focus().
    if (QMTab* old = getCurrentTab()) old->unfocus();
    _currentIndex = index;
    _currentTabType = _tabs[index]->getTabType();
    _tabs[index]->focus();
    dotsUpdate();
}

// Picks the first page of that type; a type no page has leaves everything as it is.
void QMTabManager::gotoTab(QM_TAB_TYPE type, bool animated) {
    for (int i = 0; i < getTabCount(); ++i) {
        if (_tabs[i]->getTabType() == type) {
            move(i, animated);
            return;
        }
    }
}

void QMTabManager::swipeStart() {
    _swipeStartX = _container->getPositionX();
    // Cleared so that a swipe ending without a move does not reuse the last distance and turn the
    // page.
    _swipeDelta = 0;
}

// The delta is the distance from the swipe's start, not from the last call, and is positive
// towards the next page: from -640, a delta of 50 puts the row at -690.
void QMTabManager::swipeMove(float delta) {
    _swipeDelta = delta;
    // No limits: the row follows the finger past the first and last page too.
    _container->setPositionX(_swipeStartX - delta);
}

void QMTabManager::swipeEnd() {
    // At a width of 320 the limit is 32: a delta of 40 on page 2 leads to page 3, while 20 slides
    // back to page 2. There is no wrapping, so a long swipe past either end also slides back.
    const float threshold = _size.width * kSwipeShare;
    if (_swipeDelta > 0) {
        if (_swipeDelta > threshold && _currentIndex + 1 <= _maxIndex)
            move(_currentIndex + 1, true);
        else
            move(_currentIndex, true);
    } else {
        if (_swipeDelta < -threshold && _currentIndex - 1 >= _minIndex)
            move(_currentIndex - 1, true);
        else
            move(_currentIndex, true);
    }
}
