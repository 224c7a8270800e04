// What the desktop shows in place of the phone's game-services screens and share sheet: a panel
// in the game's own pop-up style with a title and a list (plain lines, or rows with a picture,
// a name, a line of detail and a note) over the running scene, closed by a click or a key, and
// a short notice at the bottom that fades by itself.
#pragma once

#include <functional>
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

    // One entry of a list: a picture from the sprite sheets (coloured when lit, greyed when
    // not) or a short badge in its place, a name, a line of detail below it and a note at the
    // right (a date). Any of them may be empty.
    struct Row {
        std::string picture;
        bool lit = true;
        std::string badge;
        std::string name;
        std::string detail;
        std::string note;
        bool operator==(const Row&) const = default;
    };
    static constexpr float kRowHeight = 42;     // design points
    static constexpr float kMinRowHeight = 24;  // on short windows, before the list is cut

    // Replaces an open panel. Null (with a log line) when no scene is running.
    static JavaHalfOverlay* show(const std::string& title, const std::vector<std::string>& lines);
    static JavaHalfOverlay* showRows(const std::string& title, const std::vector<Row>& rows);
    // The panel on the running scene, or null.
    static JavaHalfOverlay* current();
    // A one-line notice above the bottom edge; replaces an earlier one.
    static engine::Label* showNotice(const std::string& text);

    bool initWithLines(const std::string& title, const std::vector<std::string>& lines);
    bool initWithRows(const std::string& title, const std::vector<Row>& rows);
    void close();

    // Title first, then the lines as shown (long lists end with "... and N more"); for rows,
    // every non-empty text of each row in turn.
    std::vector<std::string> shownTexts() const;
    // The rows as shown (a long list ends with a row named "... and N more"); empty for lines.
    const std::vector<Row>& shownRows() const { return _rows; }
    // Where each shown row's picture is (world space); an empty rect for a row without one.
    const std::vector<engine::Rect>& pictureRects() const { return _pictureRects; }
    // The light panel everything sits on (world space, as the overlay covers the screen).
    engine::Rect getPanelRect() const { return _panelRect; }

    // The game's text font when the resources have it, else the engine's built-in one (the
    // desktop's other panels, such as the ad overlay, write with it too).
    static std::string fontName();
    static std::string boldFontName();

protected:
    JavaHalfOverlay() = default;

private:
    static JavaHalfOverlay* present(const std::string& title,
                                    const std::function<bool(JavaHalfOverlay*)>& init);
    engine::Label* addText(const std::string& text, float y, float maxWidth);
    engine::Node* addPanel(float width, float height);
    void listen();

    std::vector<engine::Label*> _texts;
    std::vector<Row> _rows;
    std::vector<engine::Rect> _pictureRects;
    engine::Rect _panelRect;
};

}  // namespace desktop
