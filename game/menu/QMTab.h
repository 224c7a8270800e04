// The base of the six home-screen pages: a full-screen layer with a heading,
// the hooks the pager calls when the page comes on screen or leaves it, and
// two flags by which a page holds the swipe or some of its buttons back.
#pragma once

#include "engine/core/Layer.h"
#include "game/menu/QMTabType.h"

namespace engine {
class Label;
}
class QMButtonSmallIcons;

class QMTab : public engine::Layer {
  public:
    // The page is now the one on screen (also when it is shown again).
    virtual void focus() {}
    // The page is leaving the screen, or is about to be shown again.
    virtual void unfocus() {}

    QM_TAB_TYPE getTabType() const { return _tabType; }
    void swipeBlock() { _swipeBlocked = true; }
    void swipeUnblock() { _swipeBlocked = false; }
    bool isSwipeBlocked() const { return _swipeBlocked; }
    void someTouchesBlock() { _someTouchesBlocked = true; }
    void someTouchesUnblock() { _someTouchesBlocked = false; }
    bool areSomeTouchesBlocked() const { return _someTouchesBlocked; }

    engine::Label* getTitle() const { return _title; }

  protected:
    QMTab() = default;
    // The common part every page runs before building its own content.
    bool initTab(QM_TAB_TYPE type);
    // The home icon every page but the main one has, in the top-left corner
    // one gap from both edges.
    QMButtonSmallIcons* addHomeButton();

    QM_TAB_TYPE _tabType = QM_TAB_MAIN;
    engine::Size _size;
    engine::Label* _title = nullptr;

  private:
    bool _swipeBlocked = false;
    bool _someTouchesBlocked = false;
};
