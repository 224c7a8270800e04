// The configuration keys of the desktop program, with their built-in
// defaults: web links, the ad server, game-service identifiers and the
// simulated ad networks.
#pragma once

namespace desktop {

inline constexpr const char* kStoreWebTemplateKey = "links.store_web_template";

void declareDesktopConfiguration();
// Hands the configured values to the engine parts that use them (the store
// page template to the URL opener); after the configuration file is read.
void applyDesktopConfiguration();

}  // namespace desktop
