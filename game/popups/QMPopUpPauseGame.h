// The match's pause box: "PAUSE" over a "RESUME" button, and a home button
// in the top left corner of the screen that slides in and out with the
// panel. It has no logic of its own: the match scene pauses the match when
// it opens it and runs both buttons.
#pragma once

#include "game/ui/QMPopUp.h"

namespace engine {
class Label;
}
class QMButtonSmallIcons;
class QMButtonText;

class QMPopUpPauseGame : public QMPopUp {
  public:
    static QMPopUpPauseGame* getInstance();
    ~QMPopUpPauseGame() override;
    bool init() override;

    engine::Label* titleLabel = nullptr;
    QMButtonSmallIcons* buttonHome = nullptr;
    QMButtonText* buttonResume = nullptr;

  private:
    QMPopUpPauseGame() = default;
    static QMPopUpPauseGame* _instance;
};
