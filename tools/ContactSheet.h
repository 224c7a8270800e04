// Draws every frame of every packed sheet of one scale on a checkerboard (so
// transparency shows) with its name under it, plus a sample line of every
// baked font: one picture for reviewing the art at a glance, or pages of it
// when it would be taller than a PNG may be.
#pragma once

#include "tools/BitmapFont.h"
#include "tools/PngImage.h"

#include <string>
#include <vector>

namespace tools {

class ContactSheet {
  public:
    // Reads "<resourcesDir>/Scale<scale>/*.plist" and "*.fnt"; names are written
    // with "<resourcesDir>/Scale1/raleway.fnt" and headings with raleway_bold.fnt.
    // A sheet that cannot be read is reported in problems() and left out; false
    // only when nothing can be drawn or the picture cannot be written.
    bool build(const std::string& resourcesDir, int scale, const std::string& outPath,
               std::string& error);

    const std::vector<std::string>& problems() const { return _problems; }
    // The pictures written: the asked path, or NAME-1.png, NAME-2.png ... when the sheet is
    // taller than one PNG may be (the 4x art) and goes on pages.
    const std::vector<std::string>& pagePaths() const { return _pagePaths; }
    int frameCount() const { return _frameCount; }

  private:
    struct Frame {
        std::string name;
        PngImage image;
    };
    struct Sheet {
        std::string title;
        std::vector<Frame> frames;
    };
    struct Sample {
        std::string title;
        BitmapFont font;
    };

    bool readSheet(const std::string& plistPath, Sheet& sheet, std::string& error);

    std::vector<std::string> _problems;
    std::vector<std::string> _pagePaths;
    int _frameCount = 0;
};

}  // namespace tools
