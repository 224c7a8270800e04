/*
 * Shows a shade with a centred panel of text over the running scene until a touch or a closing key
 * ends it. Both ways in, picture rows and plain lines, go through present(), which closes an
 * overlay already there, runs the matching init function and adds the result to the scene. The
 * init functions first settle the row height and how much of the list fits, then call addPanel(),
 * whose _panelRect positions the texts, and start listening last. _texts holds the labels in
 * reading order with the closing hint at the end, an order shownTexts() depends on.
 */
#include "desktop/JavaHalfOverlay.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Files.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/BuiltinFont.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Notice.h"
#include "engine/render/Sheets.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"

namespace desktop {

namespace {

// The game's pop-ups: its shade over the screen, its light framed panel, its dark text. The
// hint and the notes are a lighter grey that still reads at 4:1 on the panel.
constexpr engine::Color3B kHintColor{105, 105, 105};
// Tint and opacity for the picture of a row that is not lit.
constexpr engine::Color3B kGreyedPicture{100, 100, 100};
constexpr uint8_t kGreyedOpacity = 110;
constexpr const char* kPanelFrame = "qm_9s_square.png";
constexpr float kPictureSize = 28;  // points, a row's picture
// Scales for a row of full height; they are multiplied by the row's shrink factor when the window
// is short.
constexpr float kNameScale = 0.75f, kDetailScale = 0.65f, kNoteScale = 0.65f;
constexpr float kMargin = 12;
// Line height of the plain-line form; the form with pictures uses kRowHeight.
constexpr float kLineHeight = 20;
constexpr float kMinLineHeight = 12;  // still readable at the smallest window

// Compares in lower case, so "Escape" and "escape" both close. The lambda takes unsigned char
// because tolower() is undefined for negative char values.
bool isCloseKey(const std::string& key) {
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k == "escape" || k == "return" || k == "enter" || k == "space";
}

}  // namespace

// The built-in font is installed just when the game's font file is absent, and before its name is
// handed out.
std::string JavaHalfOverlay::fontName() {
    if (engine::Files::shared().exists("raleway.fnt")) return "raleway.fnt";
    engine::BuiltinFont::install();
    return engine::BuiltinFont::kFontName;
}

// Falls back in two steps: the bold file, then whatever fontName() finds.
std::string JavaHalfOverlay::boldFontName() {
    if (engine::Files::shared().exists("raleway_bold.fnt")) return "raleway_bold.fnt";
    return fontName();
}

JavaHalfOverlay* JavaHalfOverlay::showRows(const std::string& title, const std::vector<Row>& rows) {
    return present(title, [&](JavaHalfOverlay* o) { return o->initWithRows(title, rows); });
}

// Centres the panel and records its rectangle, so it has to run before any text is placed. On a
// 480 by 320 screen a 320 by 200 panel gets its origin at 80, 60. The texts become children of the
// overlay, not of the panel, so the panel's opacity is set on the panel alone.
engine::Node* JavaHalfOverlay::addPanel(float width, float height) {
    engine::Size screen = getContentSize();
    _panelRect = {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
    engine::Node* panel = nullptr;
    // The frame of the game's own pop-ups when the sheets are loaded, else a plain light box.
    if (engine::Sheets::shared().has(kPanelFrame)) {
        auto* frame = engine::NineSliceSprite::fromFrame(kPanelFrame);
        frame->setContentSize({width, height});
        // The frame is placed by its centre, the plain layer below by its lower left corner; both
        // cover _panelRect.
        frame->setPosition(screen.width / 2, screen.height / 2);
        panel = frame;
    } else {
        panel = engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_BACKGROUND), width,
                                           height);
        panel->setPosition(_panelRect.origin.x, _panelRect.origin.y);
    }
    panel->setColor(QMColorManager::getColor3B(QMCOLOR_BACKGROUND));
    panel->setOpacity(250);
    addChild(panel);
    return panel;
}

// Claiming the touch when it begins is what brings its end here, so the overlay closes on release.
// The key handler returns true for other keys as well, not just for the closing ones.
void JavaHalfOverlay::listen() {
    engine::TouchListener listener;
    listener.began = [](const engine::Touch&) { return true; };  // the game gets nothing
    listener.ended = [this](const engine::Touch&) { close(); };
    engine::Stage::shared().touchDispatcher().addListener(this, listener);
    engine::Stage::shared().addKeyListener(this, [this](const std::string& key) {
        if (isCloseKey(key)) close();
        return true;
    });
}

