// The process-wide table of sprite frames by name, filled from sprite-sheet
// atlases (an XML plist naming the frames of one texture page). A documented
// singleton, main thread only.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Sheets {
public:
    static Sheets& shared();

    // Loads an atlas through the search paths, with its page picture from
    // the same folder. Loading the same file again does nothing. False (and
    // an "atlas:" log line naming the file and the reason) when it cannot be
    // used; single bad frames are logged and left out.
    bool load(const std::string& plist);
    bool isLoaded(const std::string& plist) const;
    // The page picture of a loaded atlas; null when it is not loaded.
    Texture* pageOf(const std::string& plist) const;
    void add(SpriteFrame* frame, const std::string& name);
    // Null, and "atlas: no sprite frame 'NAME'" in the log, when unknown.
    SpriteFrame* find(const std::string& name) const;
    bool has(const std::string& name) const;
    size_t size() const { return _frames.size(); }
    void clear();

private:
    Sheets() = default;
    std::unordered_map<std::string, Ref<SpriteFrame>> _frames;
    std::set<std::string> _loaded;
    std::unordered_map<std::string, Ref<Texture>> _pages;  // by atlas path
};

}  // namespace engine
