// Links from the game in the browser: an address that passed the open-URL checks (UrlOpener,
// the same as on the desktop) opens in a new tab through window.open, never in the game's own.
#pragma once

#include <string>

namespace engine {

class WebLinks {
  public:
    // The opener to give UrlOpener::shared(). False (with a "url:" log line) when the browser
    // blocked the new tab.
    static bool open(const std::string& url);
    // Sets it on UrlOpener::shared().
    static void install();
};

}  // namespace engine
