// The store's rock carousel: the 25 rock types in one sliding row, the rock
// in the middle shown large with its name and, while it is locked, its price.
// Stepping wraps around at both ends. Buying and choosing act on the rock in
// the middle through the rock catalogue; paying is the store tab's job.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "game/match/Rock.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class QMStoreView : public engine::Layer {
  public:
    // Between neighbouring rock centres: the big rock in the middle (about
    // 88 points wide) keeps some 15 points of air to the small ones beside it.
    static constexpr float kSpacing = 90;
    // The live carousel, or a new one; null when building fails.
    static QMStoreView* getInstance();
    static QMStoreView* existingInstance() { return _instance; }
    ~QMStoreView() override;
    bool init() override;

    // Slides to the rock chosen for play.
    void showSelected();
    // Slides rock `type` to the middle; a type outside 0 to 24 does nothing.
    void moveToPos(int type);
    void next();
    void prev();

    bool isCurrentProductBought() const;
    bool isCurrentProductSelected() const;
    int getCurrentProductPrice() const;
    std::string getCurrentProductName() const;
    // Unlocks the rock in the middle; takes no coins.
    void buyCurrentProduct();
    void selectCurrentProduct();

    int getCurrent() const { return _current; }
    Rock* getRockView(int type) const;
    engine::Layer* getRow() const { return _row; }
    engine::Label* getNameLabel() const { return _nameLabel; }
    engine::Label* getPriceLabel() const { return _priceLabel; }
    engine::Sprite* getPriceCoinIcon() const { return _priceCoinIcon; }

  private:
    QMStoreView() = default;
    // Lays the price text and its coin out side by side for the text shown.
    void placePrice();
    static QMStoreView* _instance;

    engine::Size _size;
    std::vector<engine::Ref<Rock>> _rocks;
    float _spacing = kSpacing;
    float _rowY = 0;
    float _smallScale = 0.7f;
    float _bigScale = 1;
    engine::Layer* _row = nullptr;
    float _centreX = 0;
    int _current = 0;
    int _minType = 0;
    int _maxType = 24;
    engine::Label* _nameLabel = nullptr;
    engine::Label* _priceLabel = nullptr;
    engine::Sprite* _priceCoinIcon = nullptr;
};
