// Reads a sprite-sheet property list (frames with their rectangles, and the
// page's metadata) for the asset tests. Parsed with pugixml, independently of
// the engine's own loader, so the two can be checked against each other.
#pragma once

#include <map>
#include <string>

namespace asset_tests {

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
    std::string offset;            // as written, e.g. "{0,0}"
    int sourceW = 0, sourceH = 0;  // sourceSize
};

class SheetPlist {
  public:
    // False with a reason when the file is missing or a field is malformed.
    bool load(const std::string& path, std::string& error);

    const std::map<std::string, FrameRect>& frames() const { return _frames; }
    int format() const { return _format; }
    int pageWidth() const { return _pageWidth; }
    int pageHeight() const { return _pageHeight; }
    const std::string& textureFileName() const { return _textureFileName; }

  private:
    std::map<std::string, FrameRect> _frames;
    int _format = 0;
    int _pageWidth = 0;
    int _pageHeight = 0;
    std::string _textureFileName;
};

}  // namespace asset_tests
