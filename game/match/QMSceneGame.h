// The match scene: two legs, a rock, two life bars, the turns and the end of
// the match.
#pragma once

namespace engine {
class Scene;
}

class QMSceneGame {
public:
    // A new scene holding one match layer, in the mode the settings hold.
    static engine::Scene* createScene();
};
