/*
 * Builds the focus ring from enlarged copies of a button face, stacked behind the control, and
 * connects it to the stage's focus. Registering a button through add also installs the look; from
 * then on the focus calls show, which leaves buttons to draw their own ring and gives other nodes
 * one as a child found by name.
 */
#include "game/ui/QMFocusRing.h"

#include "engine/core/Stage.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/ui/QMButton.h"

namespace {
// The rounded face picture keeps this many transparent points round its
// shape at every size.
constexpr const char* kFaceFrame = "qm_btn_bg_1.png";
constexpr float kFaceMargin = 4;
}  // namespace

QMFocusRing* QMFocusRing::createAround(engine::Size visible, engine::Vec2 centre,
                                       bool clearInside) {
    auto* ring = engine::makeFloating(new QMFocusRing, [](QMFocusRing* r) { return r->init(); });
    ring->setName(kName);
    ring->setPosition(centre);
    // The black one is the larger, drawn first; the yellow band lies on it.
    const float grow[] = {2 * (kBand + kOutline), 2 * kBand, 0};
    const QMColor colour[] = {QMCOLOR_BUTTON_OUTLINE, QMCOLOR_BUTTON_FACE, QMCOLOR_BACKGROUND};
    // The third, innermost copy is made only with clearInside.
    for (int i = 0; i < (clearInside ? 3 : 2); ++i) {
        engine::NineSliceSprite* s = engine::NineSliceSprite::fromFrame(kFaceFrame);
        // The margin is added because the picture's shape is smaller than its box. Round a 100 x
        // 40 control the boxes are 122 x 62 (black), 116 x 56 (yellow) and 108 x 48 (inside).
        s->setContentSize({visible.width + grow[i] + 2 * kFaceMargin,
                           visible.height + grow[i] + 2 * kFaceMargin});
        s->setPosition(0, 0);
        QMColorManager::paint(s, colour[i]);
        ring->addChild(s, i);
    }
    return ring;
}

QMFocusRing* QMFocusRing::createScaled(const std::string& faceFrame, float shape, float visible,
                                       engine::Vec2 centre) {
    auto* ring = engine::makeFloating(new QMFocusRing, [](QMFocusRing* r) { return r->init(); });
    ring->setName(kName);
    ring->setPosition(centre);
    const float grow[] = {2 * (kBand + kOutline), 2 * kBand};
    const QMColor colour[] = {QMCOLOR_BUTTON_OUTLINE, QMCOLOR_BUTTON_FACE};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* s = engine::Sprite::fromFrame(faceFrame);
        s->setPosition(0, 0);
        // For shape 40 and visible 43.5 the black copy gets 57.5 / 40 = 1.4375 and the yellow one
        // 51.5 / 40 = 1.2875. A shape of zero or less skips the division and leaves the picture
        // unscaled.
        if (shape > 0) s->setScale((visible + grow[i]) / shape);
        QMColorManager::paint(s, colour[i]);
        ring->addChild(s, i);
    }
    return ring;
}

void QMFocusRing::show(engine::Node* node, bool focused) {
    if (!node) return;
    if (auto* button = dynamic_cast<QMButton*>(node)) {
        button->setFocused(focused);
        return;
    }
    engine::Node* ring = node->getChildByName(kName);
    // Built at the first focus and afterwards only shown or hidden, so it keeps the size the node
    // had then, even if the node is resized.
    if (!ring && focused) {
        const engine::Size box = node->getContentSize();
        ring = createAround(box, {box.width * 0.5f, box.height * 0.5f}, true);
        // Behind the node's own picture.
        node->addChild(ring, -1);
    }
    // Still null when a node that never had the focus loses it.
    if (ring) ring->setVisible(focused);
}

void QMFocusRing::install() {
    engine::Stage::shared().focus().setLook(
        [](engine::Node* node, bool focused) { show(node, focused); });
}

void QMFocusRing::add(int layer, QMButton* button, bool main, std::function<bool()> usable) {
    if (!button) return;
    // Repeated with every button, which just sets the same look again.
    install();
    // The main button is focused as soon as its layer opens: its ring is ready by then.
    if (main) button->prepareFocusRing();
    engine::Focus::Item item;
    item.node = button;
    item.area = button->getTouchArea();
    item.main = main;
    item.usable = std::move(usable);
    engine::Stage::shared().focus().add(layer, std::move(item));
}
