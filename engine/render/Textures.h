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
    // The picture decodes on a worker thread ahead of need (a loading screen asks for what
    // later scenes draw); the renderer then hands it to GL as soon as it is ready
    // (uploadReady), so no later frame waits on its decode or upload. Decodes ahead go one at
    // a time, the largest picture first, and the next starts only once the one before is in
    // GL, so at most one decoded picture waits in memory beside what GL holds (the pages'
    // pixels are the biggest thing the program has). Nothing while decoding ahead is off.
    void decodeInBackground(Texture* texture);
    void decodeInBackground(const std::vector<Texture*>& textures);  // all queued, then one starts
    // Starts the picture's decode on a worker at once, beside any other: a first frame that
    // is going to wait for it, before GL is there.
    void decodeNow(Texture* texture);
    // On by default. Off for runs that draw only the frames whose picture is taken: a picture
    // then decodes only once a frame that draws it is recorded (decodeForFrame), and pictures
    // no drawn frame shows are never decoded.
    void setDecodeAhead(bool on) { _decodeAhead = on; }
    bool decodesAhead() const { return _decodeAhead; }
    // A recorded frame draws this picture and it is not in GL yet. For a frame drawn later it
    // decodes in turn, before the pictures only wanted ahead of need. For the frame being
    // drawn now (GL current) it starts at once: beside a decode in flight when pictures do
    // not decode ahead (runs that race through frames), and otherwise after that one has gone
    // to GL, so that the two are not in memory together.
    void decodeForFrame(Texture* texture, bool drawingNow);
    // Uploads the pictures whose background decode has finished and starts the next one in
    // turn; never waits. GL current.
    void uploadReady();
    // Has the picture in GL now, waiting for its decode (started now when it has not begun):
    // for pictures a scene is about to draw and that must not be decoded in its frames. GL
    // current; nothing without a renderer to use it.
    void uploadNow(Texture* texture);
    // Drops the textures nobody else holds.
    void dropUnused();
    void clear();
    size_t size() const { return _textures.size(); }

private:
    Textures() = default;
    std::unordered_map<std::string, Ref<Texture>> _textures;
    std::set<std::string> _failed;
    void queue(Texture* texture);
    void startNext();
    bool aheadInFlight() const;
    // A picture now decoding: waited for until GL has it, and the one in turn when none is.
    void track(Texture* texture);
    void uploadDecoded();
    void forget(Texture* texture);
    std::vector<Ref<Texture>> _decoding;  // sent to be decoded and not uploaded yet
    std::vector<Ref<Texture>> _waiting;   // to be decoded in turn, the next first
    Ref<Texture> _ahead;                  // the one decoding in turn, until it is in GL
    std::vector<Ref<Texture>> _dueByFirstFrame;  // uploadNow before GL had any picture
    bool _uploads = false;                // a renderer hands decoded pictures to GL
    bool _decodeAhead = true;
};

}  // namespace engine
