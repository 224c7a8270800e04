/*
 * Parses an XML text into a tree of nodes holding a name, text and children. XmlTree::parse runs a
 * Reader, whose document method takes the prolog, one root element and what may follow it; element
 * calls itself for nested elements. The methods share one position that moves forward through the
 * text. A parsing step that returns false has recorded the reason through fail, and its callers
 * pass the false straight up, leaving the position as the error offset.
 */
#include "engine/assets/XmlTree.h"

#include <cstdint>
#include <cstring>

namespace engine {

// Looks at direct children only and returns the first match. The pointer goes into the children
// vector, so it is good only until that vector changes.
const XmlNode* XmlNode::child(const char* wanted) const {
    for (const XmlNode& c : children)
        if (c.name == wanted) return &c;
    return nullptr;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are parts of UTF-8 sequences, so names beyond ASCII pass without being
    // decoded.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == '.' || c == ':' || u >= 0x80;
}

// Expects a code point that reference has already checked to be no surrogate and at most 0x10FFFF.
// For 0x20AC the third branch appends E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

class Reader {
  public:
    Reader(const char* text, size_t size) : _p(text), _begin(text), _end(text + size) {}

    bool document(XmlNode& root) {
        if (!misc(true)) return false;
        if (atEnd() || *_p != '<') return fail("no root element");
        if (!element(root, 1)) return false;
        if (!misc(false)) return false;
        if (!atEnd()) return fail("text after the root element");
        return true;
    }

    const std::string& error() const { return _error; }
    size_t offset() const { return size_t(_p - _begin); }

  private:
    bool atEnd() const { return _p >= _end; }
    bool fail(const std::string& why) {
        // The first reason is kept, as it is the one nearest the cause.
        if (_error.empty()) _error = why;
        return false;
    }
    bool startsWith(const char* s) const {
        // The remaining length is compared first, because the text is bounded by its size and need
        // not end in a zero.
        size_t n = std::strlen(s);
        return size_t(_end - _p) >= n && std::memcmp(_p, s, n) == 0;
    }
    void skipSpace() {
        while (!atEnd() && isSpace(*_p)) ++_p;
    }
    // Moves past the next `close`; false at the end of the text.
    bool skipPast(const char* close, const char* what) {
        size_t n = std::strlen(close);
        while (size_t(_end - _p) >= n) {
            if (std::memcmp(_p, close, n) == 0) {
                _p += n;
                return true;
            }
            ++_p;
        }
        // An unclosed comment or section reports the end of the text as its offset, not the place
        // where it began.
        _p = _end;
        return fail(std::string("unterminated ") + what);
    }

    // White space, comments and processing instructions around the root element; before it
    // also the XML declaration and one DOCTYPE (without an internal subset).
    bool misc(bool prolog) {
        bool doctype = false;
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (startsWith("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (prolog && !doctype && startsWith("<!DOCTYPE")) {
                while (!atEnd() && *_p != '>') {
                    // An internal subset could declare entities; with it refused, the five
                    // predefined names in reference are enough.
                    if (*_p == '[') return fail("a DOCTYPE with an internal subset is not read");
                    ++_p;
                }
                if (atEnd()) return fail("unterminated DOCTYPE");
                ++_p;
                // A second DOCTYPE ends this loop and then fails in element, where '!' cannot
                // start a name.
                doctype = true;
            } else {
                return true;
            }
        }
    }

    bool name(std::string& out) {
        const char* start = _p;
        while (!atEnd() && isNameChar(*_p)) ++_p;
        if (_p == start) return fail("an element name is missing");
        out.assign(start, _p);
        return true;
    }

    bool attributes(bool& selfClosing) {
        for (;;) {
            // Noted before the space is skipped: a tag may close without any, but a="1"b="2" has
            // to be refused.
            bool spaced = !atEnd() && isSpace(*_p);
            skipSpace();
            if (atEnd()) return fail("unterminated start tag");
            if (*_p == '>') {
                ++_p;
                selfClosing = false;
                return true;
            }
            if (startsWith("/>")) {
                _p += 2;
                selfClosing = true;
                return true;
            }
            if (!spaced) return fail("no space before an attribute");
            // Attributes are checked for form and dropped; a node does not keep them.
            std::string ignored;
            if (!name(ignored)) return false;
            skipSpace();
            if (atEnd() || *_p != '=') return fail("an attribute has no value");
            ++_p;
            skipSpace();
            if (atEnd() || (*_p != '"' && *_p != '\'')) return fail("an attribute value is not quoted");
            char quote = *_p++;
            while (!atEnd() && *_p != quote) {
                if (*_p == '<') return fail("'<' inside an attribute value");
                ++_p;
            }
            if (atEnd()) return fail("unterminated attribute value");
            ++_p;
        }
    }

