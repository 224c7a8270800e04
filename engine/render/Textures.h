// The process-wide cache of textures by file (resolved through the search
// paths, so each scale folder has its own entry) or by a chosen key. A
// documented singleton, main thread only.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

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
    // no later frame waits on its decode or upload. Nothing while decoding ahead is off.
    void decodeInBackground(Texture* texture);
    // On by default. Off for runs that draw only the frames whose picture is taken: a picture
    // then decodes only once a frame that draws it is recorded (decodeForFrame), and pictures
    // no drawn frame shows are never decoded.
    void setDecodeAhead(bool on) { _decodeAhead = on; }
    bool decodesAhead() const { return _decodeAhead; }
    // A recorded frame draws this picture and it is not in GL yet: its decode starts now (in
    // turn with other decodes ahead of need, or at once, beside the others, when the frame is
    // being drawn now), and it is uploaded when done (uploadReady) or when the frame is
    // drawn, whichever comes first.
    void decodeForFrame(Texture* texture, bool drawingNow);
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
    std::vector<Ref<Texture>> _decoding;  // sent to be decoded and not uploaded yet
    bool _decodeAhead = true;
};

}  // namespace engine
