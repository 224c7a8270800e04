/*
 * Builds a box with a label in it, adds it to the running scene and leaves its removal to a
 * sequence of actions on the box. No state is kept here: the box's name is how the next call finds
 * and replaces it.
 */
#include "engine/render/Notice.h"

#include <algorithm>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"

namespace engine {

namespace {
constexpr Color4B kPanel{38, 42, 52, 240};
constexpr Color3B kTextColor{235, 235, 235};
constexpr float kMargin = 12;
constexpr float kBoxHeight = 28;
}  // namespace

Label* Notice::show(const std::string& text, const std::string& font, double seconds) {
    Scene* scene = Stage::shared().getScene();
    if (!scene) return nullptr;
    if (Node* old = scene->getChildByName(kName)) old->removeFromParent();
    Size screen = Stage::shared().getVisibleSize();
    Label* label = Label::fromFont(font, text);
    float maxWidth = screen.width - 4 * kMargin;
    float w = label->getContentSize().width;
    // On a screen 480 wide maxWidth is 432, so a text 600 wide is scaled by 0.72 and its box
    // becomes 432 + 24 = 456 wide.
    float scale = (w > maxWidth && w > 0) ? maxWidth / w : 1.0f;
    label->setScale(scale);
    label->setColor(kTextColor);

    float width = std::min(w * scale + 2 * kMargin, screen.width - 2 * kMargin);
    auto* box = ColorLayer::create(kPanel, width, kBoxHeight);
    box->setName(kName);
    box->setCascadeOpacity(true);  // the text fades with its box
    box->setPosition((screen.width - width) / 2, kMargin);
    label->setPosition(width / 2, kBoxHeight / 2);
    box->addChild(label);
    box->run(Sequence::create(Wait::create(seconds), FadeOut::create(kFadeSeconds),
                              RemoveSelf::create()));
    scene->addChild(box, kZOrder);
    // The label leaves the scene with its box, after the fade or when another notice replaces it.
    return label;
}

}  // namespace engine
