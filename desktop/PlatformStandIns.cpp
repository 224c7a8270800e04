/*
 * Installs the Java half and then the ad kit, and uninstalls them in reverse order.
 */
#include "desktop/PlatformStandIns.h"

#include "desktop/JavaHalf.h"
#include "desktop/SimulatedAdKit.h"

namespace desktop {

void installPlatformStandIns() {
    JavaHalf::install();
    SimulatedAdKit::install();
}

void uninstallPlatformStandIns() {
    SimulatedAdKit::uninstall();
    JavaHalf::uninstall();
}

}  // namespace desktop
