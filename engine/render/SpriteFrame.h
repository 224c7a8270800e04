// One picture in a texture page: its rectangle in the page, whether the
// sheet packer stored it turned, and how it was trimmed (offset and the
// untrimmed size). Sprites and nine-slice sprites show sprite frames.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public RefCounted {
public:
    // rect: pixels in the page, origin top left; width and height as shown
    // (a rotated frame occupies height x width in the page, turned 90 degrees
    // clockwise). offset: trimmed centre minus untrimmed centre, pixels, y up.
    // originalSize {0, 0} means untrimmed (the rect's size).
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});
    // The whole texture.
    static SpriteFrame* create(Texture* texture);

    Texture* getTexture() const { return _texture.get(); }
    Rect getRectInPixels() const { return _rect; }
    bool isRotated() const { return _rotated; }
    Vec2 getOffsetInPixels() const { return _offset; }
    Size getOriginalSizeInPixels() const { return _originalSize; }
    // The sheet kept only part of the picture (its transparent border was cut off).
    bool isTrimmed() const { return _originalSize != _rect.size; }
    // In points (pixels divided by the art scale).
    Size getOriginalSize() const;
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getName() const { return _name; }

    // Texture coordinates of a point of the (trimmed) picture given in its
    // pixels from its top-left corner.
    void uvAt(float px, float py, float& u, float& v) const;
    // The texture coordinates of the picture's corners, as uvAt gives them: bottom-left,
    // bottom-right, top-left, top-right (u, v each). Worked out once, as sprites draw them
    // every frame.
    const float* cornerUvs() const { return _cornerUvs; }

private:
    SpriteFrame() = default;
    Ref<Texture> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    float _cornerUvs[8] = {};
    std::string _name;
};

}  // namespace engine
