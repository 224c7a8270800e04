#include "game/match/LiveBar.h"

#include <algorithm>
#include <cctype>

#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/render/ClipNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"

LiveBar* LiveBar::createWithNameAndNameColor(const std::string& name, engine::Color4B nameColor) {
    return engine::makeFloating(new LiveBar, [&](LiveBar* b) {
        return b->initWithNameAndNameColor(name, nameColor);
    });
}

bool LiveBar::initWithNameAndNameColor(const std::string& name, engine::Color4B nameColor) {
    if (!engine::Layer::init()) return false;
    clip = engine::ClipNode::create();
    clip->setPosition(0, 0);
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    stencilRoot = engine::Node::create();

    stencil = engine::Sprite::fromFrame("lifebar_bg.png");
    stencil->setAnchorPoint({0, 0.5f});
    stencil->setPosition(-stencil->getContentSize().width * 0.5f, 0);
    stencilRoot->addChild(stencil, 1);
    clip->setStencil(stencilRoot);
    addChild(clip, 1);

    fill = engine::Sprite::fromFrame("lifebar_bg.png");
    fill->setPosition(0, 0);
    clip->addChild(fill, 1);
    fill->setOpacity(0);

    outline = engine::Sprite::fromFrame("lifebar_ol.png");
    outline->setPosition(0, 0);
    addChild(outline, 2);
    outline->setOpacity(0);

    nameLabel = engine::Label::fromFont("rujihand.fnt", name);
    nameLabel->setPosition(0, -15);
    nameLabel->setColor(nameColor.rgb());
    addChild(nameLabel, 3);
    nameLabel->setOpacity(0);

    engine::Size f = fill->getContentSize();
    fitName(name, f.width);
    setContentSize({f.width, f.height + 25});
    updateColor();
    _slideScale = engine::ScaleTo::create(0, 1.0f, 1.0f);
    _slide.reset(_slideScale);
    _bump.reset(engine::Sequence::create(engine::ScaleTo::create(0.1, 1.1f),
                                         engine::ScaleTo::create(0.2, 1.0f)));
    for (auto& fade : _fadesIn) fade.reset(engine::FadeIn::create(0.5));
    for (auto& fade : _fadesOut) fade.reset(engine::FadeOut::create(0.01));
    return true;
}

namespace {

bool isVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// Whether a word reads well broken before name[i]: between two consonants that
// lead into a vowel (HAMBUR-GERITE), before a consonant between vowels
// (SPECTRO-LITE), or before a consonant and R or L (NOTTHE-DROID).
bool isSyllableBreak(const std::string& name, size_t i) {
    if (i == 0 || i + 1 >= name.size()) return false;
    const char before = name[i - 1], at = name[i], next = name[i + 1];
    if (isVowel(at) || !std::isalpha(static_cast<unsigned char>(at))) return false;
    if (isVowel(next)) return true;  // C|CV and V|CV
    const char after = i + 2 < name.size() ? name[i + 2] : '\0';
    return isVowel(before) && (next == 'R' || next == 'L') && isVowel(after);
}

}  // namespace

std::string LiveBar::splitInTwo(const std::string& name, engine::Label& probe, float& widest) {
    // At a space when the name has one; else inside the word with a hyphen,
    // where a syllable ends if one does, the two lines as even as can be.
    const std::string before = probe.getString();
    const bool spaced = name.find(' ') != std::string::npos;
    std::string best = name;
    widest = 1e9f;
    for (int pass = 0; pass < 2 && widest > 1e8f; ++pass) {
        for (size_t i = 2; i + 2 <= name.size(); ++i) {
            const bool space = name[i] == ' ';
            if (spaced ? !space : (pass == 0 && !isSyllableBreak(name, i))) continue;
            std::string first = name.substr(0, i) + (space ? "" : "-");
            std::string second = name.substr(space ? i + 1 : i);
            probe.setString(first);
            float w = probe.getContentSize().width;
            probe.setString(second);
            w = std::max(w, probe.getContentSize().width);
            if (w < widest) {
                widest = w;
                best = first + "\n" + second;
            }
        }
    }
    probe.setString(before);
    return best;
}

void LiveBar::fitName(const std::string& name, float barWidth) {
    // The match puts three bars 100 points apart: a name wider than its bar
    // would run into the next one ("PLAYER 1GRAPHITECOMPUTER"), so it shrinks
    // to the bar's width, but never below three quarters of its size; a name
    // that would have to goes on two lines, the first where one line would be.
    const float width = nameLabel->getContentSize().width;
    if (width <= barWidth || width <= 0) return;
    float scale = barWidth / width;
    if (scale >= kMinNameScale) {
        nameLabel->setScale(scale);
        return;
    }
    float widest = width;
    std::string twoLines = splitInTwo(name, *nameLabel, widest);
    nameLabel->setString(twoLines);
    nameLabel->setAlignment(engine::TextHAlignment::Center);
    scale = std::clamp(barWidth / widest, kMinNameScale, kTwoLineNameScale);
    nameLabel->setScale(scale);
    const float line = nameLabel->getContentSize().height / float(nameLabel->getLineCount());
    nameLabel->setPositionY(-15 - line * scale * 0.5f * float(nameLabel->getLineCount() - 1));
}

void LiveBar::setPercentage(float percent, const std::string& tag) {
    float old = percentage;
    percentage = percent;
    float newValue = percentage / 100;
    bool moreThan0 = percent >= 0;
    engine::log(
        "LiveBar:setPercentage(percent = %f, tag = %s) OldPercentage = %f, NewValue = %f, "
        "MoreThan0 = %s",
        percent, tag.c_str(), old, newValue, moreThan0 ? "true" : "false");
    using namespace engine;
    stencil->stopAllActions();
    // A negative value would make a negative duration; it empties at once.
    const float length = newValue > 0 ? newValue : 0;
    _slideScale->retarget(length, length, 1.0f);
    stencil->run(_slide);
    outline->stopAllActions();
    outline->run(_bump);
    updateColor();
}

void LiveBar::updateColor() {
    if (!fill) return;  // the colour hook runs before the bar is built
    QMColor c = percentage >= 66 ? QMCOLOR_LIFE_HIGH
                : percentage >= 33 ? QMCOLOR_LIFE_MEDIUM
                                   : QMCOLOR_LIFE_LOW;
    fill->setColor(QMColorManager::getColor3B(c));
}

void LiveBar::fadeIn() { runFades(_fadesIn); }

void LiveBar::fadeOut() { runFades(_fadesOut); }

void LiveBar::runFades(std::shared_ptr<engine::Action> (&fades)[3]) {
    engine::Node* parts[] = {fill, outline, nameLabel};
    for (int i = 0; i < 3; ++i) {
        // Asked again before the last one ended: it starts over.
        if (fades[i]->isClaimed()) parts[i]->stopAction(fades[i].get());
        parts[i]->run(fades[i]);
    }
}
