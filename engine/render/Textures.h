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

class Textures {
public:
    static Textures& shared();

    // Loads the picture once; null and a "png:" log line (once per name) when
    // it is missing or not a usable PNG.
    Texture* load(const std::string& file);
    // Puts a texture made in code under a key; load(key) then finds it.
    void add(const std::string& key, Texture* texture);
    Texture* find(const std::string& key) const;
    // The picture starts decoding on a worker thread (a loading screen asks for what later
    // scenes draw); the renderer then hands it to GL as soon as it is ready (uploadReady), so
    // no later frame waits on its decode or upload.
    void decodeInBackground(Texture* texture);
    // Uploads the pictures whose background decode has finished; never waits. GL current.
    void uploadReady();
    // Drops the textures nobody else holds.
    void dropUnused();
    void clear();
    size_t size() const { return _textures.size(); }

private:
    Textures() = default;
    std::unordered_map<std::string, Ref<Texture>> _textures;
    std::set<std::string> _failed;
    size_t _decoding = 0;  // pictures sent to be decoded and not uploaded yet
};

}  // namespace engine
