// The configuration keys of the desktop program, with their built-in
// defaults: web links, the ad server, game-service identifiers and the
// simulated ad networks.
#pragma once

namespace desktop {

void declareDesktopConfiguration();

}  // namespace desktop
