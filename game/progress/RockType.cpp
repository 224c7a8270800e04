/*
 * Holds the rock names in a table indexed by type value, with a bounds-checked lookup, so the
 * order of the entries matters.
 */
#include "game/progress/RockType.h"

const char* const ROCK_TYPE_NAMES[ROCK_TYPE_COUNT] = {
    "GRAPHITE",   "MOONSTONE",   "PUMICE",     "DACITE",       "TANZANITE",
    "SARDONYX",   "UNICORITE",   "POPCORNITE", "SPECTROLITE",  "NEWTONITE",
    "ZOMBIENITE", "FOCUSITE",    "ZOICITE",    "BRICKSILITE",  "LIGHTITE",
    "OBSIDIAN",   "HAMBURGERITE", "MALACHITE", "BULLSEYEVITE", "PARKERITE",
    "SOCKPILITE", "COOKIESITE",  "NOTTHEDROID", "SHELDONITE",  "KRYPTOSITE",
};

std::string rockTypeName(RockType type) {
    // Value 24 gives "KRYPTOSITE"; -1 and 25 give an empty string.
    return type >= 0 && type < ROCK_TYPE_COUNT ? ROCK_TYPE_NAMES[type] : "";
}
