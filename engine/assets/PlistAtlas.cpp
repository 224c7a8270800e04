/*
 * Turns the XML property list of a sprite sheet into an AtlasData. parse builds the XML tree,
 * reads the metadata and then walks the frames, handing each dictionary to parseFrame; valueFor
 * finds values by key and Cursor reads the brace-and-number strings. The page size has to be read
 * before the frames, because parseFrame checks rectangles against it. Faults in the file's
 * structure, texture name or page size refuse the whole file, while a bad frame is logged and left
 * out.
 */
#include "engine/assets/PlistAtlas.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/assets/XmlTree.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Reads forward through a string it does not own, which must stay alive and unchanged meanwhile;
// the scans stop at its terminating zero.
class Cursor {
public:
    explicit Cursor(const std::string& s) : _s(s.c_str()) {}
    void skipSpace() {
        while (*_s == ' ' || *_s == '\t' || *_s == '\n' || *_s == '\r') ++_s;
    }
    bool expect(char c) {
        skipSpace();
        if (*_s != c) return false;
        ++_s;
        return true;
    }
    bool number(float& out) {
        skipSpace();
        char* end = nullptr;
        double v = std::strtod(_s, &end);
        // strtod also takes "inf" and "nan", which isfinite turns away. Up to the 1e7 limit whole
        // numbers are still exact in a float.
        if (end == _s || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
        out = static_cast<float>(v);
        _s = end;
        return true;
    }
    bool atEnd() {
        skipSpace();
        return *_s == '\0';
    }

private:
    const char* _s;
};

// Does not check for the end of the text, so parseRect can use it for the inner pairs. When it
// fails after the first number, a has already been changed.
bool pairIn(Cursor& c, float& a, float& b) {
    return c.expect('{') && c.number(a) && c.expect(',') && c.number(b) && c.expect('}');
}

// A plist <dict>: alternating <key> and value elements. Null when the key is not there.
const XmlNode* valueFor(const XmlNode* dict, const char* key) {
    if (!dict) return nullptr;
    const std::vector<XmlNode>& c = dict->children;
    // Steps by one, so a stray element between pairs does not upset the pairing. The first of two
    // equal keys wins, and a key with nothing after it counts as absent.
    for (size_t i = 0; i + 1 < c.size(); ++i)
        if (c[i].name == "key" && c[i].text == key) return &c[i + 1];
    return nullptr;
}

const XmlNode* valueForAny(const XmlNode* dict, const char* a, const char* b) {
    const XmlNode* v = valueFor(dict, a);
    return v ? v : valueFor(dict, b);
}

std::string shown(const std::string& s) { return s.size() > 60 ? s.substr(0, 60) + "..." : s; }

// Parses one frame's dictionary; logs and returns false when it is unusable.
bool parseFrame(const std::string& file, const std::string& name, const XmlNode& dict,
                Size page, AtlasFrame& f) {
    auto fail = [&](const std::string& why) {
        log("atlas: %s: frame '%s': %s", file.c_str(), name.c_str(), why.c_str());
        return false;
    };
    if (dict.name != "dict") return fail("not a dictionary");
    f.name = name;
    const XmlNode* rect = valueForAny(&dict, "frame", "textureRect");
    if (!rect) return fail("no frame rect");
    std::string rectText = rect->text;
    if (!PlistAtlas::parseRect(rectText, f.rect)) return fail("bad rect '" + shown(rectText) + "'");
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width <= 0 ||
        f.rect.size.height <= 0)
        return fail("bad rect '" + shown(rectText) + "'");

    const XmlNode* rotated = valueForAny(&dict, "rotated", "textureRotated");
    if (rotated) {
        // A plist boolean is the element itself, so its name is compared and not its text. Without
        // the key the flag keeps its default of false.
        if (rotated->name == "true") f.rotated = true;
        else if (rotated->name == "false") f.rotated = false;
        else return fail("bad rotated flag <" + rotated->name + ">");
    }
    const XmlNode* offset = valueForAny(&dict, "offset", "spriteOffset");
    if (offset) {
        std::string t = offset->text;
        if (!PlistAtlas::parsePair(t, f.offset.x, f.offset.y))
            return fail("bad offset '" + shown(t) + "'");
    }
    // Stands when no source size is given: the frame then counts as untrimmed in size.
    f.sourceSize = f.rect.size;
    const XmlNode* source = valueForAny(&dict, "sourceSize", "spriteSourceSize");
    if (source) {
        std::string t = source->text;
        float w, h;
        if (!PlistAtlas::parsePair(t, w, h) || w <= 0 || h <= 0)
            return fail("bad source size '" + shown(t) + "'");
        f.sourceSize = {w, h};
    }
    // The rect holds the size as shown, so a turned frame swaps its sides in the page. A rotated
    // 30x50 frame at x = 100 reaches 100 + 50 = 150 and is refused on a page 140 wide.
    float usedW = f.rotated ? f.rect.size.height : f.rect.size.width;
    float usedH = f.rotated ? f.rect.size.width : f.rect.size.height;
    if (page.width > 0 && (f.rect.origin.x + usedW > page.width ||
                           f.rect.origin.y + usedH > page.height)) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "rect '%s' lies outside the %gx%g page",
                      shown(rectText).c_str(), page.width, page.height);
        return fail(buf);
    }
    return true;
}

}  // namespace

