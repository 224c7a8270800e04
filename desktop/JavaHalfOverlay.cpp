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
#include "engine/render/Notice.h"

namespace desktop {

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 170};
constexpr engine::Color4B kPanel{38, 42, 52, 240};
constexpr engine::Color3B kTitleColor{255, 214, 102};
constexpr engine::Color3B kTextColor{235, 235, 235};
constexpr engine::Color3B kHintColor{150, 156, 170};
constexpr float kMargin = 12;
constexpr float kLineHeight = 20;
constexpr float kMinLineHeight = 12;  // still readable at the smallest window

bool isCloseKey(const std::string& key) {
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k == "escape" || k == "return" || k == "enter" || k == "space";
}

}  // namespace

std::string JavaHalfOverlay::fontName() {
    if (engine::Files::shared().exists("raleway.fnt")) return "raleway.fnt";
    engine::BuiltinFont::install();
    return engine::BuiltinFont::kFontName;
}

JavaHalfOverlay* JavaHalfOverlay::current() {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) return nullptr;
    return dynamic_cast<JavaHalfOverlay*>(scene->getChildByName(kName));
}

JavaHalfOverlay* JavaHalfOverlay::show(const std::string& title,
                                       const std::vector<std::string>& lines) {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) {
        engine::log("games: no scene is running to show \"%s\" on", title.c_str());
        return nullptr;
    }
    if (JavaHalfOverlay* old = current()) old->close();
    auto* overlay = engine::makeFloating(
        new JavaHalfOverlay, [&](JavaHalfOverlay* o) { return o->initWithLines(title, lines); });
    if (overlay) scene->addChild(overlay, kZOrder);
    return overlay;
}

bool JavaHalfOverlay::initWithLines(const std::string& title,
                                    const std::vector<std::string>& lines) {
    if (!initWithColor(kShade)) return false;
    setName(kName);
    engine::Size screen = getContentSize();

    // A short (landscape) window has far less height than the design: the lines shrink down
    // to kMinLineHeight, and whatever still does not fit ends in a "... and N more" line.
    const float room = screen.height - 4 * kMargin;  // inside the panel's margins
    auto rowsAt = [room](float lineHeight) {
        return static_cast<size_t>(std::max(0.0f, room / lineHeight - 3 + 1e-3f));
    };
    size_t wanted = lines.empty() ? 1 : std::min(lines.size(), kMaxLines + 1);
    float lineHeight = kLineHeight;
    if (rowsAt(lineHeight) < wanted)
        lineHeight = std::max(kMinLineHeight, room / static_cast<float>(wanted + 3));
    size_t rows = std::max<size_t>(1, std::min(wanted, rowsAt(lineHeight)));
    size_t keep = lines.size() <= rows ? lines.size() : rows - 1;

    std::vector<std::string> shown(lines.begin(), lines.begin() + keep);
    if (keep < lines.size())
        shown.push_back("... and " + std::to_string(lines.size() - keep) + " more");
    if (shown.empty()) shown.push_back("(nothing yet)");

    float width = screen.width - 2 * kMargin;
    float height = lineHeight * (static_cast<float>(shown.size()) + 3) + 2 * kMargin;
    height = std::min(height, screen.height - 2 * kMargin);
    auto* panel = engine::ColorLayer::create(kPanel, width, height);
    panel->setPosition((screen.width - width) / 2, (screen.height - height) / 2);
    addChild(panel);

    auto put = [&](const std::string& text, float y, engine::Color3B color) {
        engine::Label* label = addText(text, y, width - 2 * kMargin);
        float h = label->getContentSize().height * label->getScale();
        if (h > lineHeight - 2 && h > 0) label->setScale(label->getScale() * (lineHeight - 2) / h);
        label->setColor(color);
    };
    float top = panel->getPositionY() + height - kMargin - lineHeight / 2;
    put(title, top, kTitleColor);
    for (size_t i = 0; i < shown.size(); ++i)
        put(shown[i], top - lineHeight * static_cast<float>(i + 1.5), kTextColor);
    put("click to close", panel->getPositionY() + kMargin + lineHeight / 2, kHintColor);

    engine::TouchListener listener;
    listener.began = [](const engine::Touch&) { return true; };  // the game gets nothing
    listener.ended = [this](const engine::Touch&) { close(); };
    engine::Stage::shared().touchDispatcher().addListener(this, listener);
    engine::Stage::shared().addKeyListener(this, [this](const std::string& key) {
        if (isCloseKey(key)) close();
        return true;
    });
    return true;
}

engine::Label* JavaHalfOverlay::addText(const std::string& text, float y, float maxWidth) {
    engine::Label* label = engine::Label::fromFont(fontName(), text);
    label->setPosition(getContentSize().width / 2, y);
    float w = label->getContentSize().width, h = label->getContentSize().height;
    float scale = 1.0f;
    if (w > maxWidth && w > 0) scale = maxWidth / w;
    if (h * scale > kLineHeight - 2 && h > 0) scale = (kLineHeight - 2) / h;
    label->setScale(scale);
    addChild(label);
    _texts.push_back(label);
    return label;
}

void JavaHalfOverlay::close() {
    if (getParent()) removeFromParent();
}

std::vector<std::string> JavaHalfOverlay::shownTexts() const {
    std::vector<std::string> out;
    // The hint is the last text added; it is not part of the content.
    for (size_t i = 0; i + 1 < _texts.size(); ++i) out.push_back(_texts[i]->getString());
    return out;
}

engine::Label* JavaHalfOverlay::showNotice(const std::string& text) {
    return engine::Notice::show(text, fontName(), kNoticeSeconds);
}

}  // namespace desktop