// Returns false before any listener is added if the shade cannot be set up.
bool JavaHalfOverlay::initWithRows(const std::string& title, const std::vector<Row>& rows) {
    if (!initWithColor(QMColorManager::getColor4B(QMCOLOR_SHADE))) return false;
    setName(kName);
    engine::Size screen = getContentSize();

    // The title and the hint take a row's height each, plus a half row of air. A short
    // (landscape) window shrinks the rows to kMinRowHeight and then cuts the list.
    const float room = screen.height - 4 * kMargin;
    // How many rows of height h fit beside the 2.5 rows taken by title, hint and air: with a room
    // of 272 and rows of 40, 6.8 - 2.5 gives 4. The small addition keeps a height computed to fit
    // exactly from rounding down to one row fewer, and max() keeps a negative value out of the
    // unsigned cast.
    auto rowsAt = [room](float h) {
        return static_cast<size_t>(std::max(0.0f, room / h - 2.5f + 1e-3f));
    };
    size_t wanted = std::max<size_t>(1, rows.size());
    float rowHeight = kRowHeight;
    // Shrinks just enough for all rows: ten rows in a room of 272 get 272 / 12.5 = 21.76, unless
    // kMinRowHeight is larger.
    if (rowsAt(rowHeight) < wanted)
        rowHeight = std::max(kMinRowHeight, room / (static_cast<float>(wanted) + 2.5f));
    size_t fit = std::max<size_t>(1, std::min(wanted, rowsAt(rowHeight)));
    // When the list is cut, one place goes to the "more" line: ten rows with room for six keep
    // five and say "... and 5 more".
    size_t keep = rows.size() <= fit ? rows.size() : fit - 1;
    _rows.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(keep));
    if (keep < rows.size()) {
        Row more;
        more.name = "... and " + std::to_string(rows.size() - keep) + " more";
        _rows.push_back(more);
    }
    // Reached only for an empty input, since a cut list has its "more" line.
    if (_rows.empty()) _rows.push_back(Row{"", true, "", "Nothing yet", "", ""});
    const float k = rowHeight / kRowHeight;  // everything in a row shrinks with it

    float width = std::min(screen.width - 2 * kMargin, 320.0f);
    // Uses the same 2.5 rows as the fitting above. The cap on the next line matters when even one
    // row at the smallest height is too tall for the window.
    float height = rowHeight * (static_cast<float>(_rows.size()) + 2.5f) + 2 * kMargin;
    height = std::min(height, screen.height - 2 * kMargin);
    addPanel(width, height);
    const engine::Rect& p = _panelRect;
    const engine::Color3B text = QMColorManager::getColor3B(QMCOLOR_TEXT);

    // A label left or right aligned at x, centred on y, at `scale` unless wider than maxWidth.
    auto put = [&](const std::string& s, const std::string& font, float x, float y, float scale,
                   float maxWidth, engine::TextHAlignment align, engine::Color3B color) {
        engine::Label* label = engine::Label::fromFont(font, s, align);
        float anchorX = align == engine::TextHAlignment::Left    ? 0.0f
                        : align == engine::TextHAlignment::Right ? 1.0f
                                                                 : 0.5f;
        label->setAnchorPoint({anchorX, 0.5f});
        // Shrinks a label that is too wide: a width of 200 at 0.75 takes 150, so with 120 allowed
        // the scale becomes 0.6. The zero test avoids dividing by the width of an empty text.
        float w = label->getContentSize().width;
        if (w * scale > maxWidth && w > 0) scale = maxWidth / w;
        label->setScale(scale);
        label->setPosition(x, y);
        label->setColor(color);
        addChild(label);
        _texts.push_back(label);
        return label;
    };

    float inner = width - 2 * kMargin;
    // Positions run downwards from the top inner edge, y being the centre of the current row. The
    // title takes the first row and a quarter row of air follows it.
    float y = p.maxY() - kMargin - rowHeight / 2;
    put(title, boldFontName(), p.midX(), y, 0.9f * k, inner, engine::TextHAlignment::Center, text);
    y -= rowHeight * 0.25f;
    for (const Row& row : _rows) {
        y -= rowHeight;
        float left = p.minX() + kMargin, right = p.maxX() - kMargin;
        float pictureX = left + kPictureSize * k / 2;
        if (!row.picture.empty() && engine::Sheets::shared().has(row.picture)) {
            auto* picture = engine::Sprite::fromFrame(row.picture);
            // Scaling by the longer side keeps the proportions and fits the picture into its
            // square: 56 by 42 becomes 28 by 21 at full row height.
            float side = std::max(picture->getContentSize().width,
                                  picture->getContentSize().height);
            if (side > 0) picture->setScale(kPictureSize * k / side);
            picture->setPosition(pictureX, y);
            if (row.lit) {
                QMColorManager::paint(picture, QMCOLOR_COINS);
            } else {
                picture->setColor(kGreyedPicture);
                picture->setOpacity(kGreyedOpacity);
            }
            addChild(picture);
            float half = kPictureSize * k / 2;
            _pictureRects.push_back({pictureX - half, y - half, 2 * half, 2 * half});
        } else {
            // A row without a picture gets an empty rectangle, so _pictureRects and _rows share
            // their indexes.
            _pictureRects.push_back({});
        }
        // The badge, such as a rank, stands in the picture's column, so it is drawn just for rows
        // that name no picture.
        if (row.picture.empty() && !row.badge.empty()) {
            put(row.badge, boldFontName(), pictureX, y, kNameScale * k, kPictureSize * k,
                engine::TextHAlignment::Center, text);
        }
        // The text is indented if the row names a picture, even one that is not loaded, so names
        // stay aligned down the list. At full height the indent is 28 + 8 points.
        float textLeft = left + (row.picture.empty() && row.badge.empty() ? 0 : kPictureSize * k + 8);
        float noteWidth = 0;
        engine::Label* note = nullptr;
        bool twoLines = !row.detail.empty();
        // With a detail line the name moves up by a fifth of the row to leave space beneath it;
        // alone it is centred.
        float nameY = twoLines ? y + rowHeight * 0.2f : y;
        if (!row.note.empty()) {
            // The note is made before the name because its final width, plus a gap of 8, limits
            // how wide the name may be.
            note = put(row.note, fontName(), right, nameY, kNoteScale * k, inner / 2,
                       engine::TextHAlignment::Right, row.lit ? text : kHintColor);
            noteWidth = note->getContentSize().width * note->getScale() + 8;
            // Removes the note that put() has just appended; it goes back in after the detail.
            // Nothing may be put between the two steps above, or the wrong label would be taken
            // out.
            _texts.pop_back();  // listed after the name and the detail, as it reads
        }
        if (!row.name.empty())
            put(row.name, boldFontName(), textLeft, nameY, kNameScale * k,
                right - noteWidth - textLeft, engine::TextHAlignment::Left, text);
        if (twoLines)
            put(row.detail, fontName(), textLeft, y - rowHeight * 0.22f, kDetailScale * k,
                right - textLeft, engine::TextHAlignment::Left, text);
        if (note) _texts.push_back(note);
    }
    // Must remain the last text added, because shownTexts() leaves out the final entry.
    put("click to close", fontName(), p.midX(), p.minY() + kMargin + rowHeight * 0.4f,
        kDetailScale * k, inner, engine::TextHAlignment::Center, kHintColor);
    listen();
    return true;
}

