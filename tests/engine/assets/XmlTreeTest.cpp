// The engine's own XML reader for sheet plists: what it takes, and what it refuses with a
// reason and an offset instead of crashing or reading on.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/XmlTree.h"

namespace {

using engine::XmlNode;
using engine::XmlTree;

// Feeds whole documents to the parser from memory and checks either the tree it builds or the
// error text it leaves. Both tests go through this helper, which passes a pointer with a length
// and drops the reported offset, so only results and reasons are compared. One test inspects a
// single accepted document; the other loops over a table of refused ones.
bool parse(const std::string& text, XmlNode& root, std::string& error) {
    size_t offset = 0;
    return XmlTree::parse(text.data(), text.size(), root, error, offset);
}

TEST(XmlTree, ReadsAPropertyListWithItsPrologAndEntities) {
    XmlNode root;
    std::string error;
    ASSERT_TRUE(parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
                      "<!-- made by the packer -->\n"
                      "<plist version='1.0'><dict>\n"
                      "  <key>a &amp; b</key><string>&lt;{1,2}&gt; &#65;&#x42;</string>\n"
                      "  <key>t</key><true/>\n"
                      "  <key>c</key><string><![CDATA[<raw>]]></string>\n"
                      "</dict></plist>\n",
                      root, error))
        << error;
    EXPECT_EQ(root.name, "plist");
    const XmlNode* dict = root.child("dict");
    ASSERT_NE(dict, nullptr);
    // Keys and values are siblings in document order, so three pairs give six children and a value
    // sits one index after its key.
    ASSERT_EQ(dict->children.size(), 6u);
    EXPECT_EQ(dict->children[0].text, "a & b");
    // Decimal 65 is A and hexadecimal 42 is 66, B; the space between the entities stays.
    EXPECT_EQ(dict->children[1].text, "<{1,2}> AB");
    EXPECT_EQ(dict->children[3].name, "true");
    EXPECT_EQ(dict->children[5].text, "<raw>");
    EXPECT_EQ(dict->text, "") << "white space between elements is no text";
}

TEST(XmlTree, RefusesBrokenDocumentsWithAReason) {
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no element", "just text", "no root element"},
        {"cut short", "<plist><dict><key>a</key>", "unterminated element"},
        {"crossed tags", "<a><b></a></b>", "mismatched end tag </a> for <b>"},
        {"text after the root", "<a/>tail", "text after the root element"},
        {"two roots", "<a/><b/>", "text after the root element"},
        {"unknown entity", "<a>&nbsp;</a>", "unknown entity"},
        {"a bare ampersand", "<a>fish & chips</a>", "starts no entity"},
        {"NUL character reference", "<a>&#0;</a>", "does not allow"},
        {"internal DTD subset", "<!DOCTYPE a [<!ENTITY x 'y'>]><a/>", "internal subset"},
        {"unquoted attribute", "<a v=1/>", "not quoted"},
        {"unterminated comment", "<a><!-- never closed</a>", "unterminated comment"},
        {"empty", "", "empty document"},
        {"nesting past the cap", std::string(200, '<').replace(0, 200, [] {
             // The replace swaps out all 200 filler characters, leaving a hundred opening tags and
             // no closing one. The depth cap must trip before the end of input, or the reason
             // would be the unterminated element.
             std::string s;
             for (int i = 0; i < 100; ++i) s += "<x>";
             return s;
         }()),
         "nested too deeply"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so nothing left by an earlier refusal can satisfy or spoil the
        // checks below.
        XmlNode root;
        std::string error;
        EXPECT_FALSE(parse(c.text, root, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(root.name.empty() && root.children.empty()) << c.what << ": nothing half-read";
    }
}

}  // namespace
