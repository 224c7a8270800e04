// The one place that moves between the game's scenes: it builds the home screen or the match
// and hands it to the stage. Installed by the application at launch (and by test stages).
#pragma once

#include "game/ui/Screens.h"

namespace engine {
class Scene;
}

class SceneSwitcher : public Screens {
  public:
    SceneSwitcher();
    ~SceneSwitcher() override;
    void showHome() override;
    void showMatch() override;

    // The scenes themselves, for the launch's first scene (null when one cannot be built).
    static engine::Scene* buildHome();
    static engine::Scene* buildMatch();
};
