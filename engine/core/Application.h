// The base of the game's application object: the platform calls it at
// launch and when the app goes to the background or comes back.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object of the process, or null.
    static Application* shared();

    // Before the surface is created: set the GL context attributes.
    virtual void chooseSurfaceFormat() {}
    // Launch; false aborts the program.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
};

}  // namespace engine
