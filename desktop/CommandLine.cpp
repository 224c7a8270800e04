/*
 * Turns the argument list into an Options value by running getopt_long over a private copy of it,
 * and supplies the help text. Each option the scan returns is checked and stored in one switch,
 * and the first bad one ends the parse with a one-line reason. Rules that involve two options wait
 * until the scan is over, so the order on the command line does not matter to them. getopt keeps
 * its state in process globals, so two parses must not run at the same time.
 */
#include "desktop/CommandLine.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "game/app/DevStart.h"

namespace desktop {

namespace {

// Digits only: no sign, no spaces, no "0x"; false when out of [low, high].
bool parseWhole(const std::string& s, long long low, long long high, long long& out) {
    // 19 digits is the length of the largest long long, 9223372036854775807. Leading zeros count
    // towards the limit too.
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // A 19-digit number can still be too big, such as 9999999999999999999. strtoll reports that
    // only through errno, which it never clears itself, so an old value has to be wiped first.
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno != 0 || v < low || v > high) return false;
    out = v;
    return true;
}

// Splits at the first x or X and holds both halves to the frame side limits. "640x852" gives 640
// and 852; "640x" fails on its empty second half, and "640x852x2" fails because "852x2" is not all
// digits. w and h are written only once both halves have passed, so a refusal leaves them as they
// were.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    long long a, b;
    if (x == std::string::npos || !parseWhole(s.substr(0, x), kMinFrameSide, kMaxFrameSide, a) ||
        !parseWhole(s.substr(x + 1), kMinFrameSide, kMaxFrameSide, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Lists names for a message: one gives "a", two "a or b", three "a, b or c", and an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

// Options with a short form use their letter as id, so -h and --help arrive as the same value. The
// long-only ones start at 256, above any ASCII letter, so the two kinds cannot collide.
enum OptionId {
    kHelp = 'h',
    kVerbose = 'v',
    kVersion = 256,
    kHelpConfig,
    kSize,
    kFullscreen,
    kDataDir,
    kSeed,
    kConfig,
    kHeadless,
    kNoRender,
    kDrawEveryFrame,
    kFrames,
    kScript,
    kScreenshot,
    kDemo,
    kStart,
    kMode,
};

// The null third field makes getopt_long return the id in the fourth. The row of zeros ends the
// table for getopt_long and for optionById, so it must stay last.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"help-config", no_argument, nullptr, kHelpConfig},
    {"size", required_argument, nullptr, kSize},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"seed", required_argument, nullptr, kSeed},
    {"config", required_argument, nullptr, kConfig},
    {"headless", no_argument, nullptr, kHeadless},
    {"no-render", no_argument, nullptr, kNoRender},
    {"draw-every-frame", no_argument, nullptr, kDrawEveryFrame},
    {"frames", required_argument, nullptr, kFrames},
    {"script", required_argument, nullptr, kScript},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"verbose", no_argument, nullptr, kVerbose},
    {"demo", no_argument, nullptr, kDemo},
    {"start", required_argument, nullptr, kStart},
    {"mode", required_argument, nullptr, kMode},
    {nullptr, 0, nullptr, 0},
};

const option* optionById(int id) {
    for (const option* o = kLongOptions; o->name; ++o)
        if (o->val == id) return o;
    return nullptr;
}

// What getopt_long refused, in one line. `word` is the argument it stopped at.
std::string refusal(int optoptValue, const std::string& word, bool missingValue) {
    std::string name = word.substr(0, word.find('='));
    if (missingValue) return "option '" + name + "' needs a value";
    // For a long option that was given a value it does not take, getopt_long leaves that option's
    // id in optopt. "--help=1" therefore finds the help row and is told that '--help' takes no
    // value.
    const option* o = optionById(optoptValue);
    if (o && o->has_arg == no_argument && word.rfind("--", 0) == 0 &&
        word.find('=') != std::string::npos)
        return "option '--" + std::string(o->name) + "' takes no value, got '" + word + "'";
    if (word.rfind("--", 0) == 0) return "unknown or ambiguous option '" + name + "'";
    // Here optopt holds the refused short letter itself, so "-x" is reported as '-x'.
    if (optoptValue > 0 && optoptValue < 128)
        return "unknown option '-" + std::string(1, char(optoptValue)) + "'";
    return "unknown option '" + word + "'";
}

}  // namespace

