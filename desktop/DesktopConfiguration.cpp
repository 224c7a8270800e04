#include "desktop/DesktopConfiguration.h"

#include "desktop/SimulatedAdKit.h"
#include "engine/core/Configuration.h"

namespace desktop {

void declareDesktopConfiguration() {
    using engine::Configuration;
    Configuration& c = Configuration::shared();
    // Where a store page opens on the desktop; {id} is the application id.
    c.declare("links.store_web_template", Configuration::Type::Url,
              "https://store.example.org/apps/details?id={id}",
              "the store's web page for an application id ({id})");
    SimulatedAdKit::declareConfiguration();
}

}  // namespace desktop
