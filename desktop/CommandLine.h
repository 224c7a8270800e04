// The desktop program's command line: what the player or a script asks for.
// GNU-style long options (getopt_long): "--size 640x852" or "--size=640x852",
// "--" ends the options; every refusal is one line naming the option.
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
    bool sizeGiven = false;         // --size was on the command line (a remembered size yields)
    bool fullscreen = false;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string configFile;
    bool headless = false;
    bool render = true;  // --no-render turns drawing off in headless runs
    // Headless runs rasterise only frames whose picture is taken, unless told otherwise.
    bool drawEveryFrame = false;
    std::optional<long long> frames;
    std::string scriptFile;
    std::string screenshotFile;
    bool verbose = false;
    bool demo = false;
    std::string start;  // a development entry point: "match", "ui-gallery", ...
    std::string mode;   // for --start match: "single" or "two"
};

// The window or frame sides the command line takes, in pixels; what a
// headless frame can really be is the GL's limit, checked when it opens.
inline constexpr int kMinFrameSide = 64;
inline constexpr int kMaxFrameSide = 32768;
// --frames runs at most one day of frames, as a script's "frames" does.
inline constexpr long long kMaxFrames = 24LL * 3600 * 60;

// Parses the arguments after the program name; false with a one-line reason
// in error (the caller adds "Try 'marrowdale --help'.").
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);

std::string usageText();

}  // namespace desktop
