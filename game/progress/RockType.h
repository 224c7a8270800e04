// The 25 rock types of the catalogue and their names, below the rock itself so that
// what only needs a rock's type or name (sharing, statistics) does not need the match.
#pragma once

#include <string>

enum RockType : int {
    ROCK_GRAPHITE = 0,
    ROCK_TYPE_COUNT = 25,
};

// In catalogue order, each harder than the last.
extern const char* const ROCK_TYPE_NAMES[ROCK_TYPE_COUNT];

// The type's name, or "" for a value outside the catalogue.
std::string rockTypeName(RockType type);
