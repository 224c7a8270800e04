// The player's coin wallet: loaded from the store on first use, written
// through on every change.
#pragma once

namespace Quillmoor {

class Coins {
public:
    static bool _setupDone;
    static unsigned int COINS;

    static void Setup();
    static unsigned int getCoinsAvailable();
    static bool coinsEnoughtToBuy(unsigned int price);
    // Does nothing when the wallet holds less than n.
    static void spendCoins(unsigned int n);
    // Adding 0 writes nothing.
    static void addCoins(unsigned int n);
    static void saveCoins();
    // One coin per started hundred points.
    static int getCoinsFromPoinst(int points);

    static constexpr const char* kCoinsKey = "QMSettings_Coins";
};

}  // namespace Quillmoor
