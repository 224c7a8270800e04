/*
 * Loads a property list with pugixml and copies the page metadata and frame rectangles into the
 * object, stopping at the first problem with a reason in error. The lookups rely on pugixml's null
 * nodes: a missing key gives an empty name or text, which the checks on required fields then
 * refuse.
 */
#include "tests/assets/SheetPlist.h"

#include <pugixml.hpp>

#include <cstdio>

namespace asset_tests {

namespace {

// A plist dict is flat, with each key followed by its value as the next sibling.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.child_value()) == key) return k.next_sibling();
    }
    return {};
}

// %n is stored only after the closing brace has matched. For "{12,34}" used becomes 7, the end of
// the text; for "{12,34" it stays 0, so text[0] is '{' and the pair is refused.
bool parsePair(const char* text, int& a, int& b) {
    int used = 0;
    return std::sscanf(text, "{%d,%d}%n", &a, &b, &used) == 2 && text[used] == '\0';
}

bool parseRect(const char* text, FrameRect& r) {
    int used = 0;
    return std::sscanf(text, "{{%d,%d},{%d,%d}}%n", &r.x, &r.y, &r.w, &r.h, &used) == 4 &&
           text[used] == '\0';
}

}  // namespace

bool SheetPlist::load(const std::string& path, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    const pugi::xml_node metadata = valueOf(root, "metadata");
    if (std::string(frames.name()) != "dict" || std::string(metadata.name()) != "dict") {
        error = path + ": no frames or metadata dict";
        return false;
    }
    _format = valueOf(metadata, "format").text().as_int(0);
    _textureFileName = valueOf(metadata, "textureFileName").child_value();
    if (!parsePair(valueOf(metadata, "size").child_value(), _pageWidth, _pageHeight)) {
        error = path + ": metadata size is malformed";
        return false;
    }
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.child_value();
        const pugi::xml_node info = key.next_sibling();
        FrameRect r;
        if (!parseRect(valueOf(info, "frame").child_value(), r) ||
            !parsePair(valueOf(info, "sourceSize").child_value(), r.sourceW, r.sourceH)) {
            error = path + ": frame " + name + " has a malformed frame or sourceSize";
            return false;
        }
        // A plist boolean is an element named true or false, so its name is read, not its text.
        r.rotated = std::string(valueOf(info, "rotated").name()) == "true";
        r.offset = valueOf(info, "offset").child_value();
        if (_frames.count(name)) {
            error = path + ": frame " + name + " appears twice";
            return false;
        }
        _frames[name] = r;
    }
    return true;
}

}  // namespace asset_tests