// Finds the overlay by the name both init functions set. The cast gives null when there is no such
// child, and also when a node of another type has that name.
JavaHalfOverlay* JavaHalfOverlay::current() {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) return nullptr;
    return dynamic_cast<JavaHalfOverlay*>(scene->getChildByName(kName));
}

JavaHalfOverlay* JavaHalfOverlay::show(const std::string& title,
                                       const std::vector<std::string>& lines) {
    return present(title, [&](JavaHalfOverlay* o) { return o->initWithLines(title, lines); });
}

// Over the running scene, in place of any overlay already there.
JavaHalfOverlay* JavaHalfOverlay::present(const std::string& title,
                                          const std::function<bool(JavaHalfOverlay*)>& init) {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) {
        engine::log("games: no scene is running to show \"%s\" on", title.c_str());
        return nullptr;
    }
    // Closed before the new one is added, so the scene holds one overlay and current() finds the
    // right one.
    if (JavaHalfOverlay* old = current()) old->close();
    auto* overlay = engine::makeFloating(new JavaHalfOverlay, init);
    // A failed init leaves `overlay` null, which is returned to the caller without touching the
    // scene; the old overlay is closed by then all the same.
    if (overlay) scene->addChild(overlay, kZOrder);
    return overlay;
}

// The plain-text form: the same shrink and cut steps as initWithRows(), with one centred label per
// line.
bool JavaHalfOverlay::initWithLines(const std::string& title,
                                    const std::vector<std::string>& lines) {
    if (!initWithColor(QMColorManager::getColor4B(QMCOLOR_SHADE))) return false;
    setName(kName);
    engine::Size screen = getContentSize();

    // A short (landscape) window has far less height than the design: the lines shrink down
    // to kMinLineHeight, and whatever still does not fit ends in a "... and N more" line.
    const float room = screen.height - 4 * kMargin;  // inside the panel's margins
    // Three lines are set aside here for title, hint and air; rounding and negative values are
    // handled as in initWithRows().
    auto rowsAt = [room](float lineHeight) {
        return static_cast<size_t>(std::max(0.0f, room / lineHeight - 3 + 1e-3f));
    };
    // One more than kMaxLines, so that a longer list can show kMaxLines entries and still have a
    // line for the count of the rest.
    size_t wanted = lines.empty() ? 1 : std::min(lines.size(), kMaxLines + 1);
    float lineHeight = kLineHeight;
    if (rowsAt(lineHeight) < wanted)
        lineHeight = std::max(kMinLineHeight, room / static_cast<float>(wanted + 3));
    size_t rows = std::max<size_t>(1, std::min(wanted, rowsAt(lineHeight)));
    // A list that fits is kept whole; otherwise the last place is given to the "more" line.
    size_t keep = lines.size() <= rows ? lines.size() : rows - 1;

    std::vector<std::string> shown(lines.begin(), lines.begin() + keep);
    if (keep < lines.size())
        shown.push_back("... and " + std::to_string(lines.size() - keep) + " more");
    if (shown.empty()) shown.push_back("(nothing yet)");

    float width = screen.width - 2 * kMargin;
    float height = lineHeight * (static_cast<float>(shown.size()) + 3) + 2 * kMargin;
    height = std::min(height, screen.height - 2 * kMargin);
    addPanel(width, height);
    const engine::Color3B kTextColor = QMColorManager::getColor3B(QMCOLOR_TEXT);

    // addText() fits a label to the width and to the normal line height; this second step fits it
    // to the shrunken one. A text 18 high in a line of 12 is scaled by 10 / 18, leaving 2 points
    // between lines.
    auto put = [&](const std::string& text, float y, engine::Color3B color) {
        engine::Label* label = addText(text, y, width - 2 * kMargin);
        float h = label->getContentSize().height * label->getScale();
        if (h > lineHeight - 2 && h > 0) label->setScale(label->getScale() * (lineHeight - 2) / h);
        label->setColor(color);
    };
    float top = _panelRect.maxY() - kMargin - lineHeight / 2;
    put(title, top, kTextColor);
    // The 1.5 puts half a line of air between the title and the first entry.
    for (size_t i = 0; i < shown.size(); ++i)
        put(shown[i], top - lineHeight * static_cast<float>(i + 1.5), kTextColor);
    put("click to close", _panelRect.minY() + kMargin + lineHeight / 2, kHintColor);
    listen();
    return true;
}

