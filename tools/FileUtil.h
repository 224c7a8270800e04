// Small file helpers shared by the asset tools. Outputs are written beside
// their final name and renamed into place, so a failed or killed build step
// never leaves a half-written sheet that looks up to date.
#pragma once

#include <string>

namespace tools {

// Writes bytes to path via "<path>.tmp" + rename; false (and why) on failure.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Reads a whole file; false (and why) when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// "qm_coin.png" for "/a/b/qm_coin.png".
std::string fileNameOf(const std::string& path);

// "/a/b/raleway" for "/a/b/raleway.fnt" (only the last extension goes).
std::string withoutExtension(const std::string& path);

}  // namespace tools
