// The window's event loop on SDL's offscreen driver: SDL events pushed into
// the queue become the stage's touches and keys, window events move the game
// to the background and back, and closing ends the loop. Frames are run by
// hand with dt 1/60 s; nothing here reads the real clock.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Application.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/InstallRenderer.h"
#include "engine/sdl/SdlEventLoop.h"
#include "engine/sdl/SdlWindowView.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Frame counts below turn into seconds by this: step(20) is a third of a second and step(60) a
// whole one, and the key repeat limits are worked out from that.
constexpr double kDt = 1.0 / 60;

// Does what the game's application does on these calls, and counts them.
class CountingApplication : public Application {
  public:
    bool onLaunch() override { return true; }
    // Counts before it acts, so a second call would show as 2 even though the loop was already
    // stopped. The stopping is done here because the frame loop's state is checked with this
    // application in place.
    void onEnterBackground() override {
        ++background;
        Stage::shared().stopLoop();
    }
    void onEnterForeground() override {
        ++foreground;
        Stage::shared().startLoop();
    }
    int background = 0, foreground = 0;
};

// One callback of the touch listener: which one ran, and where the touch was in design points,
// whose origin is the bottom left corner.
struct TouchEvent {
    std::string phase;
    Vec2 point;
};

// Puts a real window, renderer and event loop on the shared stage, with a scene whose listeners
// write down what they hear. A test pushes SDL events, calls step() to have them handled and
// delivered, then compares the touches and keys lists.
class EventLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Stage& stage = Stage::shared();
        // The stage is shared by the whole process, so it is cleared before anything of this test
        // is hung on it.
        stage.reset();
        view = SdlWindowView::create({640, 852}, false);
        // Skipping ends SetUp here and the test body does not run, but gtest still calls TearDown,
        // which therefore has to cope with a null view and loop.
        if (!view) GTEST_SKIP() << "no window on this video driver";
        stage.setView(view.get());
        // Half the window's size, so a window pixel (x, y) is the design point (x / 2, 426 - y /
        // 2): pixel (400, 300) becomes (200, 276).
        stage.setDesignSize(320, 426);
        // The order counts: GL calls need a current context, and the && leaves initGl out if there
        // is none.
        ASSERT_TRUE(view->makeCurrent() && renderer.initGl());
        installRenderer(renderer, *view);
        loop = std::make_unique<SdlEventLoop>(*view, renderer);
        // What window creation queued (shown, exposed) is not under test.
        loop->pumpEvents();

        scene = Scene::create();
        stage.show(scene);
        TouchListener l;
        // Returning true claims the touch. The four callbacks share one list, so a test checks the
        // order of the phases as well as their points. They hold this fixture's address while the
        // stage outlives it, so none may run after the test is over.
        l.began = [this](const Touch& t) {
            touches.push_back({"began", t.getLocation()});
            return true;
        };
        l.moved = [this](const Touch& t) { touches.push_back({"moved", t.getLocation()}); };
        l.ended = [this](const Touch& t) { touches.push_back({"ended", t.getLocation()}); };
        l.cancelled = [this](const Touch& t) { touches.push_back({"cancelled", t.getLocation()}); };
        stage.touchDispatcher().addListener(scene, std::move(l));
        stage.addKeyListener(scene, [this](const std::string& key) {
            keys.push_back(key);
            return true;
        });
    }

    void TearDown() override {
        // Taken down in the reverse of the order it was built. The loop refers to the view and the
        // renderer, so it goes first; the renderer frees its GL objects while the window's context
        // still exists, so the view goes last.
        loop.reset();
        Stage::shared().reset();
        uninstallRenderer();
        renderer.releaseGl();
        view.reset();
    }

    // SDL copies the event into its queue and returns 1; 0 means a filter dropped it and a
    // negative value an error. A failed ASSERT leaves only this helper, and the test goes on with
    // the failure recorded.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes window pixels with the origin at the top left, as SDL gives them; the loop turns them
    // into design points.
    void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = view->windowId();
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // The event's mask of held buttons stays 0, even during a drag, so a move counts as part of a
    // touch only because of the press that came before it.
    void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = view->windowId();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // Sends presses only, never a release. A held key is a further press with the repeat flag set,
    // which the caller has to ask for.
    void key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = view->windowId();
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    }
    // Controller events have no window id to fill in, unlike the mouse and key events above.
    void padButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // The value runs from -32768 to 32767 with 0 in the middle; on the vertical axis negative is
    // up.
    void padAxis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        push(e);
    }
    void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = view->windowId();
        e.window.event = event;
        push(e);
    }
    // Events are handled, then the frame that delivers them runs.
    void step(int frames = 1) {
        // There is one pump before all the frames, so step(60) handles what is queued and then
        // lets a second of game time pass.
        loop->pumpEvents();
        for (int i = 0; i < frames; ++i) loop->runFrame(kDt);
    }
    // Compares everything heard since the test began, as the list is not emptied here.
    void expectTouches(const std::vector<TouchEvent>& expected) {
        // Has to be an ASSERT: with fewer touches than expected the loop below would read past the
        // end of the list.
        ASSERT_EQ(touches.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(touches[i].phase, expected[i].phase) << "event " << i;
            EXPECT_NEAR(touches[i].point.x, expected[i].point.x, 0.01) << "event " << i;
            EXPECT_NEAR(touches[i].point.y, expected[i].point.y, 0.01) << "event " << i;
        }
    }

    std::unique_ptr<SdlWindowView> view;
    GlRenderer renderer;
    std::unique_ptr<SdlEventLoop> loop;
    // The fixture never deletes it; it is for use between SetUp and TearDown.
    Scene* scene = nullptr;
    std::vector<TouchEvent> touches;
    std::vector<std::string> keys;
};

