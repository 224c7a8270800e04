#include "game/progress/PrizeManager.h"

#include <algorithm>
#include <climits>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/services/Prefs.h"
#include "game/bridge/VideoAdRewards.h"
#include "game/progress/SaveWarning.h"
#include "game/progress/Coins.h"

namespace Quillmoor {

namespace {

// The store keeps 32-bit ints: a moment past early 2038 (or a clock moved far back) is clamped
// instead of wrapping round to a deadline decades away.
int toStoredTime(std::time_t t) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(t), INT_MIN, INT_MAX));
}

}  // namespace

PrizeManager* PrizeManager::_instance = nullptr;

PrizeManager* PrizeManager::getInstance() {
    if (_instance) return _instance;
    PrizeManager* manager = new (std::nothrow) PrizeManager();
    if (!manager) return nullptr;
    manager->_skippUsed = false;
    _instance = manager;
    if (!manager->init()) {
        delete manager;  // the destructor clears _instance
        return nullptr;
    }
    // A watched skip-the-wait video ends the wait of the manager that lives then.
    VideoAdRewards::setReceiver(VESPER::SKIPP_PRIZE, manager, [manager] { manager->useSkippForVideo(); });
    return _instance;
}

void PrizeManager::destroyInstance() {
    delete _instance;
}

PrizeManager::~PrizeManager() {
    VideoAdRewards::removeReceiver(this);
    if (_instance == this) _instance = nullptr;
}

bool PrizeManager::init() {
    engine::Prefs& store = engine::Prefs::shared();
    // 0 is a fresh install (or a cleared store): the first prize is due right away.
    if (store.getInt(kNextAvailableKey, 0) == 0) {
        storeNextAvailable(engine::WallClock::now());
    } else {
        _nextAvailable = store.getInt(kNextAvailableKey, 0);
    }
    _skipp = store.getBool(kSkippKey, false);
    _skippUsed = store.getBool(kSkippUsedKey, false);
    return true;
}

// Each field caches its key and is read back after the write. When the store refuses a write
// (a second running copy, a broken disk) the value still holds for this run, so the timer
// keeps working instead of falling back to "due" and paying a prize on every visit.
void PrizeManager::storeNextAvailable(std::time_t when) {
    engine::Prefs& store = engine::Prefs::shared();
    int value = toStoredTime(when);
    if (store.setInt(kNextAvailableKey, value)) {
        _nextAvailable = store.getInt(kNextAvailableKey, 0);
    } else {
        engine::log("prize: could not store %s = %d; it holds for this run only", kNextAvailableKey,
                    value);
        SaveWarning::saveFailed();
        _nextAvailable = value;
    }
}

void PrizeManager::storeSkipp(bool value) {
    engine::Prefs& store = engine::Prefs::shared();
    if (store.setBool(kSkippKey, value)) {
        _skipp = store.getBool(kSkippKey, false);
    } else {
        engine::log("prize: could not store %s = %d; it holds for this run only", kSkippKey,
                    value ? 1 : 0);
        SaveWarning::saveFailed();
        _skipp = value;
    }
}

void PrizeManager::storeSkippUsed(bool value) {
    engine::Prefs& store = engine::Prefs::shared();
    if (store.setBool(kSkippUsedKey, value)) {
        _skippUsed = store.getBool(kSkippUsedKey, false);
    } else {
        engine::log("prize: could not store %s = %d; it holds for this run only", kSkippUsedKey,
                    value ? 1 : 0);
        SaveWarning::saveFailed();
        _skippUsed = value;
    }
}

int PrizeManager::getSecondsLeftToNextPrize() const {
    double left = std::difftime(static_cast<std::time_t>(_nextAvailable), engine::WallClock::now());
    if (left < 1.0) return 0;  // due, however long ago
    if (left >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(left);
}

void PrizeManager::setUpNextPrize() {
    if (getSecondsLeftToNextPrize() >= 1) return;  // a wait is already running
    storeNextAvailable(engine::WallClock::now() + kWaitSeconds);
    // A wait that follows a skipped one offers no skip; one after a full wait does.
    storeSkipp(!_skippUsed);
    storeSkippUsed(false);
}

void PrizeManager::useSkippForVideo() {
    storeSkippUsed(true);
    storeSkipp(false);
    storeNextAvailable(engine::WallClock::now());
}

void PrizeManager::givePrize(QMPrizeName name) {
    engine::log("PrizeManager::givePrize start, COINS = %d",
                static_cast<int>(Coins::getCoinsAvailable()));
    Coins::addCoins(QMPrizeCoins(name));  // 0 for an unknown prize, which writes nothing
    engine::log("PrizeManager::givePrize end, COINS = %d",
                static_cast<int>(Coins::getCoinsAvailable()));
    setUpNextPrize();
}

}  // namespace Quillmoor
