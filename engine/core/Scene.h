// A scene: the root of what is on screen. It fills the visible size and is
// placed at the origin. The stage runs one scene at a time.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