engine::Label* JavaHalfOverlay::addText(const std::string& text, float y, float maxWidth) {
    engine::Label* label = engine::Label::fromFont(fontName(), text);
    label->setPosition(getContentSize().width / 2, y);
    float w = label->getContentSize().width, h = label->getContentSize().height;
    float scale = 1.0f;
    if (w > maxWidth && w > 0) scale = maxWidth / w;
    // The width limit still holds after this: the branch is taken when the scaled height is too
    // large, so the new scale is smaller than the one it replaces.
    if (h * scale > kLineHeight - 2 && h > 0) scale = (kLineHeight - 2) / h;
    label->setScale(scale);
    addChild(label);
    _texts.push_back(label);
    return label;
}

// The parent check makes closing an overlay that is already off the scene do nothing.
void JavaHalfOverlay::close() {
    if (getParent()) removeFromParent();
}

std::vector<std::string> JavaHalfOverlay::shownTexts() const {
    std::vector<std::string> out;
    // The hint is the last text added; it is not part of the content.
    for (size_t i = 0; i + 1 < _texts.size(); ++i) out.push_back(_texts[i]->getString());
    return out;
}

// Goes through the engine's notice instead of present(), so it needs no overlay and does not close
// one that is open.
engine::Label* JavaHalfOverlay::showNotice(const std::string& text) {
    return engine::Notice::show(text, fontName(), kNoticeSeconds);
}

}  // namespace desktop
