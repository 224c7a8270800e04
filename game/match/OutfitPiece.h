// What socks, boots and trousers share: a tinted picture with an untinted
// outline drawn over it, both centred on the piece.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"

class OutfitPiece : public engine::Layer {
protected:
    OutfitPiece() = default;
    // Builds `art` tinted with color and `line` over it; content size of art.
    bool initPictures(const std::string& artFrame, const std::string& lineFrame,
                      engine::Color4B color);
    void showPictures(const std::string& artFrame, const std::string& lineFrame);

public:
    engine::Color4B color;
    engine::Sprite* art = nullptr;
    engine::Sprite* line = nullptr;
};
