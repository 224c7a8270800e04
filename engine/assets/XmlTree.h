// A small strict XML reader for the property lists our sheet packer writes, on every platform:
// elements (attributes read and dropped), character data with the five named entities, numeric
// character references and CDATA, comments, processing instructions and one DOCTYPE line.
// No external entities, no namespaces, no DTD processing; nesting and size are capped so that
// hostile input cannot exhaust the stack or memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct XmlNode {
    std::string name;
    // The character data directly inside the element, entities resolved; "" when it is only
    // white space (which property lists put between elements).
    std::string text;
    std::vector<XmlNode> children;  // elements only, in document order

    // The first child element called `name`, or null.
    const XmlNode* child(const char* name) const;
};

class XmlTree {
  public:
    static constexpr int kMaxDepth = 64;

    // Parses a whole document into its root element. False with `error` ("mismatched end tag
    // </b> for <a>") and the byte offset where reading stopped.
    static bool parse(const char* text, size_t size, XmlNode& root, std::string& error,
                      size_t& offset);
};

}  // namespace engine
