// The desktop program's command line: what the player or a script asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool help = false;
    bool version = false;
    bool helpConfig = false;  // --help-config: every configuration key
    int width = 640, height = 852;  // Scale2 by default
    bool fullscreen = false;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string configFile;
    bool headless = false;
    bool render = true;  // --no-render turns drawing off in headless runs
    std::optional<long long> frames;
    std::string scriptFile;
    std::string screenshotFile;
    bool verbose = false;
    bool demo = false;
    std::string start;  // a development entry point: "match", "ui-gallery", ...
    std::string mode;   // for --start match: "single" or "two"
};

// Parses argv; false with a one-line reason in error (the caller prints
// the usage text after it).
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);

std::string usageText();

}  // namespace desktop
