// The stage runs the game: it holds the scene on screen, the view metrics
// (design resolution, visible size, content scale factor), and runs one
// frame at a time in this order:
//   1. main-thread tasks posted by other threads,
//   2. queued input events (touches, keys),
//   3. per-frame callbacks, then actions (Scheduler),
//   4. drawing, when a renderer is attached,
//   5. the scene replacement asked for during the frame (the old scene and
//      everything in it is released here), then the release pool.
// The platform layer (window or headless runner) decides when frames happen
// and with what dt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/Touch.h"
#include "engine/core/View.h"

namespace engine {

class Renderer;
class Scene;

enum class ResolutionPolicy {
    FixedWidth,  // the design width spans the frame; the height follows the aspect
};

// Screen classes by frame width in pixels: above 768 large, above 320 medium.
struct ScreenClass {
    const char* folder;  // "Scale4", "Scale2", "Scale1"
    float contentScaleFactor;
    const char* name;  // "LARGE", "MEDIUM", "SMALL"
    static ScreenClass forFrameWidth(float pixels);
};

using KeyListener = std::function<bool(const std::string& key)>;

class Stage {
public:
    static Stage& instance();

    // -- View and metrics ------------------------------------------------------
    void setViewFactory(std::function<View*(const std::string& title)> factory);
    // Creates a view through the platform's factory (null without one).
    View* createView(const std::string& title);
    void setView(View* view) { _view = view; }
    View* getView() const { return _view; }
    void setGLContextAttributes(GLContextAttributes a) { _glAttributes = a; }
    GLContextAttributes getGLContextAttributes() const { return _glAttributes; }

    // The frame size comes from the view when there is one.
    void setFrameSize(Size pixels);
    Size getFrameSize() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return getVisibleSize(); }
    void setContentScaleFactor(float factor) { _contentScaleFactor = factor; }
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 framePixelsToDesign(Vec2 pixels) const;
    float pointsToPixels() const;

    // -- Frame loop ------------------------------------------------------------
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    // Hooks around drawing for the platform (bind surface, present).
    void setDrawHooks(std::function<void()> before, std::function<void()> after);

    void runFrame(double dt);
    uint64_t getFrameCount() const { return _frameCount; }
    double getTime() const { return _time; }  // summed dt of every frame so far
    double getLastDeltaTime() const { return _lastDt; }

    // -- Scenes ----------------------------------------------------------------
    // The first scene runs at once; later ones replace it at the end of the
    // frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _running.get(); }
    Scene* getPendingScene() const { return _pending.get(); }

    // -- Input and tasks ---------------------------------------------------------
    void queueTouch(TouchPhase phase, Vec2 designPoint);
    void queueKey(const std::string& key);
    TouchDispatcher& touchDispatcher() { return _touches; }
    int addKeyListener(Node* owner, KeyListener listener);
    void removeKeyListenersOf(const Node* owner);
    TaskQueue& tasks() { return _tasks; }
    // Posts fn to run on the main thread at the start of the next frame.
    void performOnMainThread(std::function<void()> fn) { _tasks.post(std::move(fn)); }

    // Back to a fresh stage: scenes released, queues and scheduler emptied,
    // metrics to defaults. For tests and shutdown.
    void reset();

private:
    Stage() = default;
    void applyPendingScene();
    void dispatchInput();

    std::function<View*(const std::string&)> _viewFactory;
    View* _view = nullptr;
    GLContextAttributes _glAttributes;
    Size _frameSize{640, 852};
    Size _designSize{320, 426};
    float _contentScaleFactor = 1;

    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _displayStats = false;
    Renderer* _renderer = nullptr;
    std::function<void()> _beforeDraw, _afterDraw;
    uint64_t _frameCount = 0;
    double _time = 0, _lastDt = 0;

    Ref<Scene> _running, _pending;

    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        Vec2 point;
        std::string key;
    };
    std::vector<InputEvent> _input;
    TouchDispatcher _touches;
    struct KeyEntry {
        int id;
        Node* owner;
        KeyListener fn;
    };
    std::vector<KeyEntry> _keyListeners;
    int _nextKeyId = 1;
    TaskQueue _tasks;
};

}  // namespace engine
