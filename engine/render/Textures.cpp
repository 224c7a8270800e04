#include "engine/render/Textures.h"

#include "engine/assets/Files.h"
#include "engine/core/Log.h"

namespace engine {

Textures& Textures::shared() {
    static Textures* cache = new Textures;  // lives as long as the process
    return *cache;
}

Texture* Textures::load(const std::string& file) {
    auto named = _textures.find(file);
    if (named != _textures.end()) return named->second.get();
    Files& files = Files::shared();
    std::string path = files.find(file);
    if (path.empty()) {
        if (_failed.insert(file).second)
            log("png: %s: not found in the search paths", file.c_str());
        return nullptr;
    }
    auto cached = _textures.find(path);
    if (cached != _textures.end()) return cached->second.get();
    if (_failed.count(path)) return nullptr;
    // A failed read has said why; the decoder is not asked to add "empty file".
    std::string bytes;
    Texture* texture = files.read(path, bytes)
                           ? Texture::fromPng(std::vector<uint8_t>(bytes.begin(), bytes.end()), file)
                           : nullptr;
    if (!texture) {
        _failed.insert(path);
        return nullptr;
    }
    _textures[path] = texture;
    return texture;
}

void Textures::add(const std::string& key, Texture* texture) {
    if (!texture) return;
    _textures[key] = texture;
    _failed.erase(key);
}

Texture* Textures::find(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void Textures::decodeInBackground(Texture* texture) {
    if (!_decodeAhead || !texture || texture->isUploaded() || texture->isRenderTarget()) return;
    bool known = texture->isDecoding();
    texture->decodeInBackground();
    if (!known && texture->isDecoding()) _decoding.emplace_back(texture);
}

void Textures::decodeForFrame(Texture* texture, bool drawingNow) {
    if (!texture || texture->isUploaded() || texture->isRenderTarget()) return;
    bool known = texture->isDecoding();
    texture->decodeInBackground(drawingNow);
    if (!known && texture->isDecoding()) _decoding.emplace_back(texture);
}

void Textures::uploadReady() {
    if (_decoding.empty()) return;
    size_t kept = 0;
    for (size_t i = 0; i < _decoding.size(); ++i) {
        Texture* texture = _decoding[i].get();
        if (texture->isReadyToUpload()) texture->upload();
        // Uploaded, or broken (the upload said why): either way no longer waited for.
        if (texture->isUploaded() || !texture->isDecoding()) continue;
        _decoding[kept++] = _decoding[i];
    }
    _decoding.resize(kept);
}

void Textures::dropUnused() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->referenceCount() == 1) it = _textures.erase(it);
        else ++it;
    }
}

void Textures::clear() {
    _textures.clear();
    _decoding.clear();
    _failed.clear();
}

}  // namespace engine