TEST_F(EventLoopTest, TheWindowHasTheLaunchSizeAndTheTitle) {
    EXPECT_EQ(view->getFrameSize(), Size(640, 852));
    EXPECT_EQ(view->getTitle(), "Marrowdale");
    EXPECT_STREQ(SDL_GetWindowTitle(view->window()), "Marrowdale");
    // The window has the picture's own shape, so the viewport covers it and there are no bars.
    EXPECT_EQ(view->letterbox().viewport(), (Letterbox::Viewport{0, 0, 640, 852}));
    EXPECT_EQ(Stage::shared().getVisibleSize(), Size(320, 426));
    // Clipping needs the stencil bits the stage asks for.
    int stencil = 0, depth = 0;
    // SDL answers for the current GL context, the one SetUp made current, so these are the sizes
    // obtained and not just those asked for.
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    EXPECT_GE(stencil, 8);
    EXPECT_GE(depth, 24);
}

// Stands outside the fixture because it needs a full screen window, where SetUp makes a plain one;
// no renderer or loop takes part.
TEST(SdlWindowView, AFullScreenLaunchKeepsTheAskedShapeAtTheScreensSize) {
    Stage::shared().reset();
    auto view = SdlWindowView::create({640, 852}, true);
    if (!view) GTEST_SKIP() << "no window on this video driver";
    Size frame = view->getFrameSize();
    Size drawable = view->letterbox().drawable();
    ASSERT_GT(frame.width, 0);
    // The picture is the launch shape, as large as the screen allows.
    EXPECT_NEAR(frame.width / frame.height, 640.0f / 852, 0.01);
    // At least one side touches the screen's edge, otherwise the picture could still grow. On a
    // 1920 x 1080 screen the picture is 811 x 1080: the heights match, and 811 / 1080 = 0.7509 is
    // within 0.01 of 640 / 852 = 0.7512.
    EXPECT_TRUE(frame.width == drawable.width || frame.height == drawable.height);
    EXPECT_LE(frame.width, drawable.width);
    EXPECT_LE(frame.height, drawable.height);
}

