// The studio's promotion picture for the home screen: fetched once from the
// ad server, kept as a texture with the promoted game's id, and a ready flag
// that the promotion button polls.
#pragma once

#include <string>

namespace engine {
class Texture;
}

class QMAdsHomeCove {
public:
    static engine::Texture* _adTexture;
    static std::string _adId;
    static bool AD_READY;

    // Sends the request and returns at once.
    static void downloadAd();
};
