#include "game/progress/SaveWarning.h"

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/Notice.h"

namespace Quillmoor {

bool SaveWarning::_shown = false;
bool SaveWarning::_queued = false;

void SaveWarning::saveFailed() {
    if (_shown || _queued) return;
    _queued = true;
    engine::Stage::shared().post([] { show(); });
}

void SaveWarning::show() {
    _queued = false;
    // With no scene to show it on, the next failed save tries again.
    if (!engine::Notice::show(kText, "raleway.fnt", kSeconds)) return;
    _shown = true;
    engine::log("save: told the player that progress could not be saved");
}

void SaveWarning::reset() {
    _shown = false;
    _queued = false;
}

}  // namespace Quillmoor
