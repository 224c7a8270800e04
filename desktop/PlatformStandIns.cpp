#include "desktop/PlatformStandIns.h"

#include "desktop/JavaHalf.h"

namespace desktop {

void installPlatformStandIns() { JavaHalf::install(); }

void uninstallPlatformStandIns() { JavaHalf::uninstall(); }

}  // namespace desktop
