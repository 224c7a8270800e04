/*
 * Keeps a process-wide pointer to the application object, set on construction and cleared on
 * destruction.
 */
#include "engine/core/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    assert(!g_application && "only one application object per process");
    g_application = this;
}

Application::~Application() {
    // Leaves the pointer alone when it names another object.
    if (g_application == this) g_application = nullptr;
}

Application* Application::shared() { return g_application; }

}  // namespace engine
