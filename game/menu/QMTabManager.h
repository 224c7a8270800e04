// The home screen's pager: the six pages side by side in one wide container,
// a slide to a page on request, a container that follows the finger during a
// sideways swipe and settles on a page when it lifts, and one dot per page.
// It tells the pages when they come on screen (focus) and leave it (unfocus).
#pragma once

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "game/menu/QMTabType.h"

namespace engine {
class Sprite;
}
class QMTab;

class QMTabManager : public engine::Layer {
  public:
    static QMTabManager* createWithTabs(const std::vector<QMTab*>& tabs);
    virtual bool initWithTabs(const std::vector<QMTab*>& tabs);

    // Shows page `index`; an index outside the pages does nothing. The page
    // counts as current at once, not when the 0.2 s slide ends.
    void move(int index, bool animated);
    // Shows the first page of this type; no page of the type, nothing.
    void gotoTab(QM_TAB_TYPE type, bool animated);

    // The swipe: delta is the sideways travel since the touch began, start x
    // minus current x (positive: the finger moved left).
    void swipeStart();
    void swipeMove(float delta);
    void swipeEnd();

    void dotsUpdate();

    QM_TAB_TYPE getCurrentTabType() const { return _currentTabType; }
    QMTab* getCurrentTab() const;
    int getCurrentIndex() const { return _currentIndex; }
    int getTabCount() const { return static_cast<int>(_tabs.size()); }
    QMTab* getTab(int index) const;
    engine::Layer* getContainer() const { return _container; }
    engine::Layer* getDotsLayer() const { return _dotsLayer; }
    engine::Sprite* getDot(int index) const;

  private:
    QMTabManager() = default;

    engine::Size _size;
    std::vector<engine::Ref<QMTab>> _tabs;
    QM_TAB_TYPE _currentTabType = QM_TAB_MAIN;
    int _currentIndex = 0;
    int _minIndex = 0;
    int _maxIndex = 0;
    engine::Layer* _container = nullptr;
    engine::Layer* _dotsLayer = nullptr;
    std::vector<engine::Ref<engine::Sprite>> _dots;
    float _swipeStartX = 0;
    float _swipeDelta = 0;
};
