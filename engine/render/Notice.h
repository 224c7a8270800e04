// A short line of text in a small dark box above the bottom edge of the running scene, over
// everything the scene holds, that fades out and goes away on its own after a few seconds.
// For messages the player should see but need not answer ("Picture saved to ...", a save that failed).
#pragma once

#include <string>

namespace engine {

class Label;

class Notice {
  public:
    static constexpr const char* kName = "notice";
    static constexpr int kZOrder = 1000001;  // above any pop-up or panel a scene adds
    static constexpr double kFadeSeconds = 0.3;

    // Shows `text` in `font` for `seconds`, then fades it out over kFadeSeconds and removes it.
    // Replaces a notice that is still showing. A text wider than the screen is scaled down to
    // fit. Null when no scene is running.
    static Label* show(const std::string& text, const std::string& font, double seconds);
};

}  // namespace engine
