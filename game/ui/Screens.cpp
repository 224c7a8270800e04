/*
 * Routes requests for another screen through one file-wide pointer to the installed switcher, and
 * logs when it is null.
 */
#include "game/ui/Screens.h"

#include "engine/core/Log.h"

namespace {
Screens* g_installed = nullptr;
}

Screens::~Screens() {
    // A switcher that was replaced before it dies must not wipe out its successor's registration.
    if (g_installed == this) g_installed = nullptr;
}

Screens* Screens::installed() { return g_installed; }

void Screens::install(Screens* screens) { g_installed = screens; }

void Screens::goHome() {
    if (g_installed)
        g_installed->showHome();
    else
        engine::log("screens: no scene switcher installed; staying on this screen");
}

void Screens::goMatch() {
    if (g_installed)
        g_installed->showMatch();
    else
        engine::log("screens: no scene switcher installed; staying on this screen");
}
