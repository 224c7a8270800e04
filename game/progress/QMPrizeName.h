// The prizes the prize box can hold, with what each pays and the texts the prize box and the
// share text show for it. Any other value pays nothing and has no texts.
#pragma once

enum QMPrizeName : int {
    COINS_10 = 1,
    COINS_25 = 2,
    COINS_50 = 3,
};

// Coins the prize pays into the wallet.
constexpr unsigned int QMPrizeCoins(QMPrizeName name) {
    switch (name) {
        case COINS_10:
            return 10;
        case COINS_25:
            return 25;
        case COINS_50:
            return 50;
    }
    return 0;
}

// The prize box's label: "25x COINS".
constexpr const char* QMPrizeBoxLabel(QMPrizeName name) {
    switch (name) {
        case COINS_10:
            return "10x COINS";
        case COINS_25:
            return "25x COINS";
        case COINS_50:
            return "50x COINS";
    }
    return "";
}

// The amount in the share text: "25".
constexpr const char* QMPrizeShareAmount(QMPrizeName name) {
    switch (name) {
        case COINS_10:
            return "10";
        case COINS_25:
            return "25";
        case COINS_50:
            return "50";
    }
    return "";
}