// Six events give three callbacks. The second press, the right button and the move after the
// release add nothing, so the touch keeps its course from (160, 213) to (200, 276).
TEST_F(EventLoopTest, TheLeftButtonIsOneClaimedTouchInDesignPoints) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 320, 426);
    mouseMotion(400, 300);
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);  // a second press while held
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    mouseButton(SDL_MOUSEBUTTONUP, 400, 300);
    mouseMotion(100, 100);  // no button held: no touch
    // Pushing only queues the events; nothing reaches the listener before step() pumps them.
    EXPECT_TRUE(touches.empty());
    step();
    expectTouches({{"began", {160, 213}}, {"moved", {200, 276}}, {"ended", {200, 276}}});
    EXPECT_FALSE(loop->isTouchDown());
}

TEST_F(EventLoopTest, InAWiderWindowPressesInTheBarsAreIgnored) {
    // The new size is learned from the window events this causes, so a step must come before the
    // letterbox is looked at.
    SDL_SetWindowSize(view->window(), 1280, 852);
    step();
    ASSERT_EQ(view->letterbox().viewport(), (Letterbox::Viewport{320, 0, 640, 852}));
    // The picture's shape and the game's layout stay as they were.
    EXPECT_EQ(Stage::shared().getVisibleSize(), Size(320, 426));
    // The picture covers x from 320 up to 960, so 100 lies in the left bar and 1200 in the right
    // one. The releases must be silent too: no touch began that they could end.
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 400);
    mouseButton(SDL_MOUSEBUTTONUP, 100, 400);
    mouseButton(SDL_MOUSEBUTTONDOWN, 1200, 400);
    mouseButton(SDL_MOUSEBUTTONUP, 1200, 400);
    step();
    EXPECT_TRUE(touches.empty());
    // 640 is 320 pixels into the picture, which halves to 160; 426 from the top is 426 - 213 = 213
    // from the bottom.
    mouseButton(SDL_MOUSEBUTTONDOWN, 640, 426);
    mouseButton(SDL_MOUSEBUTTONUP, 640, 426);
    step();
    expectTouches({{"began", {160, 213}}, {"ended", {160, 213}}});
}

// A press in a bar is dropped, but a touch begun in the picture goes on being followed there.
// Pixel x = 100 is left of the picture's edge at 320, so it is held to design x = 0, and the
// release in the bar still ends the touch.
TEST_F(EventLoopTest, ADragThatLeavesThePictureEndsOnItsEdge) {
    SDL_SetWindowSize(view->window(), 1280, 852);
    step();
    mouseButton(SDL_MOUSEBUTTONDOWN, 640, 426);
    mouseMotion(100, 426);
    mouseButton(SDL_MOUSEBUTTONUP, 100, 426);
    step();
    expectTouches({{"began", {160, 213}}, {"moved", {0, 213}}, {"ended", {0, 213}}});
}

TEST_F(EventLoopTest, KeysReachTheKeyListenersByTheirScriptNames) {
    key(SDLK_SPACE);
    key(SDLK_SPACE, true);  // held down: still one press
    key(SDLK_RETURN);
    key(SDLK_KP_ENTER);
    key(SDLK_ESCAPE);
    key(SDLK_a);  // not a game key
    step();
    // The two "return" entries are the main key and the keypad's Enter, which share a name.
    EXPECT_EQ(keys, (std::vector<std::string>{"space", "return", "return", "escape"}));
    // A script's key takes the same road.
    keys.clear();
    // The runner is given no loop or view: its key reaches the same listener through the shared
    // stage.
    HeadlessRunner runner;
    runner.key("space");
    step();
    EXPECT_EQ(keys, (std::vector<std::string>{"space"}));
}

