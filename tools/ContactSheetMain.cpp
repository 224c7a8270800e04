// marrowdale-contact-sheet: one picture of every frame of every sheet at one
// scale with its name, for reviewing the art (`make contact-sheet`).
#include "tools/ContactSheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Exit codes: 0 when the pictures were written, 1 when build() failed, 2 for bad arguments.
int main(int argc, char** argv) {
    std::string resources;
    std::string out;
    int scale = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value matches only if another argument follows; as the last word
        // it falls through to the usage message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--resources" && hasValue) {
            resources = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--scale" && hasValue) {
            const std::string v = argv[++i];
            // Compared as text, so atoi below sees one of three known digits and needs no error
            // check.
            if (v != "1" && v != "2" && v != "4") {
                std::fprintf(stderr, "contact-sheet: --scale is 1, 2 or 4, got '%s'\n", v.c_str());
                return 2;
            }
            scale = std::atoi(v.c_str());
        } else {
            std::fprintf(stderr,
                         "contact-sheet: unknown or incomplete argument '%s'\n"
                         "usage: marrowdale-contact-sheet --resources DIR --out FILE.png "
                         "[--scale 1|2|4]\n",
                         arg.c_str());
            return 2;
        }
    }
    if (resources.empty() || out.empty()) {
        std::fprintf(stderr, "contact-sheet: --resources and --out are required\n");
        return 2;
    }
    tools::ContactSheet sheet;
    std::string error;
    const bool ok = sheet.build(resources, scale, out, error);
    // Printed before ok is tested, so the skipped sheets and frames show up even when the build
    // failed, where they may explain the failure. These go to stderr, while stdout gets the page
    // list and the count.
    for (const std::string& problem : sheet.problems()) {
        std::fprintf(stderr, "contact-sheet: skipped: %s\n", problem.c_str());
    }
    if (!ok) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& page : sheet.pagePaths())
        std::printf("contact-sheet: %s\n", page.c_str());
    std::printf("contact-sheet: %d frames on %zu page(s)\n", sheet.frameCount(),
                sheet.pagePaths().size());
    return 0;
}
