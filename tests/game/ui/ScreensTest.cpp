// Screens ask for one another through the installed switcher; without one they stay put
// and say so, and a switcher that goes uninstalls itself.
#include <gtest/gtest.h>

#include "game/ui/Screens.h"
#include "support/GameTestEnvironment.h"

namespace {

class CountingScreens : public Screens {
  public:
    void showHome() override { ++home; }
    void showMatch() override { ++match; }
    int home = 0, match = 0;
};

TEST(Screens, AskingGoesToTheInstalledSwitcherAndNowhereOnceItIsGone) {
    testing_support::GameTestEnvironment env;
    {
        CountingScreens screens;
        Screens::install(&screens);
        Screens::goHome();
        Screens::goMatch();
        Screens::goMatch();
        EXPECT_EQ(screens.home, 1);
        EXPECT_EQ(screens.match, 2);
    }
    EXPECT_EQ(Screens::installed(), nullptr);
    Screens::goHome();
    EXPECT_TRUE(env.log().contains("screens: no scene switcher installed; staying on this screen"));
}

}  // namespace
