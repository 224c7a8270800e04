#include "desktop/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace desktop {

namespace {

bool parseInt(const std::string& s, long long low, long long high, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    long long a, b;
    if (x == std::string::npos || !parseInt(s.substr(0, x), 64, 16384, a) ||
        !parseInt(s.substr(x + 1), 64, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        auto takeValue = [&](std::string& into) {
            if (hasInlineValue) {
                into = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--help-config") {
            o.helpConfig = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--size") {
            if (!takeValue(v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (64 to 16384), got '" + v + "'";
                return false;
            }
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--data-dir") {
            if (!takeValue(o.dataDir)) return false;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
        } else if (arg == "--seed") {
            long long s;
            if (!takeValue(v)) return false;
            if (!parseInt(v, 0, 0x7fffffffffffffffLL, s)) {
                error = "--seed needs a whole number 0 or more, got '" + v + "'";
                return false;
            }
            o.seed = static_cast<unsigned long long>(s);
        } else if (arg == "--config") {
            if (!takeValue(o.configFile)) return false;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--no-render") {
            o.render = false;
        } else if (arg == "--frames") {
            long long n;
            if (!takeValue(v)) return false;
            if (!parseInt(v, 0, 1LL << 40, n)) {
                error = "--frames needs a whole number of frames, got '" + v + "'";
                return false;
            }
            o.frames = n;
        } else if (arg == "--script") {
            if (!takeValue(o.scriptFile)) return false;
        } else if (arg == "--screenshot") {
            if (!takeValue(o.screenshotFile)) return false;
        } else if (arg == "--verbose" || arg == "-v") {
            o.verbose = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--start") {
            if (!takeValue(o.start)) return false;
        } else if (arg == "--mode") {
            if (!takeValue(o.mode)) return false;
            if (o.mode != "single" && o.mode != "two") {
                error = "--mode needs 'single' or 'two', got '" + o.mode + "'";
                return false;
            }
        } else {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    if ((!o.scriptFile.empty() || o.frames) && !o.headless) {
        // Scripts and frame counts drive the virtual clock.
        o.headless = true;
    }
    return true;
}

std::string usageText() {
    return R"(Usage: marrowdale [OPTIONS]

Kick the rock between two legs: tap while your leg swings; the further back
the swing, the harder the kick.

Options:
  --help                 show this text and exit
  --version              print the version and exit
  --help-config          list every configuration key with its value and meaning
  --size WxH             window (or headless frame) size in pixels [640x852]
  --fullscreen           start in full screen (F11 toggles)
  --data-dir DIR         keep settings, statistics and shares in DIR
                         [$XDG_DATA_HOME/marrowdale or ~/.local/share/marrowdale]
  --config FILE          read configuration from FILE
                         [$XDG_CONFIG_HOME/marrowdale/marrowdale.conf]
  --seed N               seed the random source (repeatable runs)
  --verbose              log more
  --demo                 show the engine demo scene instead of the game
  --start NAME           skip the intro: home, match (--mode single|two) or ui-gallery

Headless and scripted play:
  --headless             run without a window on a virtual clock (1/60 s a frame)
  --no-render            with --headless: do not draw at all (fastest)
  --frames N             stop after N frames (implies --headless)
  --script FILE          play the commands in FILE (implies --headless):
                           wait SECONDS | frames N | tap X Y | press X Y
                           move X Y | release X Y | key NAME
                           screenshot PATH | clock +SECONDS | quit
                         points are design points (320 wide), origin bottom left
  --screenshot FILE      write the last frame as a PNG when the run ends

Keys in the window: Space or Enter kicks, Escape pauses, F11 full screen.
)";
}

}  // namespace desktop
