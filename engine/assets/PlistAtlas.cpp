#include "engine/assets/PlistAtlas.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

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

bool pairIn(Cursor& c, float& a, float& b) {
    return c.expect('{') && c.number(a) && c.expect(',') && c.number(b) && c.expect('}');
}

// A plist <dict>: alternating <key> and value elements.
pugi::xml_node valueFor(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.text().get(), key) == 0) return k.next_sibling();
    return {};
}

pugi::xml_node valueForAny(pugi::xml_node dict, const char* a, const char* b) {
    pugi::xml_node v = valueFor(dict, a);
    return v ? v : valueFor(dict, b);
}

std::string shown(const std::string& s) { return s.size() > 60 ? s.substr(0, 60) + "..." : s; }

// Parses one frame's dictionary; logs and returns false when it is unusable.
bool parseFrame(const std::string& file, const std::string& name, pugi::xml_node dict,
                Size page, AtlasFrame& f) {
    auto fail = [&](const std::string& why) {
        log("atlas: %s: frame '%s': %s", file.c_str(), name.c_str(), why.c_str());
        return false;
    };
    if (std::strcmp(dict.name(), "dict") != 0) return fail("not a dictionary");
    f.name = name;
    pugi::xml_node rect = valueForAny(dict, "frame", "textureRect");
    if (!rect) return fail("no frame rect");
    std::string rectText = rect.text().get();
    if (!PlistAtlas::parseRect(rectText, f.rect)) return fail("bad rect '" + shown(rectText) + "'");
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width <= 0 ||
        f.rect.size.height <= 0)
        return fail("bad rect '" + shown(rectText) + "'");

    pugi::xml_node rotated = valueForAny(dict, "rotated", "textureRotated");
    if (rotated) {
        if (std::strcmp(rotated.name(), "true") == 0) f.rotated = true;
        else if (std::strcmp(rotated.name(), "false") == 0) f.rotated = false;
        else return fail(std::string("bad rotated flag <") + rotated.name() + ">");
    }
    pugi::xml_node offset = valueForAny(dict, "offset", "spriteOffset");
    if (offset) {
        std::string t = offset.text().get();
        if (!PlistAtlas::parsePair(t, f.offset.x, f.offset.y))
            return fail("bad offset '" + shown(t) + "'");
    }
    f.sourceSize = f.rect.size;
    pugi::xml_node source = valueForAny(dict, "sourceSize", "spriteSourceSize");
    if (source) {
        std::string t = source.text().get();
        float w, h;
        if (!PlistAtlas::parsePair(t, w, h) || w <= 0 || h <= 0)
            return fail("bad source size '" + shown(t) + "'");
        f.sourceSize = {w, h};
    }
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
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text, size);
    if (!parsed) {
        log("atlas: %s: not a valid XML file: %s at offset %td", file, parsed.description(),
            parsed.offset);
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        log("atlas: %s: not a property list (no <plist><dict>)", file);
        return false;
    }
    pugi::xml_node meta = valueFor(root, "metadata");
    if (!meta || std::strcmp(meta.name(), "dict") != 0) {
        log("atlas: %s: no metadata dictionary", file);
        return false;
    }
    out.textureFileName = valueFor(meta, "textureFileName").text().get();
    if (out.textureFileName.empty()) {
        log("atlas: %s: metadata names no textureFileName", file);
        return false;
    }
    if (pugi::xml_node sizeNode = valueFor(meta, "size")) {
        std::string t = sizeNode.text().get();
        float w, h;
        if (!parsePair(t, w, h) || w <= 0 || h <= 0) {
            log("atlas: %s: bad page size '%s'", file, shown(t).c_str());
            return false;
        }
        out.pageSize = {w, h};
    }
    out.premultiplied = std::strcmp(valueFor(meta, "premultipliedAlpha").name(), "true") == 0;
    if (pugi::xml_node white = valueFor(meta, "whiteTexel")) {
        std::string t = white.text().get();
        float x, y;
        if (parsePair(t, x, y) && x >= 0 && y >= 0 &&
            (out.pageSize.width <= 0 || (x < out.pageSize.width && y < out.pageSize.height))) {
            out.hasWhiteTexel = true;
            out.whiteTexel = {x, y};
        } else {
            log("atlas: %s: bad white texel '%s'; ignored", file, shown(t).c_str());
        }
    }
    pugi::xml_node frames = valueFor(root, "frames");
    if (!frames || std::strcmp(frames.name(), "dict") != 0) {
        log("atlas: %s: no frames dictionary", file);
        return false;
    }
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        std::string frameName = k.text().get();
        if (frameName.empty()) {
            log("atlas: %s: a frame with an empty name is skipped", file);
            continue;
        }
        AtlasFrame f;
        if (parseFrame(name, frameName, k.next_sibling(), out.pageSize, f))
            out.frames.push_back(std::move(f));
    }
    result = std::move(out);
    return true;
}

}  // namespace engine
