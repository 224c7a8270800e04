// What the desktop shows in place of the phone's game-services screens and share sheet: a panel
// with a title and a list over the running scene, closed by a click or a key, and a short
// notice at the bottom that fades by itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/render/Notice.h"

namespace engine {
class Label;
}

namespace desktop {

// The panel darkens the whole screen and takes every touch and key while it is open, so
// nothing reaches the game underneath; a finished click (or Escape, Enter, Space) closes it.
class JavaHalfOverlay : public engine::ColorLayer {
public:
    static constexpr int kZOrder = 1000000;  // above anything a game scene adds
    static constexpr const char* kName = "javahalf.overlay";
    static constexpr const char* kNoticeName = engine::Notice::kName;
    static constexpr size_t kMaxLines = 12;
    static constexpr double kNoticeSeconds = 2.5;

    // Replaces an open panel. Null (with a log line) when no scene is running.
    static JavaHalfOverlay* show(const std::string& title, const std::vector<std::string>& lines);
    // The panel on the running scene, or null.
    static JavaHalfOverlay* current();
    // A one-line notice above the bottom edge; replaces an earlier one.
    static engine::Label* showNotice(const std::string& text);

    bool initWithLines(const std::string& title, const std::vector<std::string>& lines);
    void close();

    // Title first, then the lines as shown (long lists end with "... and N more").
    std::vector<std::string> shownTexts() const;

    // The game's text font when the resources have it, else the engine's built-in one (the
    // desktop's other panels, such as the ad overlay, write with it too).
    static std::string fontName();

protected:
    JavaHalfOverlay() = default;

private:
    engine::Label* addText(const std::string& text, float y, float maxWidth);

    std::vector<engine::Label*> _texts;
};

}  // namespace desktop
