/*
 * Keeps parsed bitmap fonts in one map, where a font added in code is found by its name and a
 * loaded one by its full path. Since the name is tried first, an added font takes precedence over
 * a file of that name. A path that could not be read or parsed goes into the failed set and is not
 * tried again before clear.
 */
#include "engine/assets/Fonts.h"

#include "engine/assets/Files.h"
#include "engine/core/Log.h"

namespace engine {

Fonts& Fonts::shared() {
    static Fonts* cache = new Fonts;  // lives as long as the process
    return *cache;
}

std::shared_ptr<const BitmapFont> Fonts::getFont(const std::string& file) {
    auto named = _fonts.find(file);
    if (named != _fonts.end()) return named->second;
    Files& files = Files::shared();
    std::string path = files.find(file);
    if (path.empty()) {
        if (_failed.insert(file).second)
            log("font: %s: not found in the search paths", file.c_str());
        return nullptr;
    }
    auto cached = _fonts.find(path);
    if (cached != _fonts.end()) return cached->second;
    if (_failed.count(path)) return nullptr;
    std::string text;
    // A failed read has said why; the parser is not asked to add "empty file".
    std::shared_ptr<BitmapFont> font = files.read(path, text) ? BitmapFont::parse(file, text)
                                                              : nullptr;
    if (!font) {
        _failed.insert(path);
        return nullptr;
    }
    // The slash is kept, so "a/b/c.fnt" gives "a/b/" and a bare "c.fnt" gives an empty directory.
    size_t slash = path.find_last_of('/');
    font->setDirectory(slash == std::string::npos ? "" : path.substr(0, slash + 1));
    _fonts[path] = font;
    return font;
}

void Fonts::addFont(const std::string& name, std::shared_ptr<const BitmapFont> font) {
    _fonts[name] = std::move(font);
    _failed.erase(name);
}

void Fonts::clear() {
    _fonts.clear();
    _failed.clear();
}

}  // namespace engine
