// The desktop entry point: parses the command line and runs the game.
#include "desktop/DesktopApp.h"

int main(int argc, char** argv) { return desktop::runDesktop(argc, argv); }
