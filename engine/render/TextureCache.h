// The process-wide cache of textures by file (resolved through the search
// paths, so each scale folder has its own entry) or by a chosen key. A
// documented singleton, main thread only.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Loads the picture once; null and a "png:" log line (once per name) when
    // it is missing or not a usable PNG.
    Texture* addImage(const std::string& file);
    // Puts a texture made in code under a key; addImage(key) then finds it.
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, Ref<Texture>> _textures;
    std::set<std::string> _failed;
};

}  // namespace engine
