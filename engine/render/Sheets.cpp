/*
 * Keeps frames by name, and loaded atlases and their pages by resolved path. load() parses the
 * plist and gets the page before it touches these tables, so a failed load leaves them unchanged
 * and can be tried again. The tables hold references that keep frames and pages alive until they
 * are replaced or cleared.
 */
#include "engine/render/Sheets.h"

#include "engine/assets/Files.h"
#include "engine/assets/PlistAtlas.h"
#include "engine/core/Log.h"
#include "engine/render/Textures.h"

namespace engine {

Sheets& Sheets::shared() {
    static Sheets* cache = new Sheets;  // lives as long as the process
    return *cache;
}

bool Sheets::load(const std::string& plist) {
    Files& files = Files::shared();
    std::string path = files.find(plist);
    if (path.empty()) {
        log("atlas: %s: not found in the search paths", plist.c_str());
        return false;
    }
    // Compared by resolved path, so two names that lead to the same path count as one atlas.
    if (_loaded.count(path)) return true;
    std::string text;
    if (!files.read(path, text)) return false;  // the read has said why
    AtlasData atlas;
    if (!PlistAtlas::parse(plist, text.data(), text.size(), atlas)) return false;

    // The page is looked for beside the atlas: "ui/menu.plist" naming "menu.png" gives
    // "ui/menu.png". Without a slash the picture's name is used alone.
    size_t slash = path.find_last_of('/');
    std::string pagePath =
        (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + atlas.textureFileName;
    Texture* page = Textures::shared().load(pagePath);
    if (!page) {
        log("atlas: %s: page picture '%s' cannot be loaded", plist.c_str(),
            atlas.textureFileName.c_str());
        return false;
    }
    // A size mismatch is only logged and loading goes on; a metadata width of 0 skips the check.
    if (atlas.pageSize.width > 0 && (atlas.pageSize.width != page->getPixelWidth() ||
                                     atlas.pageSize.height != page->getPixelHeight()))
        log("atlas: %s: metadata says the page is %gx%g but '%s' is %ux%u", plist.c_str(),
            atlas.pageSize.width, atlas.pageSize.height, atlas.textureFileName.c_str(),
            page->getPixelWidth(), page->getPixelHeight());
    // Set before the first draw decodes the page.
    if (atlas.premultiplied) page->setPremultiplied();
    // Turns pixels into texture coordinates: x = 4 on a page 512 wide becomes 0.0078125.
    if (atlas.hasWhiteTexel)
        page->setWhiteTexel(atlas.whiteTexel.x / float(page->getPixelWidth()),
                            atlas.whiteTexel.y / float(page->getPixelHeight()));
    for (const AtlasFrame& f : atlas.frames) {
        SpriteFrame* frame = SpriteFrame::create(page, f.rect, f.rotated, f.offset, f.sourceSize);
        add(frame, f.name);
    }
    _loaded.insert(path);
    _pages[path] = page;
    return true;
}

Texture* Sheets::pageOf(const std::string& plist) const {
    // A plist that is not found resolves to an empty path, which load() never stores, so the
    // result is null.
    auto it = _pages.find(Files::shared().find(plist));
    return it == _pages.end() ? nullptr : it->second.get();
}

bool Sheets::isLoaded(const std::string& plist) const {
    std::string path = Files::shared().find(plist);
    return !path.empty() && _loaded.count(path) > 0;
}

void Sheets::add(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    // A later frame with the same name replaces the earlier one; sprites already showing the old
    // frame keep it through their own reference.
    _frames[name] = frame;
}

SpriteFrame* Sheets::find(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second.get();
    log("atlas: no sprite frame '%s' in the loaded sheets", name.c_str());
    return nullptr;
}

bool Sheets::has(const std::string& name) const {
    return _frames.count(name) > 0;
}

void Sheets::clear() {
    // All three go together: a path left in _loaded would make load() return true without bringing
    // its frames back.
    _frames.clear();
    _loaded.clear();
    _pages.clear();
}

}  // namespace engine
