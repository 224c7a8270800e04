// The home screen's choice of game mode: "Single player" against the
// computer or "Two player" on one device, and a close button in the top
// right corner of the screen that slides in and out with the panel. It has
// no logic of its own: the menu opens it from a play button and runs its
// buttons (store the mode, start the match).
#pragma once

#include "game/ui/QMPopUp.h"

namespace engine {
class Label;
}
class QMButtonSmallIcons;
class QMButtonText;

class QMPopUpGameMode : public QMPopUp {
  public:
    static QMPopUpGameMode* getInstance();
    ~QMPopUpGameMode() override;
    bool init() override;

    engine::Label* titleLabel = nullptr;
    QMButtonSmallIcons* buttonClose = nullptr;
    QMButtonText* buttonSinglePlayer = nullptr;
    QMButtonText* buttonTwoPlayer = nullptr;

  private:
    QMPopUpGameMode() = default;
    static QMPopUpGameMode* _instance;
};
