// The scene the intro hands over to: the home screen.
#pragma once

namespace engine {
class Scene;
}

engine::Scene* createSceneAfterIntro();