// Fills o as the scan goes, so after a false return it may hold the options read before the bad
// one. A repeated option keeps its last value. --help does not stop the scan, so a bad option
// after it is still refused.
bool parseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    // getopt skips the first entry as the program's name, and args does not include one.
    storage.push_back("marrowdale");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // getopt wants writable char pointers and may reorder them. They point into the strings of
    // storage, so storage must not grow or change from here on.
    for (std::string& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());

    // getopt keeps its place in globals; 0 starts a fresh scan (the tests
    // parse many command lines in one process).
    optind = 0;
    // Keeps getopt from printing its own messages; the caller gets the reason through error
    // instead.
    opterr = 0;
    for (;;) {
        int index = -1;
        // The leading colon makes a missing value come back as ':' instead of '?', which is how
        // refusal tells the two apart. getopt_long also takes an unambiguous shortening, so
        // "--full" means --fullscreen.
        int id = getopt_long(argc, argv.data(), ":hv", kLongOptions, &index);
        if (id == -1) break;
        // optarg is null for an option without a value. "--config=" gives an empty string, hence
        // the empty checks on files and folders below.
        std::string value = optarg ? optarg : "";
        // The word getopt just read (for a value given apart, the one before it).
        auto lastWord = [&]() -> std::string {
            int at = optind - 1;
            if (at < 1) at = 1;
            if (at >= argc) at = argc - 1;
            return storage[static_cast<size_t>(at)];
        };
        if (id == '?' || id == ':') {
            error = refusal(optopt, lastWord(), id == ':');
            return false;
        }
        const std::string name = "--" + std::string(optionById(id) ? optionById(id)->name : "?");
        long long n;
        switch (id) {
            case kHelp: o.help = true; break;
            case kVersion: o.version = true; break;
            case kHelpConfig: o.helpConfig = true; break;
            case kSize:
                if (!parseSize(value, o.width, o.height)) {
                    error = "--size needs WIDTHxHEIGHT in pixels (" +
                            std::to_string(kMinFrameSide) + " to " +
                            std::to_string(kMaxFrameSide) + "), got '" + value + "'";
                    return false;
                }
                // Set even when the size equals the default, so that an explicit 640x852 still
                // wins over the remembered window size.
                o.sizeGiven = true;
                break;
            case kFullscreen: o.fullscreen = true; break;
            case kDataDir:
                if (value.empty()) {
                    error = "--data-dir needs a folder";
                    return false;
                }
                o.dataDir = value;
                break;
            case kSeed:
                // The top is the signed maximum because parseWhole works in long long, although
                // the seed is stored unsigned.
                if (!parseWhole(value, 0, 0x7fffffffffffffffLL, n)) {
                    error = "--seed needs a whole number from 0 to 9223372036854775807, got '" +
                            value + "'";
                    return false;
                }
                o.seed = static_cast<unsigned long long>(n);
                break;
            case kConfig:
                if (value.empty()) {
                    error = "--config needs a file";
                    return false;
                }
                o.configFile = value;
                break;
            case kHeadless: o.headless = true; break;
            case kNoRender: o.render = false; break;
            case kDrawEveryFrame: o.drawEveryFrame = true; break;
            case kFrames:
                // The limit is 24 * 3600 * 60 = 5184000 frames, which also fits the int that
                // runHeadless narrows the count to.
                if (!parseWhole(value, 0, kMaxFrames, n)) {
                    error = "--frames needs a whole number of frames from 0 to " +
                            std::to_string(kMaxFrames) + ", got '" + value + "'";
                    return false;
                }
                o.frames = n;
                break;
            case kScript:
                if (value.empty()) {
                    error = "--script needs a file";
                    return false;
                }
                o.scriptFile = value;
                break;
            case kScreenshot:
                if (value.empty()) {
                    error = "--screenshot needs a file";
                    return false;
                }
                o.screenshotFile = value;
                break;
            case kVerbose: o.verbose = true; break;
            case kDemo: o.demo = true; break;
            case kStart: {
                // The check and the message both use this list, so a name added there is accepted
                // and shown without a change here.
                std::vector<std::string> names = devStartNames();
                bool known = false;
                for (const std::string& s : names) known = known || s == value;
                if (!known) {
                    error = "--start needs " + joined(names) + ", got '" + value + "'";
                    return false;
                }
                o.start = value;
                break;
            }
            case kMode:
                if (value != "single" && value != "two") {
                    error = "--mode needs 'single' or 'two', got '" + value + "'";
                    return false;
                }
                o.mode = value;
                break;
            // Each id in the table has a case above, so this catches an option added to the table
            // but not to the switch.
            default:
                error = "unknown option '" + name + "'";
                return false;
        }
    }
    if (optind < argc) {
        error = "unexpected argument '" + storage[static_cast<size_t>(optind)] +
                "' (the program takes options only)";
        return false;
    }
    // Checked after the scan because --mode may come before --start.
    if (!o.mode.empty() && o.start != "match") {
        error = "--mode goes with --start match";
        return false;
    }
    // o.frames tests whether a count was given, not its value, so "--frames 0" also makes the run
    // headless. --screenshot alone does not, as a window run can save its last frame too.
    if ((!o.scriptFile.empty() || o.frames) && !o.headless) {
        // Scripts and frame counts drive the virtual clock.
        o.headless = true;
    }
    return true;
}

