// Packs the frames of one sprite sheet into a single page PNG and writes the
// property list that names each frame's rectangle. Frames are neither rotated
// nor trimmed; each one is surrounded by a copy of its own edge pixels so that
// filtering at fractional scales never pulls in a neighbour's colours.
#pragma once

#include "tools/PngImage.h"

#include <string>
#include <vector>

namespace tools {

class SheetPacker {
  public:
    // Each frame's edge is repeated once on every side: neighbours end up 2 px apart.
    static constexpr int kExtrude = 1;

    explicit SheetPacker(std::string sheetName);

    // The frame is named after the file ("qm_coin.png"). False with a reason
    // for an unreadable image or a name that is already in the sheet.
    bool addFrameFile(const std::string& pngPath, std::string& error);

    // Writes "<outDir>/<sheet>.png" and "<outDir>/<sheet>.plist". Nothing is
    // written when the frames do not fit in maxSide x maxSide. An empty sheet
    // is a small transparent page with no frames.
    bool write(const std::string& outDir, int maxSide, std::string& error);

    size_t frameCount() const { return _frames.size(); }

  private:
    struct Frame {
        std::string name;
        PngImage image;
        int x = 0;  // top-left of the image itself in the page
        int y = 0;
    };

    static void extrude(PngImage& page, const Frame& frame);
    std::string plistText(int pageWidth, int pageHeight) const;

    std::string _sheetName;
    std::vector<Frame> _frames;
};

}  // namespace tools
