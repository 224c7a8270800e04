// The two platform entry points of the game: Launch brings up the video ad networks and the
// achievement and leaderboard tables once at start-up; Share hands a text and a picture to the
// Java half's share sheet.
#pragma once

#include <string>

namespace VESPER {

class SYSTEM {
public:
    // Once, by the start-up code, before the settings are loaded.
    static void Launch();
    // `imagePath` is the absolute path of the PNG to attach.
    static void Share(const std::string& text, const std::string& imagePath);

private:
    // The three video ad networks, started first by Launch.
    static void launchVideoAdNetworks();
};

}  // namespace VESPER