// The sizes, defaults and --start names in this text are written by hand. They do not follow
// kMinFrameSide, kMaxFrameSide, the defaults in Options or devStartNames, so a change there needs
// one here.
std::string usageText() {
    return R"(Usage: marrowdale [OPTIONS]

Kick the rock between two legs: tap while your leg swings; the further back
the swing, the harder the kick.

Options:
  -h, --help             show this text and exit
      --version          print the version and exit
      --help-config      list every configuration key with its value and meaning
      --size WxH         window (or headless frame) size in pixels, 64 to 32768
                         [the last window's size, else 640x852]
      --fullscreen       start in full screen (F11 toggles)
      --data-dir DIR     keep settings, statistics and shares in DIR
                         [$XDG_DATA_HOME/marrowdale or ~/.local/share/marrowdale]
      --config FILE      read configuration from FILE
                         [$XDG_CONFIG_HOME/marrowdale/marrowdale.conf]
      --seed N           seed the random source (repeatable runs)
  -v, --verbose          print every log line on the terminal, not only
                         warnings and errors (the log file always has them all)
      --demo             show the engine demo scene instead of the game
      --start NAME       skip the intro: home, match (--mode single|two) or ui-gallery

Headless and scripted play:
      --headless         run without a window on a virtual clock (1/60 s a frame)
      --no-render        with --headless: do not draw at all (fastest)
      --draw-every-frame with --headless: rasterise every frame, not only those
                         whose picture is taken (same pictures, much slower)
      --frames N         stop after N frames (implies --headless)
      --script FILE      play the commands in FILE (implies --headless):
                           wait SECONDS | frames N | tap X Y | press X Y
                           move X Y | release X Y | key NAME
                           screenshot PATH | clock +SECONDS | quit
                         points are design points (320 wide), origin bottom left
      --screenshot FILE  write the last frame as a PNG when the run ends

  --  ends the options.

Keys in the window: arrows or Tab move between buttons, Enter or Space presses,
Escape goes back (and pauses a match), Left/Right or Page Up/Down turn the home
pages, Space or Enter kicks, F11 full screen, Ctrl+Q quits. A game controller:
A = Enter, B = Escape, D-pad or left stick = arrows, Start = pause.
)";
}

}  // namespace desktop
