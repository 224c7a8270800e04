/*
 * Runs the game frame by frame and works out how design points map to pixels. runFrame() empties
 * the queues of tasks, late work and input at fixed points, and swaps in a replacement scene only
 * after drawing. The metrics all derive from getFrameSize(), so visible size, scale and touch
 * conversion agree. Handlers may call back into the stage, so new work joins a list other than the
 * one being run.
 */
#include "engine/core/Stage.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

// Both limits are exclusive: a frame 768 pixels wide still gets Scale2, and one of 320 gets
// Scale1.
ScreenClass ScreenClass::forFrameWidth(float pixels) {
    if (pixels > 768) return {"Scale4", 4, "LARGE"};
    if (pixels > 320) return {"Scale2", 2, "MEDIUM"};
    return {"Scale1", 1, "SMALL"};
}

Stage& Stage::shared() {
    // Never destroyed: nodes released during static teardown may ask for it.
    static Stage* stage = new Stage;
    return *stage;
}

void Stage::setViewFactory(std::function<View*(const std::string&)> factory) {
    _viewFactory = std::move(factory);
}

View* Stage::createView(const std::string& title) {
    if (!_viewFactory) {
        log("stage: no view factory; running without a surface");
        return nullptr;
    }
    return _viewFactory(title);
}

void Stage::setFrameSize(Size pixels) { _frameSize = pixels; }

Size Stage::getFrameSize() const {
    return _view ? _view->getFrameSize() : pictureFor(_frameSize, _designSize);
}

// Compares the design points that fit at full width with the design height. For a 320 x 426
// design, a 640 x 852 frame shows 852 * 320 / 640 = 426 and is kept whole; a 1280 x 720 one shows
// only 180, so its width becomes floor(720 * 320 / 426) = 540. Rounding down errs towards more
// visible height.
Size Stage::pictureFor(Size frame, Size design) {
    if (!(frame.width > 0 && frame.height > 0 && design.width > 0 && design.height > 0))
        return frame;
    if (frame.height * design.width / frame.width >= design.height) return frame;
    float width = std::floor(frame.height * design.width / design.height);
    return {std::max(1.0f, width), frame.height};
}

void Stage::setDesignSize(float width, float height) {
    _designSize = {width, height};
}

Size Stage::getVisibleSize() const {
    Size frame = getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) return _designSize;
    // A view's picture may be a rounding hair too wide; the game never gets
    // less than its design height.
    return {_designSize.width,
            std::max(_designSize.height, frame.height * _designSize.width / frame.width)};
}

float Stage::pointsToPixels() const {
    Size frame = getFrameSize();
    return frame.width > 0 ? frame.width / _designSize.width : 1.0f;
}

// y is flipped within the picture's height: in a 640 x 852 picture with a 320 point wide design,
// pixel (100, 52) becomes (50, 400).
Vec2 Stage::framePixelsToDesign(Vec2 pixels) const {
    float k = 1.0f / pointsToPixels();
    Size frame = getFrameSize();
    return {pixels.x * k, (frame.height - pixels.y) * k};
}

void Stage::setDrawHooks(std::function<void()> before, std::function<void()> after) {
    _beforeDraw = std::move(before);
    _afterDraw = std::move(after);
}

void Stage::show(Scene* scene) {
    if (!scene) {
        log("stage: show(null) ignored");
        return;
    }
    if (!_running) {
        _running = scene;
        return;
    }
    // A further call before the swap replaces this one, so the last scene asked for wins.
    _pending = scene;
}

void Stage::applyPendingScene() {
    if (!_pending) return;
    // This share keeps the old scene alive through its cleanup and the removal of its touch
    // listeners. _pending is emptied before cleanup() runs, so a show() made from there is kept
    // for a later swap.
    Ref<Scene> old = _running;
    _running = _pending;
    _pending.reset();
    if (old) {
        old->cleanup();
        _touches.removeListenersOf(old.get());
    }
    // `old` goes here; what it owned goes with it unless kept elsewhere.
}

void Stage::queueTouch(TouchPhase phase, Vec2 designPoint) {
    _input.push_back({false, phase, designPoint, {}});
}

