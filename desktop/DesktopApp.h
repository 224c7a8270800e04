// Runs the desktop program: the command line, then a window or a headless run.
#pragma once

namespace desktop {

// Returns the process exit code.
int runDesktop(int argc, char** argv);

}  // namespace desktop