    bool reference(std::string& out) {
        // At '&'.
        const char* semi = static_cast<const char*>(std::memchr(_p, ';', size_t(_end - _p)));
        // At most 11 characters may stand between '&' and ';', so a bare '&' is not paired with
        // some distant semicolon.
        if (!semi || semi - _p > 12) return fail("a '&' that starts no entity");
        std::string ref(_p + 1, semi);
        _p = semi + 1;
        static const struct {
            const char* name;
            char c;
        } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& n : kNamed) {
            if (ref == n.name) {
                out += n.c;
                return true;
            }
        }
        if (ref.size() >= 2 && ref[0] == '#') {
            bool hex = ref[1] == 'x';
            size_t i = hex ? 2 : 1;
            if (i >= ref.size()) return fail("an empty character reference");
            uint32_t cp = 0;
            for (; i < ref.size(); ++i) {
                char c = ref[i];
                int digit = (c >= '0' && c <= '9')             ? c - '0'
                            : hex && (c >= 'a' && c <= 'f')   ? c - 'a' + 10
                            : hex && (c >= 'A' && c <= 'F')   ? c - 'A' + 10
                                                              : -1;
                if (digit < 0) return fail("a bad character reference");
                cp = cp * (hex ? 16 : 10) + uint32_t(digit);
                // Checked after each digit, so the next multiplication starts from at most
                // 0x10FFFF and cannot overflow 32 bits. For "#x41" the value runs 4, then 4 * 16 +
                // 1 = 65, the letter A.
                if (cp > 0x10FFFF) return fail("a character reference out of range");
            }
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                return fail("a character reference to a character XML does not allow");
            appendUtf8(out, cp);
            return true;
        }
        return fail("unknown entity '&" + ref.substr(0, 20) + ";'");
    }

    bool element(XmlNode& node, int depth) {
        // Each nesting level is a recursive call, so this limit also bounds the stack used. The
        // root counts as 1.
        if (depth > XmlTree::kMaxDepth) return fail("elements nested too deeply");
        ++_p;  // '<'
        if (!name(node.name)) return false;
        bool selfClosing = false;
        if (!attributes(selfClosing)) return false;
        if (selfClosing) return true;
        std::string text;
        for (;;) {
            if (atEnd()) return fail("unterminated element <" + node.name + ">");
            char c = *_p;
            if (c == '&') {
                if (!reference(text)) return false;
            } else if (c != '<') {
                text += c;
                ++_p;
            } else if (startsWith("</")) {
                _p += 2;
                std::string closing;
                if (!name(closing)) return false;
                skipSpace();
                if (atEnd() || *_p != '>') return fail("unterminated end tag");
                if (closing != node.name)
                    return fail("mismatched end tag </" + closing + "> for <" + node.name + ">");
                ++_p;
                break;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (startsWith("<![CDATA[")) {
                // 9 is the length of the opening mark, and the 3 taken off below is that of the
                // closing one. The content is copied as it stands, so '&' has no meaning in it.
                const char* start = _p + 9;
                _p = start;
                if (!skipPast("]]>", "CDATA section")) return false;
                text.append(start, _p - 3);
            } else if (startsWith("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (startsWith("<!")) {
                // Has to come after the comment and CDATA tests, as their marks begin with the
                // same two characters.
                return fail("a declaration inside an element");
            } else {
                node.children.emplace_back();
                // The reference stays valid during the call, which adds to the child's own vector
                // and not to this one.
                if (!element(node.children.back(), depth + 1)) return false;
            }
        }
        bool onlySpace = true;
        for (char t : text)
            if (!isSpace(t)) onlySpace = false;
        // Indentation between children thus leaves the text empty, but other text keeps its outer
        // spaces. Pieces around a child are joined: x, a child, then y give "xy".
        if (!onlySpace) node.text = std::move(text);
        return true;
    }

    const char* _p;
    const char* _begin;
    const char* _end;
    std::string _error;
};

}  // namespace

bool XmlTree::parse(const char* text, size_t size, XmlNode& root, std::string& error,
                    size_t& offset) {
    root = {};
    if (!text || size == 0) {
        error = "empty document";
        offset = 0;
        return false;
    }
    Reader reader(text, size);
    XmlNode parsed;
    bool ok = reader.document(parsed);
    offset = reader.offset();
    if (!ok) {
        error = reader.error();
        return false;
    }
    error.clear();
    // Handed over only when the whole document was read; after a failure root stays empty.
    root = std::move(parsed);
    return true;
}

}  // namespace engine