TEST_F(EventLoopTest, ArrowsTabAndPagesAreKeysAndOnlyTheArrowsAndTabRepeatWhenHeld) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        bool repeat;
        const char* heard;  // null: nothing
    } cases[] = {
        {SDLK_LEFT, KMOD_NONE, false, "left"},         {SDLK_LEFT, KMOD_NONE, true, "left"},
        {SDLK_RIGHT, KMOD_NONE, false, "right"},       {SDLK_UP, KMOD_NONE, false, "up"},
        {SDLK_DOWN, KMOD_NONE, true, "down"},          {SDLK_TAB, KMOD_NONE, false, "tab"},
        {SDLK_TAB, KMOD_LSHIFT, true, "shift+tab"},    {SDLK_PAGEUP, KMOD_NONE, false, "pageup"},
        {SDLK_PAGEDOWN, KMOD_NONE, false, "pagedown"}, {SDLK_PAGEDOWN, KMOD_NONE, true, nullptr},
        {SDLK_RETURN, KMOD_NONE, true, nullptr},       {SDLK_q, KMOD_NONE, false, nullptr},
        {SDLK_q, KMOD_RCTRL, false, nullptr},  // the stage's: quitting, no game key
    };
    // Filled in the order the keys are pushed, so one comparison covers the names, the order and
    // the keys that must stay unheard.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        key(c.sym, c.repeat, c.mod);
        if (c.heard) expected.push_back(c.heard);
    }
    step();
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(loop->quitRequested()) << "ctrl+q";
}

TEST_F(EventLoopTest, AGameControllersButtonsAreTheKeysTheyStandFor) {
    // Seven buttons but six names: X stands for no key. B and BACK both mean "escape".
    for (Uint8 b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START,
                    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_X}) {
        padButton(b, true);
        padButton(b, false);  // a release is no key
    }
    step();
    EXPECT_EQ(keys, (std::vector<std::string>{"return", "escape", "pause", "escape", "pageup",
                                              "pagedown"}));
    // While the game is away the controller is not heard either.
    keys.clear();
    // All three events wait in the queue and are handled by one pump, so it is their order that
    // puts the press inside the time away.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    step();
    EXPECT_TRUE(keys.empty());
}

TEST_F(EventLoopTest, AHeldDpadOrAPushedStickRepeatsItsArrowUntilLetGo) {
    // Looks at the list anew on each call, so it also follows what is added or cleared later.
    auto count = [this](const std::string& k) {
        return static_cast<int>(std::count(keys.begin(), keys.end(), k));
    };
    padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    step(20);  // a third of a second: no repeat yet
    EXPECT_EQ(count("up"), 1);
    step(40);  // a second held in all: repeats every 0.12 s after 0.4 s
    // The press gives one. Repeats at about 0.4, 0.52, 0.64, 0.76, 0.88 and 1.0 s would make
    // seven; the range leaves room for where rounding puts the first and last of them.
    EXPECT_GE(count("up"), 5);
    EXPECT_LE(count("up"), 7);
    padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    step();
    // Read after the step that handles the release, so the second that follows shows only repeats
    // that should not be there.
    const int held = count("up");
    step(60);
    EXPECT_EQ(count("up"), held);

    // The stick: inside the dead zone nothing; pushed, one arrow; it lets go
    // only near the middle.
    keys.clear();
    // Reaching 12000 from the middle is too little for an arrow, yet falling back to 12000 from
    // 30000 does not let go. With two limits, a stick trembling around one value does not send a
    // stream of arrows, and the return to 25000 is still the same push.
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    step();
    EXPECT_TRUE(keys.empty()) << "inside the dead zone";
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // falling back, still pushed
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 25000);
    step();
    EXPECT_EQ(keys, (std::vector<std::string>{"right"}));
    // Lets go of the right arrow and pushes up in the same pump; "up" coming second in the list
    // shows that "right" did not repeat in between.
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 2000);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // up is negative
    step(60);
    // at() throws if there is no second key, where [] would read past the end.
    EXPECT_EQ(keys.at(1), "up");
    EXPECT_GE(count("up"), 5) << "held up, it repeats";
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    step();
    keys.clear();
    step(60);
    EXPECT_TRUE(keys.empty());
}

