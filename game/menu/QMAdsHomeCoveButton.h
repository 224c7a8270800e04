// The promotion page's picture button: the built-in "more apps" picture until
// the studio's downloaded promotion arrives, then that picture for good. A
// tap opens the promoted game's store page, or the studio's page in the store
// while no promotion has arrived. Pressing it plays no click.
#pragma once

#include "game/ui/QMButton.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

class QMAdsHomeCoveButton : public QMButton {
  public:
    static QMAdsHomeCoveButton* create();
    bool init() override;
    void update(float dt) override;

    void tap() override;
    void select() override;
    void unselect() override;

    bool isAdLoaded() const { return _adLoaded; }
    // The touch area: the picture's size, centred on the button.
    engine::NineSliceSprite* getHighlight() const { return _highlight; }
    engine::Sprite* getPlaceholder() const { return _placeholder; }
    engine::Sprite* getAdSprite() const { return _adSprite; }

    // Where a tap goes: the promoted game's store link, or the studio's page.
    std::string tapTarget() const;

  private:
    QMAdsHomeCoveButton() = default;

    engine::Sprite* _adSprite = nullptr;
    engine::Sprite* _placeholder = nullptr;
    engine::NineSliceSprite* _border = nullptr;
    engine::NineSliceSprite* _highlight = nullptr;
    bool _adLoaded = false;
};
