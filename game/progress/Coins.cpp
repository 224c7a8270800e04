#include "game/progress/Coins.h"

#include <cmath>

#include "engine/services/Prefs.h"
#include "game/progress/SaveWarning.h"

namespace Quillmoor {

bool Coins::_setupDone = false;
unsigned int Coins::COINS = 0;

void Coins::Setup() {
    COINS = static_cast<unsigned int>(engine::Prefs::shared().getInt(kCoinsKey, 0));
    _setupDone = true;
}

unsigned int Coins::getCoinsAvailable() {
    if (!_setupDone) Setup();
    return COINS;
}

bool Coins::coinsEnoughtToBuy(unsigned int price) {
    if (!_setupDone) Setup();
    return COINS >= price;
}

void Coins::spendCoins(unsigned int n) {
    if (!_setupDone) Setup();
    if (!coinsEnoughtToBuy(n)) return;
    COINS -= n;
    saveCoins();
}

void Coins::addCoins(unsigned int n) {
    if (!_setupDone) Setup();
    if (n == 0) return;
    COINS += n;
    saveCoins();
}

void Coins::saveCoins() {
    if (!_setupDone) Setup();
    // The coins stay in the wallet for this run either way; the player hears that they will
    // be gone at the next start.
    if (!engine::Prefs::shared().setInt(kCoinsKey, static_cast<int>(COINS)))
        SaveWarning::saveFailed();
}

int Coins::getCoinsFromPoinst(int points) {
    return static_cast<int>(std::ceil(static_cast<float>(static_cast<double>(points) * 0.01)));
}

}  // namespace Quillmoor
