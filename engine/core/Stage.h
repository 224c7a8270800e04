// The stage runs the game: it holds the scene on screen, the view metrics
// (design resolution, visible size, art scale), and runs one
// frame at a time in this order:
//   1. main-thread tasks posted by other threads,
//   2. queued input events (touches, keys),
//   3. per-frame callbacks, then actions (Scheduler), then the focus follows
//      the screen (Focus),
//   4. drawing, when a renderer is attached,
//   5. the scene replacement asked for during the frame (the old scene and
//      everything in it is released here), then the release queue.
// The platform layer (window or headless runner) decides when frames happen
// and with what dt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Focus.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/Touch.h"
#include "engine/core/View.h"

namespace engine {

class Renderer;
class Scene;

// Screen classes by frame width in pixels: above 768 large, above 320 medium.
struct ScreenClass {
    const char* folder;  // "Scale4", "Scale2", "Scale1"
    float artScale;
    const char* name;  // "LARGE", "MEDIUM", "SMALL"
    static ScreenClass forFrameWidth(float pixels);
};

using KeyListener = std::function<bool(const std::string& key)>;

class Stage {
public:
    static Stage& shared();

    // -- View and metrics ------------------------------------------------------
    void setViewFactory(std::function<View*(const std::string& title)> factory);
    // Creates a view through the platform's factory (null without one).
    View* createView(const std::string& title);
    void setView(View* view) { _view = view; }
    View* getView() const { return _view; }
    void setSurfaceFormat(SurfaceFormat a) { _surfaceFormat = a; }
    SurfaceFormat getSurfaceFormat() const { return _surfaceFormat; }

    // The frame size comes from the view when there is one (the view's
    // picture); without one it is the part of the frame set here that the
    // picture takes (see pictureFor).
    void setFrameSize(Size pixels);
    Size getFrameSize() const;
    // The design width spans the picture; the visible height follows its
    // shape, and is never less than the design height.
    void setDesignSize(float width, float height);
    Size getDesignSize() const { return _designSize; }
    Size getVisibleSize() const;
    // The part of a frame of `frame` pixels that the game is drawn in: the
    // whole frame, or, for a frame so wide that fewer than `design`.height
    // points would show, the centred part just narrow enough (whole pixels)
    // to show them all; the bars left and right stay black.
    static Size pictureFor(Size frame, Size design);
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return getVisibleSize(); }
    void setArtScale(float factor) { _artScale = factor; }
    float getArtScale() const { return _artScale; }
    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 framePixelsToDesign(Vec2 pixels) const;
    float pointsToPixels() const;

    // -- Frame loop ------------------------------------------------------------
    void setFrameInterval(double seconds) { _frameInterval = seconds; }
    double getFrameInterval() const { return _frameInterval; }
    void stopLoop() { _looping = false; }
    void startLoop() { _looping = true; }
    bool isLooping() const { return _looping; }
    void setStatsOverlay(bool on) { _statsOverlay = on; }
    bool isStatsOverlay() const { return _statsOverlay; }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    // Hooks around drawing for the platform (bind surface, present).
    void setDrawHooks(std::function<void()> before, std::function<void()> after);

    void runFrame(double dt);
    uint64_t getFrameCount() const { return _frameCount; }
    double getTime() const { return _time; }  // summed dt of every frame so far
    double getLastDeltaTime() const { return _lastDt; }

    // -- Scenes ----------------------------------------------------------------
    // The first scene runs at once; a later one replaces the scene on screen
    // at the end of the frame.
    void show(Scene* scene);
    Scene* getScene() const { return _running.get(); }
    Scene* getNextScene() const { return _pending.get(); }

    // -- Input and tasks ---------------------------------------------------------
    void queueTouch(TouchPhase phase, Vec2 designPoint);
    // Keys by name, in lower case ("space", "return", "escape", "left",
    // "shift+tab", "ctrl+q"; see KeyNames). A key goes first to the key
    // listeners, newest first, until one claims it (the platform's overlays
    // over the whole game); then, unless a touch is down, to the focus of the
    // top open layer. "ctrl+q" asks to quit, wherever the game is.
    void queueKey(const std::string& key);
    TouchDispatcher& touchDispatcher() { return _touches; }
    int addKeyListener(Node* owner, KeyListener listener);
    void removeKeyListenersOf(const Node* owner);
    Focus& focus() { return _focus; }
    // The player asked to quit (ctrl+q); the platform's loop ends the run.
    void requestQuit() { _quitRequested = true; }
    bool isQuitRequested() const { return _quitRequested; }
    TaskQueue& tasks() { return _tasks; }
    // Posts fn to run on the main thread at the start of the next frame.
    void post(std::function<void()> fn) { _tasks.post(std::move(fn)); }
    // Main thread: fn runs once the next frame has been drawn and presented, at the start of
    // the frame after it, for work that frame does not need (loading what later scenes draw
    // from), so that it does not wait for it. Asked for while a frame runs: that frame.
    void afterNextFrame(std::function<void()> fn);

    // Back to a fresh stage: scenes released, queues and scheduler emptied,
    // metrics to defaults. For tests and shutdown.
    void reset();

private:
    Stage() = default;
    void applyPendingScene();
    void runAfterFrameWork();
    void dispatchInput();
    void dispatchKey(const std::string& key);

    std::function<View*(const std::string&)> _viewFactory;
    View* _view = nullptr;
    SurfaceFormat _surfaceFormat;
    Size _frameSize{640, 852};
    Size _designSize{320, 426};
    float _artScale = 1;

    double _frameInterval = 1.0 / 60;
    bool _looping = true;
    bool _statsOverlay = false;
    Renderer* _renderer = nullptr;
    std::function<void()> _beforeDraw, _afterDraw;
    struct AfterFrame {
        uint64_t due;  // the frame it runs at the start of
        std::function<void()> fn;
    };
    std::vector<AfterFrame> _afterFrame, _runningAfterFrame;
    bool _inFrame = false;
    uint64_t _frameCount = 0;
    double _time = 0, _lastDt = 0;

    Ref<Scene> _running, _pending;

    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        Vec2 point;
        std::string key;
    };
    // Both queues keep their room from frame to frame: input allocates
    // nothing once the game has run a while.
    std::vector<InputEvent> _input, _dispatching;
    TouchDispatcher _touches;
    struct KeyEntry {
        int id;
        Node* owner;
        KeyListener fn;
        bool dead = false;
    };
    // While a key is being handled, listeners added wait in _keyListenersAdded
    // and removed ones are only marked, so that none moves or goes while it runs.
    std::vector<KeyEntry> _keyListeners, _keyListenersAdded;
    int _keyDepth = 0;
    int _nextKeyId = 1;
    Focus _focus;
    bool _quitRequested = false;
    TaskQueue _tasks;
};

}  // namespace engine
