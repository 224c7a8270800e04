// Reads a text-format bitmap font (.fnt) line by line for the asset tests,
// keeping every key of every line so the tests can check the exact format.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace asset_tests {

class FntFile {
  public:
    using Fields = std::map<std::string, std::string>;  // quoted values without quotes

    // False with a reason when the file is missing, a line is not "tag key=value ...",
    // or a number field is not a number.
    bool load(const std::string& path, std::string& error);

    // Every line with the given tag ("info", "common", "page", "chars", "char",
    // "kernings", "kerning"), in file order.
    const std::vector<Fields>& lines(const std::string& tag) const;
    // The one line with this tag; empty when there is none.
    Fields first(const std::string& tag) const;
    // The number in a field; the default when it is missing.
    static int number(const Fields& fields, const std::string& key, int fallback = -999999);

    const std::map<int, Fields>& chars() const { return _chars; }
    // Width of one line of ASCII text with advances and kerning, in pixels.
    int measure(const std::string& text) const;

  private:
    std::map<std::string, std::vector<Fields>> _lines;
    std::map<int, Fields> _chars;
    std::map<std::pair<int, int>, int> _kerning;
};

}  // namespace asset_tests