TEST_F(EventLoopTest, AControllerPluggedInIsOpenedAndHeardAndLetGoWhenPulledOut) {
    // The offscreen window never has the keyboard focus, and SDL keeps a
    // controller quiet for windows without it unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Zeroed first, so the fields not set below are empty; SDL checks the version to know the
    // layout of the struct.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    // Attaching only queues the news of a device; the loop opens the controller when it pumps that
    // event.
    step();
    EXPECT_EQ(loop->gamepad().connectedCount(), 1);
    // The device index is a place in SDL's present list, while the instance id stays with the
    // controller. This lookup finds opened joysticks only, so a result also shows that the loop
    // has opened it.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    // The buttons come in the controller's order: A first.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // A virtual stick's new state becomes events only at an update, so this comes before the step
    // that is to hear them.
    SDL_JoystickUpdate();
    step();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    // Left pushed all the way on purpose, so the controller is pulled out with an arrow still
    // held.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickUpdate();
    step();
    EXPECT_EQ(keys, (std::vector<std::string>{"return", "left"}));
    SDL_JoystickDetachVirtual(device);
    step();
    EXPECT_EQ(loop->gamepad().connectedCount(), 0);
    keys.clear();
    // A second is well past the 0.4 s before a held arrow repeats, so a forgotten one would show.
    step(60);
    EXPECT_TRUE(keys.empty()) << "the stick held when it went repeats no more";
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(EventLoopTest, F11TogglesFullScreenAndIsNotAGameKey) {
    // The window is not full screen yet, so this changes nothing and only asks whether the driver
    // can switch at all.
    if (!view->setFullscreen(false)) GTEST_SKIP() << "no full screen on this driver";
    key(SDLK_F11);
    step();
    if (!view->isFullscreen()) GTEST_SKIP() << "the driver keeps the window as it is";
    key(SDLK_F11);
    step();
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_TRUE(keys.empty());
}

// The window events that send the game away and those that bring it back, each list pushed in its
// order.
struct BackgroundCase {
    const char* name;
    std::vector<Uint8> away, back;
};

// gtest finds this by its name and prints the case's name in place of the struct's raw bytes.
void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

class EventLoopBackground : public EventLoopTest,
                            public ::testing::WithParamInterface<BackgroundCase> {};

// Losing the focus and being minimised may come together, and the pair must still count as one
// trip away. In that case two events go out and two come back, with both counters ending at 1.
TEST_P(EventLoopBackground, StopsTheFrameLoopOnceAndStartsItOnce) {
    // Handed to nobody: constructing it is enough to make it the application that is told.
    CountingApplication app;
    Stage& stage = Stage::shared();
    step(2);
    uint64_t before = stage.getFrameCount();
    for (Uint8 e : GetParam().away) windowEvent(e);
    // Five frames are asked for while away, and the frame count must not move.
    step(5);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 0);
    EXPECT_FALSE(stage.isLooping());
    EXPECT_TRUE(loop->isInBackground());
    EXPECT_EQ(stage.getFrameCount(), before);  // no frame while away
    for (Uint8 e : GetParam().back) windowEvent(e);
    step(3);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    EXPECT_TRUE(stage.isLooping());
    // All three frames count, so the loop is running again by the first frame after the return
    // events are pumped.
    EXPECT_EQ(stage.getFrameCount(), before + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EventLoopBackground,
    ::testing::Values(
        BackgroundCase{"Focus", {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}},
        BackgroundCase{"Minimise", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}},
        BackgroundCase{"MinimiseWithFocus",
                       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
                       {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}}),
    [](const auto& info) { return std::string(info.param.name); });