bool PlistAtlas::parsePair(const std::string& text, float& a, float& b) {
    Cursor c(text);
    // Anything but white space after the closing brace makes the pair invalid.
    return pairIn(c, a, b) && c.atEnd();
}

bool PlistAtlas::parseRect(const std::string& text, Rect& out) {
    Cursor c(text);
    float x, y, w, h;
    if (!(c.expect('{') && pairIn(c, x, y) && c.expect(',') && pairIn(c, w, h) && c.expect('}') &&
          c.atEnd()))
        return false;
    out = {x, y, w, h};
    return true;
}

bool PlistAtlas::parse(const std::string& name, const char* text, size_t size,
                       AtlasData& result) {
    result = {};
    // Filled aside and handed over whole, so a refused file leaves nothing half-read behind.
    AtlasData out;
    const char* file = name.c_str();
    if (!text || size == 0) {
        log("atlas: %s: empty file", file);
        return false;
    }
    XmlNode doc;
    std::string xmlError;
    size_t offset = 0;
    if (!XmlTree::parse(text, size, doc, xmlError, offset)) {
        log("atlas: %s: not a valid XML file: %s at offset %zu", file, xmlError.c_str(), offset);
        return false;
    }
    const XmlNode* root = doc.name == "plist" ? doc.child("dict") : nullptr;
    if (!root) {
        log("atlas: %s: not a property list (no <plist><dict>)", file);
        return false;
    }
    const XmlNode* meta = valueFor(root, "metadata");
    if (!meta || meta->name != "dict") {
        log("atlas: %s: no metadata dictionary", file);
        return false;
    }
    const XmlNode* textureName = valueFor(meta, "textureFileName");
    out.textureFileName = textureName ? textureName->text : "";
    if (out.textureFileName.empty()) {
        log("atlas: %s: metadata names no textureFileName", file);
        return false;
    }
    if (const XmlNode* sizeNode = valueFor(meta, "size")) {
        std::string t = sizeNode->text;
        float w, h;
        if (!parsePair(t, w, h) || w <= 0 || h <= 0) {
            log("atlas: %s: bad page size '%s'", file, shown(t).c_str());
            return false;
        }
        out.pageSize = {w, h};
    }
    const XmlNode* premultiplied = valueFor(meta, "premultipliedAlpha");
    out.premultiplied = premultiplied && premultiplied->name == "true";
    if (const XmlNode* white = valueFor(meta, "whiteTexel")) {
        std::string t = white->text;
        float x, y;
        // The upper bounds are exclusive, as pixels count from 0: on a page 512 wide, x = 511
        // passes and 512 does not. A bad white texel costs only this hint, not the file.
        if (parsePair(t, x, y) && x >= 0 && y >= 0 &&
            (out.pageSize.width <= 0 || (x < out.pageSize.width && y < out.pageSize.height))) {
            out.hasWhiteTexel = true;
            out.whiteTexel = {x, y};
        } else {
            log("atlas: %s: bad white texel '%s'; ignored", file, shown(t).c_str());
        }
    }
    const XmlNode* frames = valueFor(root, "frames");
    if (!frames || frames->name != "dict") {
        log("atlas: %s: no frames dictionary", file);
        return false;
    }
    const std::vector<XmlNode>& entries = frames->children;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Values are passed over here, since their elements are not named key; this is also how
        // the loop moves on after a frame is refused.
        if (entries[i].name != "key") continue;
        const std::string& frameName = entries[i].text;
        if (frameName.empty()) {
            log("atlas: %s: a frame with an empty name is skipped", file);
            continue;
        }
        AtlasFrame f;
        // parseFrame logs its own refusals, so the last branch speaks only for a final key that
        // has no value after it.
        if (i + 1 < entries.size() &&
            parseFrame(name, frameName, entries[i + 1], out.pageSize, f))
            out.frames.push_back(std::move(f));
        else if (i + 1 >= entries.size())
            log("atlas: %s: frame '%s': not a dictionary", file, frameName.c_str());
    }
    result = std::move(out);
    // Also reached with an empty frame list, when each frame was refused.
    return true;
}

}  // namespace engine
