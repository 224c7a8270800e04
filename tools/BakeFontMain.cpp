// marrowdale-bake-font: bakes one face at one pixel size into OUT.fnt and
// OUT_0.png. The build runs it once per font and scale.
#include "tools/FontBaker.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: marrowdale-bake-font --font FILE.ttf --size PX --out OUT.fnt "
                 "[--face NAME] [--chars 32-126,160-255] [--max-size N]\n");
}

bool parseInt(const char* text, int lo, int hi, int& out) {
    // strtol leaves `end` at the first character it cannot use, so "12px" is refused. A number too
    // large for long is clamped to the limit of long, which the range check then refuses. `out` is
    // written only on success.
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tools::FontBaker::Options options;
    std::string chars = "32-126";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that stands last without its value matches none of the value branches and ends
        // up in the error branch below.
        const bool hasValue = i + 1 < argc;
        if (arg == "--font" && hasValue) {
            // Stepping i consumes the value, so it is not read as an option on the next pass. A
            // repeated option overwrites the earlier value.
            options.fontPath = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.outFnt = argv[++i];
        } else if (arg == "--face" && hasValue) {
            options.faceName = argv[++i];
        } else if (arg == "--chars" && hasValue) {
            chars = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (!parseInt(argv[++i], 1, 1024, options.pixelSize)) {
                std::fprintf(stderr, "font: --size wants a number from 1 to 1024, got '%s'\n",
                             argv[i]);
                return 2;
            }
        } else if (arg == "--max-size" && hasValue) {
            if (!parseInt(argv[++i], 4, 16384, options.maxPageSide)) {
                std::fprintf(stderr, "font: --max-size wants a number from 4 to 16384, got '%s'\n",
                             argv[i]);
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "font: unknown or incomplete argument '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }
    // Zero can mean that --size was not given, because parseInt accepts nothing below 1.
    if (options.fontPath.empty() || options.outFnt.empty() || options.pixelSize == 0) {
        std::fprintf(stderr, "font: --font, --size and --out are required\n");
        usage();
        return 2;
    }
    std::string error;
    // Parsed after the loop, so the default range and a given --chars take the same path. Errors
    // in the arguments exit with 2, a failed bake with 1.
    if (!tools::FontBaker::parseCharList(chars, options.codepoints, error)) {
        std::fprintf(stderr, "font: --chars: %s\n", error.c_str());
        return 2;
    }
    tools::FontBaker baker;
    if (!baker.bake(options, error)) {
        std::fprintf(stderr, "font: %s\n", error.c_str());
        return 1;
    }
    // Characters missing from the face are only reported; the exit code stays 0, so a build step
    // does not fail over them.
    if (baker.skippedCount() > 0) {
        std::fprintf(stderr, "font: %s: %d requested characters are not in the face; left out\n",
                     options.outFnt.c_str(), baker.skippedCount());
    }
    return 0;
}
