// The game's files in the browser come in one package per art scale (Scale1, Scale2,
// Scale4), each with the sounds and licences too, so that a page downloads only the art its
// screen uses. A package is the file packager's pair: NAME.data (the files back to back) and
// NAME.data.json (each file's path and byte range). Loaded after the canvas's pixel size has
// chosen the art scale, before the game launches.
#pragma once

#include <functional>
#include <string>

namespace engine {

class WebArtPackage {
  public:
    // The package's base name for an art folder: "Scale2" -> "marrowdale-scale2".
    static std::string nameFor(const std::string& folder);
    // Fetches NAME.data and NAME.data.json next to the page and writes every file into the
    // in-memory file system under its path (e.g. /Resources/Scale2/default1.png). `done` runs
    // once, with false and the reason when the package could not be had.
    static void load(const std::string& name,
                     std::function<void(bool ok, const std::string& why)> done);
};

}  // namespace engine
