#include "desktop/JavaHalfOverlay.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/FileUtils.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/BuiltinFont.h"
#include "engine/render/Label.h"

namespace desktop {

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 170};
constexpr engine::Color4B kPanel{38, 42, 52, 240};
constexpr engine::Color3B kTitleColor{255, 214, 102};
constexpr engine::Color3B kTextColor{235, 235, 235};
constexpr engine::Color3B kHintColor{150, 156, 170};
constexpr float kMargin = 12;
constexpr float kLineHeight = 20;

bool isCloseKey(const std::string& key) {
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k == "escape" || k == "return" || k == "enter" || k == "space";
}

}  // namespace

std::string JavaHalfOverlay::fontName() {
    if (engine::FileUtils::getInstance().isFileExist("raleway.fnt")) return "raleway.fnt";
    engine::BuiltinFont::install();
    return engine::BuiltinFont::kFontName;
}

JavaHalfOverlay* JavaHalfOverlay::current() {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (!scene) return nullptr;
    return dynamic_cast<JavaHalfOverlay*>(scene->getChildByName(kName));
}

JavaHalfOverlay* JavaHalfOverlay::show(const std::string& title,
                                       const std::vector<std::string>& lines) {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (!scene) {
        engine::log("games: no scene is running to show \"%s\" on", title.c_str());
        return nullptr;
    }
    if (JavaHalfOverlay* old = current()) old->close();
    auto* overlay = engine::makeFloating(new JavaHalfOverlay, [&](JavaHalfOverlay* o) {
        return o->initWithLines(title, lines);
    });
    if (overlay) scene->addChild(overlay, kZOrder);
    return overlay;
}

bool JavaHalfOverlay::initWithLines(const std::string& title,
                                    const std::vector<std::string>& lines) {
    if (!initWithColor(kShade)) return false;
    setName(kName);
    engine::Size screen = getContentSize();

    std::vector<std::string> shown(lines.begin(),
                                   lines.begin() + std::min(lines.size(), kMaxLines));
    if (lines.size() > kMaxLines)
        shown.push_back("... and " + std::to_string(lines.size() - kMaxLines) + " more");
    if (shown.empty()) shown.push_back("(nothing yet)");

    float width = screen.width - 2 * kMargin;
    float height = kLineHeight * (static_cast<float>(shown.size()) + 3) + 2 * kMargin;
    height = std::min(height, screen.height - 2 * kMargin);
    auto* panel = engine::ColorLayer::create(kPanel, width, height);
    panel->setPosition((screen.width - width) / 2, (screen.height - height) / 2);
    addChild(panel);

    float top = panel->getPositionY() + height - kMargin - kLineHeight / 2;
    addText(title, top, width - 2 * kMargin)->setColor(kTitleColor);
    for (size_t i = 0; i < shown.size(); ++i)
        addText(shown[i], top - kLineHeight * static_cast<float>(i + 1.5), width - 2 * kMargin)
            ->setColor(kTextColor);
    addText("click to close", panel->getPositionY() + kMargin + kLineHeight / 2,
            width - 2 * kMargin)
        ->setColor(kHintColor);

    engine::TouchListener listener;
    listener.onTouchBegan = [](const engine::Touch&) { return true; };  // the game gets nothing
    listener.onTouchEnded = [this](const engine::Touch&) { close(); };
    engine::Stage::instance().touchDispatcher().addListener(this, listener);
    engine::Stage::instance().addKeyListener(this, [this](const std::string& key) {
        if (isCloseKey(key)) close();
        return true;
    });
    return true;
}

engine::Label* JavaHalfOverlay::addText(const std::string& text, float y, float maxWidth) {
    engine::Label* label = engine::Label::createWithBMFont(fontName(), text);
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
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (!scene) return nullptr;
    if (engine::Node* old = scene->getChildByName(kNoticeName)) old->removeFromParent();
    engine::Size screen = engine::Stage::instance().getVisibleSize();
    engine::Label* label = engine::Label::createWithBMFont(fontName(), text);
    float maxWidth = screen.width - 4 * kMargin;
    float w = label->getContentSize().width;
    float scale = (w > maxWidth && w > 0) ? maxWidth / w : 1.0f;
    label->setScale(scale);
    label->setColor(kTextColor);

    float width = std::min(w * scale + 2 * kMargin, screen.width - 2 * kMargin);
    auto* box = engine::ColorLayer::create(kPanel, width, kLineHeight + 8);
    box->setName(kNoticeName);
    box->setCascadeOpacityEnabled(true);  // the text fades with its box
    box->setPosition((screen.width - width) / 2, kMargin);
    label->setPosition(width / 2, (kLineHeight + 8) / 2);
    box->addChild(label);
    box->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeSeconds),
                                            engine::FadeOut::create(0.3),
                                            engine::RemoveSelf::create()));
    scene->addChild(box, kZOrder + 1);
    return label;
}

}  // namespace desktop
