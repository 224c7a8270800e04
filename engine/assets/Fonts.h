// The process-wide cache of bitmap fonts by file name, looked up through the
// file search paths (so "raleway.fnt" finds the one of the current scale
// folder). A documented singleton, main thread only.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/assets/BitmapFont.h"

namespace engine {

class Fonts {
public:
    static Fonts& shared();

    // Loads the font once; null (and one "font:" log line per name) when it
    // is missing or unusable.
    std::shared_ptr<const BitmapFont> getFont(const std::string& file);
    // A font made in code (the built-in one, test fonts) under a name.
    void addFont(const std::string& name, std::shared_ptr<const BitmapFont> font);
    void clear();

private:
    Fonts() = default;
    std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> _fonts;
    std::set<std::string> _failed;
};

}  // namespace engine
