/*
 * Loads sprite sheets and hands out their frames by name. A sheet's description is found and
 * parsed, its page picture comes from TextureCache, and one SpriteFrame per entry goes into a
 * single name table shared by all sheets. A second set records which sheets are in, so repeated
 * loads cost only the path lookup.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/PlistAtlas.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache;  // lives as long as the process
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(plist);
    if (path.empty()) {
        log("atlas: %s: not found in the search paths", plist.c_str());
        return false;
    }
    // Keyed by the resolved path, so two names leading to the same file load it once.
    if (_loaded.count(path)) return true;
    std::string text = files.getStringFromFile(path);
    AtlasData atlas;
    if (!PlistAtlas::parse(plist, text.data(), text.size(), atlas)) return false;

    size_t slash = path.find_last_of('/');
    // The page is looked for beside its sheet: "ui/a.plist" naming "a.png" gives "ui/a.png".
    std::string pagePath =
        (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + atlas.textureFileName;
    Texture* page = TextureCache::getInstance().addImage(pagePath);
    if (!page) {
        log("atlas: %s: page picture '%s' cannot be loaded", plist.c_str(),
            atlas.textureFileName.c_str());
        return false;
    }
    // A mismatch is only reported; the frames are still made, and their coordinates divide by the
    // texture's real size.
    if (atlas.pageSize.width > 0 && (atlas.pageSize.width != page->getPixelsWide() ||
                                     atlas.pageSize.height != page->getPixelsHigh()))
        log("atlas: %s: metadata says the page is %gx%g but '%s' is %ux%u", plist.c_str(),
            atlas.pageSize.width, atlas.pageSize.height, atlas.textureFileName.c_str(),
            page->getPixelsWide(), page->getPixelsHigh());
    for (const AtlasFrame& f : atlas.frames) {
        SpriteFrame* frame = SpriteFrame::create(page, f.rect, f.rotated, f.offset, f.sourceSize);
        addSpriteFrame(frame, f.name);
    }
    // Recorded last, so a sheet that failed above is tried again on the next call.
    _loaded.insert(path);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    return !path.empty() && _loaded.count(path) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    // A frame already under this name is replaced, whichever sheet it came from.
    _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second.get();
    log("atlas: no sprite frame '%s' in the loaded sheets", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return _frames.count(name) > 0;
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both go together: a path left in _loaded would make the next load return true without adding
    // frames.
    _frames.clear();
    _loaded.clear();
}

}  // namespace engine
