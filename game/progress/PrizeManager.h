// The prize timer: when the next free prize may be taken (every six hours by the wall clock),
// paying a prize, and the offer to skip every other wait by watching a rewarded video.
// Its state lives in the key/value store, so it survives restarts; nothing checks a server.
#pragma once

#include <ctime>

#include "game/progress/QMPrizeName.h"

namespace Quillmoor {

class PrizeManager {
  public:
    // Created on first call; a stored deadline of 0 (a fresh install) becomes "now", so the
    // first prize is due at once. Null only when memory ran out.
    static PrizeManager* getInstance();
    // Forgets the instance (tests; the game never calls it).
    static void destroyInstance();

    ~PrizeManager();
    PrizeManager(const PrizeManager&) = delete;
    PrizeManager& operator=(const PrizeManager&) = delete;

    // Whole seconds until the next prize, 0 once it is due, never negative. After the clock was
    // set back this can exceed the six-hour wait.
    int getSecondsLeftToNextPrize() const;
    bool isPrizeAvailable() const { return getSecondsLeftToNextPrize() <= 0; }
    // Starts the next six-hour wait, only when the prize is due. The wait offers a skip unless
    // the wait before it was skipped.
    void setUpNextPrize();
    bool isSkippForVideoAvailable() const { return _skipp; }
    // The reward of a watched skip video: the prize is due at once and the skip counts as used.
    void useSkippForVideo();
    // Pays the prize's coins (none for an unknown value), then starts the next wait.
    void givePrize(QMPrizeName name);

    static constexpr int kWaitSeconds = 21600;
    static constexpr const char* kNextAvailableKey = "QMPRIZE_NEXT_AVAILABLE";
    static constexpr const char* kSkippKey = "QMPRIZE_SKIPP";
    static constexpr const char* kSkippUsedKey = "QMPRIZE_SKIPP_USED";

  private:
    PrizeManager() = default;
    bool init();
    void storeNextAvailable(std::time_t when);
    void storeSkipp(bool value);
    void storeSkippUsed(bool value);

    static PrizeManager* _instance;

    int _nextAvailable = 0;  // seconds since 1970-01-01 UTC
    bool _skipp = false;
    bool _skippUsed = false;
};

}  // namespace Quillmoor
