/*
 * Keeps one texture per picture file or chosen key and remembers what failed to load. addImage
 * tries the name as given, then the resolved path, and only then reads the file.
 */
#include "engine/render/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache;  // lives as long as the process
    return *cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    // Finds textures stored by addTexture, whose keys need not be files.
    auto named = _textures.find(file);
    if (named != _textures.end()) return named->second.get();
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(file);
    if (path.empty()) {
        // insert reports true only the first time, so a missing name is logged once, though the
        // search itself runs again on each call.
        if (_failed.insert(file).second)
            log("png: %s: not found in the search paths", file.c_str());
        return nullptr;
    }
    auto cached = _textures.find(path);
    if (cached != _textures.end()) return cached->second.get();
    // An unusable file isn't read again until removeAllTextures, or addTexture with this path,
    // clears the entry.
    if (_failed.count(path)) return nullptr;
    Texture* texture = Texture::createWithPngData(files.getDataFromFile(path), file);
    if (!texture) {
        _failed.insert(path);
        return nullptr;
    }
    _textures[path] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    _textures[key] = texture;
    _failed.erase(key);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->referenceCount() == 1) it = _textures.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _failed.clear();
}

}  // namespace engine
