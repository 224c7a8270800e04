// The offer made when player 1's leg is beaten while the rock still stands:
// watch a video to continue with some life back, or "NO". Once the video has
// been watched it turns into a "CONTINUE" confirmation; the life itself is
// given by the match scene when "CONTINUE" is released.
#pragma once

#include "game/ui/QMPopUp.h"

namespace engine {
class Label;
}
class QMButtonSmallIcons;
class QMButtonText;

class PopUpGiveSomeLife : public QMPopUp {
  public:
    static PopUpGiveSomeLife* getInstance();
    // The live pop-up, or null; never builds one.
    static PopUpGiveSomeLife* existingInstance() { return _instance; }
    ~PopUpGiveSomeLife() override;
    bool init() override;

    // Always opens on the offer, whatever the last showing ended with.
    void show() override;
    // The offer goes at once: a video asked for in the 0.1 s the panel takes
    // to close would pay a pop-up that is gone.
    void hide() override;
    // The rewarded look; works on a closed pop-up too, and the next show()
    // puts the offer back.
    void rewardGranted();

    engine::Label* titleLabel = nullptr;
    engine::Label* messageLabel = nullptr;
    engine::Label* successLabel = nullptr;
    QMButtonSmallIcons* buttonVideo = nullptr;
    QMButtonText* buttonNo = nullptr;
    QMButtonText* buttonContinue = nullptr;

  private:
    PopUpGiveSomeLife() = default;
    static PopUpGiveSomeLife* _instance;
};
