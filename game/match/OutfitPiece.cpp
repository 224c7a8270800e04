/*
 * Builds a piece's two stacked sprites and later swaps their frames; initPictures must have
 * succeeded before showPictures, which uses both pointers unchecked.
 */
#include "game/match/OutfitPiece.h"

bool OutfitPiece::initPictures(const std::string& artFrame, const std::string& lineFrame,
                               engine::Color4B c) {
    if (!engine::Layer::init()) return false;
    color = c;
    art = engine::Sprite::fromFrame(artFrame);
    art->setPosition(0, 0);
    art->setColor(c.rgb());
    art->setOpacity(c.a);
    addChild(art, 1);
    line = engine::Sprite::fromFrame(lineFrame);
    line->setPosition(0, 0);
    addChild(line, 2);
    setContentSize(art->getContentSize());
    return true;
}

// The piece's content size is not set again here, so it stays that of the first art.
void OutfitPiece::showPictures(const std::string& artFrame, const std::string& lineFrame) {
    art->setFrame(artFrame);
    line->setFrame(lineFrame);
}