void Stage::queueKey(const std::string& key) {
    _input.push_back({true, TouchPhase::Began, {}, key});
    // Names are short: this stays inside the string, no allocation.
    for (char& c : _input.back().key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

int Stage::addKeyListener(Node* owner, KeyListener listener) {
    int id = _nextKeyId++;
    (_keyDepth ? _keyListenersAdded : _keyListeners).push_back({id, owner, std::move(listener)});
    return id;
}

void Stage::removeKeyListenersOf(const Node* owner) {
    auto ofOwner = [owner](const KeyEntry& e) { return e.owner == owner; };
    _keyListenersAdded.erase(
        std::remove_if(_keyListenersAdded.begin(), _keyListenersAdded.end(), ofOwner),
        _keyListenersAdded.end());
    if (_keyDepth) {
        for (KeyEntry& e : _keyListeners)
            if (e.owner == owner) e.dead = true;
        return;
    }
    _keyListeners.erase(std::remove_if(_keyListeners.begin(), _keyListeners.end(), ofOwner),
                        _keyListeners.end());
}

void Stage::dispatchKey(const std::string& key) {
    // Tested before the listeners, so none of them can claim the quit key.
    if (key == keys::kQuit) {
        if (!_quitRequested) log("stage: %s: quitting", keys::kQuit);
        _quitRequested = true;
        return;
    }
    bool claimed = false;
    ++_keyDepth;
    // Newest listener first: an overlay added later hears keys first.
    for (size_t i = _keyListeners.size(); i-- > 0 && !claimed;) {
        KeyEntry& e = _keyListeners[i];
        if (!e.dead && e.fn) claimed = e.fn(key);
    }
    --_keyDepth;
    // Just the outermost call tidies up, as an outer loop still holds an index and a reference
    // into the list. Waiting listeners go on the end, which makes them the newest: they miss this
    // key but hear the next one first.
    if (_keyDepth == 0) {
        _keyListeners.erase(std::remove_if(_keyListeners.begin(), _keyListeners.end(),
                                           [](const KeyEntry& e) { return e.dead; }),
                            _keyListeners.end());
        for (KeyEntry& e : _keyListenersAdded) _keyListeners.push_back(std::move(e));
        _keyListenersAdded.clear();
    }
    // A finger (or the mouse) already down owns the input.
    if (claimed || _touches.isTouchActive()) return;
    _focus.handleKey(key, _running.get(), _touches);
}

void Stage::dispatchInput() {
    // What the events queue now waits for the next frame.
    _dispatching.swap(_input);
    for (const InputEvent& e : _dispatching) {
        if (e.isKey) {
            dispatchKey(e.key);
            continue;
        }
        if (e.phase == TouchPhase::Began) _focus.hideLook();
        _touches.dispatch(_running.get(), e.phase, e.point);
    }
    _dispatching.clear();
}

void Stage::runFrame(double dt) {
    ++_frameCount;
    _lastDt = dt;
    _time += dt;
    Scheduler& scheduler = Scheduler::shared();
    // Has to come before tasks and input, so that actions and callbacks they start count as
    // started in this frame and wait for the next.
    scheduler.beginFrame();
    _inFrame = true;
    _tasks.drain();
    runAfterFrameWork();
    dispatchInput();
    scheduler.update(static_cast<float>(dt));
    _focus.update(_running.get());
    if (_renderer && _running) {
        if (_beforeDraw) _beforeDraw();
        _running->visit(*_renderer, AffineTransform::identity());
        if (_afterDraw) _afterDraw();
    }
    applyPendingScene();
    // Cleared before the release queue drains, so work asked for during the drain counts as asked
    // for between frames.
    _inFrame = false;
    ReleaseQueue::shared().drain();
}

// With _frameCount at 10 between frames, the next frame is 11 and fn is due at 12; asked for
// inside frame 11, it is due at 12 too.
void Stage::afterNextFrame(std::function<void()> fn) {
    // Between frames the next frame is still to come; inside one, it is this one.
    _afterFrame.push_back({_frameCount + (_inFrame ? 1 : 2), std::move(fn)});
}

void Stage::runAfterFrameWork() {
    if (_afterFrame.empty()) return;
    _runningAfterFrame.clear();
    size_t kept = 0;
    // Splits the list in one pass, keeping its order. In frame 12, with work due at 12, 13 and 12,
    // the first and third move out to run, the second slides to place 0 and the list shrinks to
    // one.
    for (size_t i = 0; i < _afterFrame.size(); ++i) {
        AfterFrame& w = _afterFrame[i];
        if (w.due <= _frameCount) _runningAfterFrame.push_back(std::move(w));
        else if (kept++ != i) _afterFrame[kept - 1] = std::move(w);  // never onto itself
    }
    _afterFrame.resize(kept);
    // What these ask for themselves lands in _afterFrame, for a later frame.
    for (AfterFrame& w : _runningAfterFrame) w.fn();
    _runningAfterFrame.clear();
}

// The scene is cleaned up first, while the scheduler, view and renderer are still in place. The
// scheduler lets go of its nodes before the release queue drains. _nextKeyId keeps counting, so
// ids from before are not handed out again.
void Stage::reset() {
    _pending.reset();
    if (_running) _running->cleanup();
    _running.reset();
    _touches.clear();
    _keyListeners.clear();
    _keyListenersAdded.clear();
    _focus.clear();
    _quitRequested = false;
    _input.clear();
    _tasks.clear();
    _afterFrame.clear();
    _inFrame = false;
    Scheduler::shared().reset();
    ReleaseQueue::shared().drain();
    _view = nullptr;
    _viewFactory = nullptr;
    _renderer = nullptr;
    _beforeDraw = nullptr;
    _afterDraw = nullptr;
    _frameSize = {640, 852};
    _designSize = {320, 426};
    _artScale = 1;
    _frameInterval = 1.0 / 60;
    _looping = true;
    _statsOverlay = false;
    _frameCount = 0;
    _time = 0;
    _lastDt = 0;
}

}  // namespace engine
