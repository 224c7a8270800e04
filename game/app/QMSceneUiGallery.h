// A development scene that shows every button kind in each look and opens
// each pop-up in turn, so all of them can be looked at and screenshotted
// (marrowdale --start ui-gallery). Pages advance every kPageSeconds, and at
// once on every tap; pressing a button shows its pressed look until the
// release. The gallery never writes the player's settings: the EU notice is
// closed without storing that it was seen. By keyboard the focus walks the
// buttons of the page or pop-up, Enter presses as a tap would, Left and
// Right past the end of a row (and Page Up, Page Down) turn the page, and
// Escape goes back to the first page.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine
class QMButton;
class QMPopUp;

class QMSceneUiGallery : public engine::ColorLayer {
  public:
    static constexpr double kPageSeconds = 3.0;

    enum Page : int {
        PAGE_ICON_BUTTONS,
        PAGE_PLAY_AND_TEXT_BUTTONS,
        PAGE_ON_OFF_AND_CHOICE_BUTTONS,
        PAGE_EU_NOTICE,
        PAGE_PAUSE,
        PAGE_GAME_MODE,
        PAGE_COUNT
    };

    static engine::Scene* createScene();
    static QMSceneUiGallery* create();
    bool init() override;

    // Wraps around after the last page.
    void showPage(int page);
    void nextPage() { showPage((_page + 1) % PAGE_COUNT); }
    int getPage() const { return _page; }
    // The buttons a touch may press on the current page (an open pop-up's
    // buttons while one is open).
    const std::vector<QMButton*>& getPageButtons() const { return _pageButtons; }

    void update(float dt) override;

  private:
    QMSceneUiGallery() = default;
    void buildIconButtons();
    void buildPlayAndTextButtons();
    void buildOnOffAndChoiceButtons();
    void openPopUp(QMPopUp* popUp, std::vector<QMButton*> buttons);
    // Adds a button to the page with a caption under it.
    void place(QMButton* button, float x, float y, const std::string& caption);
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    bool onKey(const std::string& key);

    engine::Size _visibleSize;
    int _page = -1;
    double _pageTime = 0;
    engine::Node* _pageNode = nullptr;
    engine::Label* _titleLabel = nullptr;
    std::vector<QMButton*> _pageButtons;
    std::vector<QMPopUp*> _popUps;
    QMPopUp* _openPopUp = nullptr;
    QMButton* _pressed = nullptr;
    int _focusLayer = 0;  // the page's buttons
};
