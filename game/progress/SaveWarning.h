// Tells the player, on screen and once a run, that progress could not be saved: coins, the
// best score, unlocked rocks, the prize timer or a match's statistics row. The failing save's
// own log line says why (a full disk, another running copy holding the store).
#pragma once

namespace Quillmoor {

class SaveWarning {
  public:
    static constexpr const char* kText = "PROGRESS COULD NOT BE SAVED";
    static constexpr double kSeconds = 5;

    // Called when a save of progress failed. The first call of a run shows the notice at the
    // start of the next frame, on whatever scene runs then (a save made while a new scene is
    // being built would otherwise put it on the one about to go). Later calls do nothing.
    static void saveFailed();
    static bool wasShown() { return _shown; }
    // As at start (tests).
    static void reset();

  private:
    static void show();
    static bool _shown;
    static bool _queued;
};

}  // namespace Quillmoor
