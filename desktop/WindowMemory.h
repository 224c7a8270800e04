// Where the game window was, how big, and whether it was full screen when the
// player last closed it: a small file in the configuration folder
// ("window.conf"), read at start-up so the next window opens the same way.
#pragma once

#include <string>

#include "engine/sdl/SdlWindowView.h"

namespace desktop {

class WindowMemory {
  public:
    static constexpr const char* kFileName = "window.conf";

    struct State {
        engine::SdlWindowView::Geometry geometry;
        bool fullscreen = false;
        bool known = false;  // false when nothing usable was stored
        bool operator==(const State&) const = default;
    };

    // What the file holds; a missing, damaged or out-of-range file gives an
    // unknown state (with a log line when it was there but unusable).
    static State load(const std::string& path);
    // Writes the state whole or not at all (a temporary file renamed over the
    // old one); false with a warning when it cannot be written.
    static bool save(const std::string& path, const State& state);
};

}  // namespace desktop
