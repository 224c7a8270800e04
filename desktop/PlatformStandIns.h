// Everything the desktop puts where the phone had a platform outside the
// program: the app's Java half (share sheet, game services) and, with the
// rewarded videos, the ad kit. Installed once before the game launches and
// taken away after it ends.
#pragma once

namespace desktop {

void installPlatformStandIns();
void uninstallPlatformStandIns();

}  // namespace desktop
