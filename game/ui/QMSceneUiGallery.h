// A development scene that shows every button kind in each look and opens
// each pop-up in turn, so all of them can be looked at and screenshotted.
#pragma once

namespace engine {
class Scene;
}

class QMSceneUiGallery {
public:
    static engine::Scene* createScene();
};
