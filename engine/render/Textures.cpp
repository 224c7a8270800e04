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

namespace {

size_t pixelBytes(const Texture* t) { return size_t(t->getPixelWidth()) * t->getPixelHeight() * 4; }

bool wanted(const Texture* t) { return t && !t->isUploaded() && !t->isRenderTarget(); }

}  // namespace

void Textures::decodeInBackground(Texture* texture) {
    decodeInBackground(std::vector<Texture*>{texture});
}

void Textures::decodeInBackground(const std::vector<Texture*>& textures) {
    if (!_decodeAhead) return;
    for (Texture* t : textures) queue(t);
    startNext();
}

void Textures::decodeNow(Texture* texture) {
    if (!wanted(texture) || texture->isDecoding()) return;
    forget(texture);
    texture->decodeInBackground();
    if (texture->isDecoding()) track(texture);
}

void Textures::queue(Texture* texture) {
    if (!wanted(texture) || texture->isDecoding()) return;
    for (const Ref<Texture>& w : _waiting)
        if (w.get() == texture) return;
    // Largest first: the last picture to go to GL is then the smallest, and it is the one
    // whose decoded copy sits beside everything GL already holds.
    auto at = _waiting.begin();
    while (at != _waiting.end() && pixelBytes(at->get()) >= pixelBytes(texture)) ++at;
    _waiting.emplace(at, texture);
}

void Textures::decodeForFrame(Texture* texture, bool drawingNow) {
    if (!wanted(texture)) return;
    if (drawingNow) uploadDecoded();
    if (texture->isDecoding()) return;  // the draw waits for it
    forget(texture);
    if (!drawingNow) {
        _waiting.emplace(_waiting.begin(), texture);
        startNext();
        return;
    }
    // Kept apart from the one in flight only where pictures decode ahead of need: there the
    // memory matters more than the few milliseconds of a development start's first frame.
    if (_decodeAhead && _ahead && _ahead->isDecoding()) _ahead->upload();
    texture->decodeInBackground();
    if (!texture->isDecoding()) return;  // decoded already, or left for the draw (browser)
    track(texture);
}

void Textures::uploadReady() {
    _uploads = true;
    uploadDecoded();
    std::vector<Ref<Texture>> due;
    due.swap(_dueByFirstFrame);
    for (const Ref<Texture>& t : due) uploadNow(t.get());
    startNext();
}

void Textures::uploadNow(Texture* texture) {
    if (!_decodeAhead || !wanted(texture)) return;
    // No frame has gone to GL yet (a development start builds its scene before its first
    // frame): in turn with the first frame's pictures, and in GL by the end of that frame.
    if (!_uploads) {
        _dueByFirstFrame.emplace_back(texture);
        return decodeInBackground(texture);
    }
    forget(texture);
    if (_ahead && _ahead.get() != texture && _ahead->isDecoding()) _ahead->upload();
    texture->upload();
    uploadDecoded();
    startNext();
}

void Textures::uploadDecoded() {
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

// The one in turn holds it until GL has it. Before any renderer hands pictures over (frames
// recorded but not drawn yet), a decoded one cannot go anywhere, and the next goes ahead.
bool Textures::aheadInFlight() const {
    if (!_ahead || _ahead->isUploaded() || !_ahead->isDecoding()) return false;
    return _uploads || !_ahead->isReadyToUpload();
}

void Textures::startNext() {
    while (!aheadInFlight() && !_waiting.empty()) {
        _ahead = nullptr;
        Ref<Texture> next = _waiting.front();
        _waiting.erase(_waiting.begin());
        if (!wanted(next.get())) continue;
        next->decodeInBackground();
        if (next->isDecoding()) track(next.get());  // else nothing to decode, or drawn later
    }
}

void Textures::track(Texture* texture) {
    _decoding.emplace_back(texture);
    if (!aheadInFlight()) _ahead = texture;
}

void Textures::forget(Texture* texture) {
    for (auto it = _waiting.begin(); it != _waiting.end(); ++it)
        if (it->get() == texture) {
            _waiting.erase(it);
            return;
        }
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
    _waiting.clear();
    _dueByFirstFrame.clear();
    _ahead = nullptr;
    _uploads = false;
    _failed.clear();
}

}  // namespace engine
