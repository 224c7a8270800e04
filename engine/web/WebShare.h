// Offering a picture and its text to the player in the browser: the system's share sheet
// through the Web Share API where the browser has one that takes files, else the picture is
// downloaded as a file (the text goes along as the share's text, or is logged).
#pragma once

#include <string>
#include <vector>

namespace engine {

class WebShare {
  public:
    // `png` are the picture's bytes, `fileName` the name it is offered under.
    static void offer(const std::string& text, const std::vector<char>& png,
                      const std::string& fileName);
};

}  // namespace engine
