/*
 * Prepares the shade, the panel and five reusable actions, then plays them to open and close the
 * box. The shade fades on this node while everything else moves on content, so both nodes have to
 * be stopped and started together. Two flags follow the state: _showing flips at once in show and
 * hide, _opened only when the scaling has ended.
 */
#include "game/ui/QMPopUp.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Stage.h"
#include "engine/render/NineSliceSprite.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/Params.h"

bool QMPopUp::init() {
    engine::Color4B shade = QMColorManager::getColor4B(QMCOLOR_SHADE);
    if (!initWithColor(shade)) return false;
    // Needed before the lines below, which place the content and the panel by it.
    size = Quillmoor::Params::VISIBLE_SIZE;

    content = engine::Layer::create();
    content->setContentSize(size);
    content->setPosition(size.width, 0);
    addChild(content, 10);

    frame = engine::NineSliceSprite::fromFrame("qm_9s_square.png");
    frame->setContentSize({260, 220});
    frame->setPosition(panelCenter());
    frame->setColor(QMColorManager::getColor3B(QMCOLOR_BACKGROUND));
    frame->setOpacity(250);
    content->addChild(frame, 10);

    // The start state for show(): the shade's own opacity is kept in the variable above as the
    // target of the fade.
    setOpacity(0);
    content->setVisible(false);
    content->setScale(0.5f);

    using namespace engine;
    _shadeIn.reset(FadeTo::create(kAnimationTime, shade.a));
    _growIn.reset(Sequence::create(ScaleTo::create(kAnimationTime, 1.0f),
                                   Call::create(this, [this] { _opened = true; })));
    _slideIn.reset(MoveTo::create(kAnimationTime, {0, 0}));
    // The shade waits 0.1 s for the content to leave, so a full close takes 0.2 s.
    _shadeOut.reset(Sequence::create(Wait::create(kAnimationTime), FadeTo::create(kAnimationTime, 0)));
    // The scale and the move end together; only after both does the content
    // jump back to the right edge for the next show().
    _slideOut.reset(Sequence::create(
        Together::create(
            Sequence::create(ScaleTo::create(kAnimationTime, 0.5f), Call::create(this, [this] {
                                 _opened = false;
                                 content->setVisible(false);
                             })),
            MoveTo::create(kAnimationTime, {-size.width, 0})),
        Call::create(this, [this] { content->setPosition(size.width, 0); })));
    return true;
}

void QMPopUp::show() {
    using namespace engine;
    _showing = true;
    _shownAt = engine::Stage::shared().getTime();
    // Ends a close that is still running; its callbacks would otherwise hide the content and clear
    // _opened under the reopened box. The content then moves on from where it is.
    stopAllActions();
    content->stopAllActions();
    run(_shadeIn);
    content->setVisible(true);
    content->run(_growIn);
    content->run(_slideIn);
}

void QMPopUp::hide() {
    using namespace engine;
    // Hiding before the opening has finished also cancels the callback that sets _opened, so that
    // it never turns true for that show.
    _showing = false;
    stopAllActions();
    content->stopAllActions();
    run(_shadeOut);
    content->run(_slideOut);
}

int QMPopUp::addFocusLayer() {
    // The check is asked through this pop-up, so the layer opens and closes with _showing and
    // needs no call from show or hide.
    return engine::Stage::shared().focus().addLayer(this, [this] { return isShowing(); });
}

// Keeps counting after hide(), and before the first show() it is simply the stage time, as
// _shownAt starts at 0.
double QMPopUp::getShowingFor() const { return engine::Stage::shared().getTime() - _shownAt; }
