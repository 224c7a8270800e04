/*
 * Hands out shared bitmap fonts from one map whose keys are both names passed to addFont and
 * resolved file paths. A request tries the given name, then the path it resolves to, and reads the
 * file when both miss. Failures are kept in a second set, and clear empties both.
 */
#include "engine/assets/FontCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

FontCache& FontCache::getInstance() {
    static FontCache* cache = new FontCache;  // lives as long as the process
    return *cache;
}

std::shared_ptr<const BitmapFont> FontCache::getFont(const std::string& file) {
    auto named = _fonts.find(file);
    if (named != _fonts.end()) return named->second;
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(file);
    if (path.empty()) {
        // A missing file is searched for again on each call, but insert reports true only the
        // first time, so the log gets one line.
        if (_failed.insert(file).second)
            log("font: %s: not found in the search paths", file.c_str());
        return nullptr;
    }
    auto cached = _fonts.find(path);
    if (cached != _fonts.end()) return cached->second;
    if (_failed.count(path)) return nullptr;
    std::string text = files.getStringFromFile(path);
    std::shared_ptr<BitmapFont> font = BitmapFont::parse(file, text);
    if (!font) {
        _failed.insert(path);
        return nullptr;
    }
    size_t slash = path.find_last_of('/');
    font->setDirectory(slash == std::string::npos ? "" : path.substr(0, slash + 1));
    _fonts[path] = font;
    return font;
}

void FontCache::addFont(const std::string& name, std::shared_ptr<const BitmapFont> font) {
    _fonts[name] = std::move(font);
    _failed.erase(name);
}

void FontCache::clear() {
    _fonts.clear();
    _failed.clear();
}

}  // namespace engine
