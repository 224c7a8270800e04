#include "desktop/DesktopApp.h"

#include <cstdio>

namespace desktop {

int runDesktop(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::printf("marrowdale %s\n", MARROWDALE_VERSION);
    return 0;
}

}  // namespace desktop