// The touch began before the focus went, so it needs an ending even though its real release is
// dropped. It gets "cancelled" at (200, 276), the point of the last move.
TEST_F(EventLoopTest, ATouchHeldWhenTheFocusGoesIsCancelledAndInputWhileAwayIsDropped) {
    CountingApplication app;
    mouseButton(SDL_MOUSEBUTTONDOWN, 320, 426);
    mouseMotion(400, 300);
    step();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    mouseButton(SDL_MOUSEBUTTONUP, 320, 426);    // never heard as the touch's end
    mouseButton(SDL_MOUSEBUTTONDOWN, 320, 426);  // a press while away
    key(SDLK_SPACE);
    step();
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    step();
    // Called off where it was last, not at some corner.
    expectTouches({{"began", {160, 213}}, {"moved", {200, 276}}, {"cancelled", {200, 276}}});
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(loop->isTouchDown());
}

TEST_F(EventLoopTest, WithoutAnApplicationTheStageIsStoppedAndStartedDirectly) {
    // The case depends on this: an application left over from another test would be told instead,
    // and the direct way would go untried.
    ASSERT_EQ(Application::shared(), nullptr);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    step();
    EXPECT_FALSE(Stage::shared().isLooping());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    step();
    EXPECT_TRUE(Stage::shared().isLooping());
}

TEST_F(EventLoopTest, ClosingTheWindowOrQuittingEndsTheLoop) {
    struct Case {
        const char* name;
        bool closeWindow;
        bool ctrlQ = false;
    } cases[] = {{"window close", true}, {"quit", false}, {"ctrl+q", false, true}};
    for (const Case& c : cases) {
        // A new loop for each case, since a quit request noted by one would make the next pass
        // without its event.
        SdlEventLoop fresh(*view, renderer);
        if (c.closeWindow) {
            windowEvent(SDL_WINDOWEVENT_CLOSE);
        } else if (c.ctrlQ) {
            key(SDLK_q, false, KMOD_LCTRL);  // handled by the stage in the next frame
        } else {
            SDL_Event e{};
            e.type = SDL_QUIT;
            push(e);
        }
        // If the request were missed, run() would not come back and the test would hang here
        // instead of failing.
        fresh.run();  // returns at once: the close is already waiting
        EXPECT_TRUE(fresh.quitRequested()) << c.name;
    }
}

TEST_F(EventLoopTest, RunPacesFramesWithAClampedRealDtUntilClosed) {
    // A scene callback closes the window on the third frame.
    std::vector<float> dts;
    // run() does not return until it is told to quit, so the request has to come from inside a
    // frame.
    scene->schedule(
        [&dts](float dt) {
            dts.push_back(dt);
            if (dts.size() == 3) {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            }
        },
        "closer");
    loop->run();
    // Exactly three: the quit pushed during the third frame is seen before a fourth one runs.
    ASSERT_EQ(dts.size(), 3u);
    for (float dt : dts) {
        EXPECT_GE(dt, 0.0f);
        // The limit is made a float like dt, so a frame held to exactly the limit is not failed by
        // rounding.
        EXPECT_LE(dt, float(SdlEventLoop::kMaxFrameTime));
    }
}

TEST_F(EventLoopTest, RedrawWritesThePictureWithoutMovingTheGameOn) {
    scene->addChild(ColorLayer::create({200, 40, 40, 255}));
    testing_support::TempDir dir;
    // Noted just before the redraw, which must draw the scene and write the file without counting
    // as a frame.
    uint64_t frames = Stage::shared().getFrameCount();
    ASSERT_TRUE(loop->redraw(dir.file("shot.png")));
    EXPECT_EQ(Stage::shared().getFrameCount(), frames);
    std::string bytes = testing_support::readFile(dir.file("shot.png"));
    Image image;
    std::string error;
    ASSERT_TRUE(
        image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        << error;
    EXPECT_EQ(image.width(), 640u);
    EXPECT_EQ(image.height(), 852u);
    // (320, 426) is the middle of the 640 x 852 picture, where the layer's red of 200 and green of
    // 40 must come through unchanged.
    EXPECT_EQ(image.pixel(320, 426)[0], 200);
    EXPECT_EQ(image.pixel(320, 426)[1], 40);
}

}  // namespace
