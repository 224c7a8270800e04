// How a screen asks for another one: the home screen starts a match, the match goes home.
// The screens below the app only know this interface; the app installs the one that builds
// the scenes (SceneSwitcher), so the match and the home screen never include each other.
#pragma once

class Screens {
  public:
    virtual ~Screens();
    // Both replace the scene on screen at the end of the frame.
    virtual void showHome() = 0;
    // The match reads the game mode from Params while it builds itself.
    virtual void showMatch() = 0;

    // The installed switcher; null while none is (a lone scene in a test): asking then
    // logs and stays on the current screen.
    static Screens* installed();
    static void install(Screens* screens);

    static void goHome();
    static void goMatch();
};
