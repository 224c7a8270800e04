// marrowdale-pack-sheet: packs the rendered frames of one sheet, the pages of
// the fonts given with --font and the glyphs copied with --font-copy into
// <out-dir>/<name>.png + <name>.plist (and each font's .fnt). The build runs it
// once per sheet and scale.
#include "tools/FontBaker.h"
#include "tools/SheetPacker.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Shared by --help, which then exits with 0, and by argument errors, which exit with 2.
void usage() {
    std::fprintf(stderr,
                 "usage: marrowdale-pack-sheet --name SHEET --out-dir DIR [--max-size N] "
                 "[--trim [--whole FRAME.png ...]] "
                 "[--font FONT.fnt ...] [--font-copy FONT.fnt COPY.fnt CHARS ...] "
                 "[FRAME.png ...]\n"
                 "  Packs the frames (named after their files) into DIR/SHEET.png and "
                 "DIR/SHEET.plist,\n"
                 "  and each font's page too, writing DIR/FONT.fnt pointing into the sheet;\n"
                 "  --font-copy packs only the glyphs of CHARS (32,65-90) as DIR/COPY.fnt;\n"
                 "  --trim keeps of each frame only what shows (and a transparent pixel\n"
                 "  around it), except the frames named by --whole (nine-slices);\n"
                 "  fails when they do not fit in N x N pixels (default 4096).\n");
}

}  // namespace

// Reads the whole command line first, then adds frames, fonts and font copies in that order, and
// writes once at the end. Exit code 1 means a failure while adding or writing, 2 bad arguments.
int main(int argc, char** argv) {
    std::string name;
    std::string outDir;
    int maxSide = 4096;
    std::vector<std::string> inputs, fonts, whole;
    bool trim = false;
    struct Copy {
        std::string font, name, chars;
    };
    std::vector<Copy> copies;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--name" && hasValue) {
            name = argv[++i];
        } else if (arg == "--trim") {
            trim = true;
        } else if (arg == "--whole" && hasValue) {
            whole.push_back(argv[++i]);
        } else if (arg == "--font" && hasValue) {
            fonts.push_back(argv[++i]);
        } else if (arg == "--font-copy" && i + 3 < argc) {
            // The three words after the option are taken together and skipped by hand; the loop's
            // own ++i then steps past the last one. With fewer than three left, the option counts
            // as incomplete below.
            copies.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
            i += 3;
        } else if (arg == "--out-dir" && hasValue) {
            outDir = argv[++i];
        } else if (arg == "--max-size" && hasValue) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            // Trailing characters, as in "4096px", leave end short of the terminator, and an empty
            // value parses as 0 and fails the lower limit. The index has already moved, so argv[i]
            // in the message is the value.
            if (!end || *end != '\0' || v < 4 || v > 16384) {
                std::fprintf(stderr, "pack: --max-size wants a number from 4 to 16384, got '%s'\n",
                             argv[i]);
                return 2;
            }
            maxSide = static_cast<int>(v);
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            // A known option lacking its value also ends here. A frame file whose name starts with
            // a dash has to be given with a path, such as ./-a.png.
            std::fprintf(stderr, "pack: unknown or incomplete option '%s'\n", arg.c_str());
            usage();
            return 2;
        } else {
            inputs.push_back(arg);
        }
    }
    if (name.empty() || outDir.empty()) {
        std::fprintf(stderr, "pack: --name and --out-dir are required\n");
        usage();
        return 2;
    }

    tools::SheetPacker packer(name);
    // Set before the first frame is added and after all arguments are read, so --trim and --whole
    // count wherever they stood on the command line.
    packer.setTrimming(trim, whole);
    std::string error;
    for (const std::string& input : inputs) {
        if (!packer.addFrameFile(input, error)) {
            std::fprintf(stderr, "pack: sheet %s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
    }
    for (const std::string& font : fonts) {
        if (!packer.addFontFile(font, error)) {
            std::fprintf(stderr, "pack: sheet %s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
    }
    for (const Copy& copy : copies) {
        std::vector<uint32_t> chars;
        // The list is parsed first and || stops at a failure, so addFontCopy() is not called with
        // a bad list. Both calls report through error.
        if (!tools::FontBaker::parseCharList(copy.chars, chars, error) ||
            !packer.addFontCopy(copy.font, copy.name, chars, error)) {
            std::fprintf(stderr, "pack: sheet %s: --font-copy %s: %s\n", name.c_str(),
                         copy.name.c_str(), error.c_str());
            return 1;
        }
    }
    if (!packer.write(outDir, maxSide, error)) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
