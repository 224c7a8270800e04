// The desktop's share sheet: a shared text and its picture are saved as a pair of new files in
// the data directory's "shares/" folder, where the player can pick them up. Only a PNG that the
// game itself wrote (a file inside the data directory) is taken.
#pragma once

#include <cstddef>
#include <string>

namespace desktop {

class JavaHalfShare {
public:
    static constexpr const char* kFolder = "shares/";
    // Share pictures are a few hundred kilobytes; anything far larger is not one of ours.
    static constexpr size_t kMaxPictureBytes = 32u * 1024 * 1024;

    struct Saved {
        std::string picture;  // relative to the data directory, e.g. "shares/share-3.png"
        std::string text;     // "shares/share-3.txt"
    };

    // Copies the picture and writes the text under the next free number; existing files are
    // never overwritten. False with a "share:" log line and the reason in `why` (short, for
    // the player) when the picture is refused or a file cannot be written; nothing is left
    // behind then.
    bool save(const std::string& text, const std::string& picturePath, Saved& out,
              std::string& why) const;
};

}  // namespace desktop
