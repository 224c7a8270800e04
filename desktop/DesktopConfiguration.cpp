#include "desktop/DesktopConfiguration.h"

#include "desktop/SimulatedAdKit.h"
#include "engine/core/Configuration.h"
#include "engine/services/UrlOpener.h"

namespace desktop {

void declareDesktopConfiguration() {
    using engine::Configuration;
    Configuration& c = Configuration::shared();
    // Where a store page opens on the desktop; {id} is the application id.
    c.declare(kStoreWebTemplateKey, Configuration::Type::Url, engine::UrlOpener::kDefaultStoreTemplate,
              "the store's web page for an application id ({id}); store links open it");
    SimulatedAdKit::declareConfiguration();
}

void applyDesktopConfiguration() {
    engine::UrlOpener::shared().setStoreTemplate(
        engine::Configuration::shared().getString(kStoreWebTemplateKey));
}

}  // namespace desktop
