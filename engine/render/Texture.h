// A picture on the GPU: created from PNG bytes or a decoded image, uploaded
// to GL the first time it is drawn. Its pixel size is known at once, so runs
// without a GL context (tests, --no-render) still make sprites of the right
// size. Pixels are stored premultiplied by alpha and freed after the upload.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture : public RefCounted {
public:
    // Straight-alpha pixels (as PNG files hold them); premultiplied here.
    static Texture* fromImage(Image image, const std::string& name);
    // Checks the PNG header now (size, limit) and decodes on first use. Null
    // and a "png: NAME: reason" log line when the header is unusable. The
    // pixels are taken as straight alpha unless setPremultiplied() is called
    // before they are decoded (our sheets store them premultiplied).
    static Texture* fromPng(std::vector<uint8_t> bytes, const std::string& name,
                                      uint32_t maxEdge = Image::kDefaultMaxEdge);
    // Transparent, for drawing into (render-to-texture).
    static Texture* createRenderTarget(uint32_t width, uint32_t height, const std::string& name);
    ~Texture() override;

    const std::string& getName() const { return _name; }
    uint32_t getPixelWidth() const { return _width; }
    uint32_t getPixelHeight() const { return _height; }
    Size getPixelSize() const { return {float(_width), float(_height)}; }
    // Pixels divided by the stage's art scale.
    Size getContentSize() const;
    bool isRenderTarget() const { return _renderTarget; }
    // For a picture always drawn one texel to one pixel (a screen-sized render target): it is
    // sampled nearest, which gives the same pixels as smooth sampling there at less cost for
    // every pixel of the screen. Before the first upload.
    void setDrawnPixelForPixel() { _pixelForPixel = true; }
    // Unique for the life of the process (unlike the address).
    uint64_t getId() const { return _id; }

    // -- For the renderer (main thread, GL context current) -------------------
    // The GL texture name, uploading first if needed; 0 when the picture
    // cannot be decoded (logged once) or there is no usable context.
    unsigned glName();
    // Framebuffer objects of a render target, made by the renderer.
    unsigned glFramebuffer() const { return _fbo; }
    unsigned glStencil() const { return _stencil; }
    void setGlFramebuffer(unsigned fbo, unsigned stencilBuffer);
    // The premultiplied pixels, decoding if needed (null when undecodable or
    // already handed to GL and freed).
    const Image* pixels();
    bool isUploaded() const { return _glName != 0 && _epoch == s_contextEpoch; }

    // GL objects of textures made before this call belong to a context that
    // is gone: they are not deleted and not used again. Called when a GL
    // context is destroyed.
    static void forgetGpuObjects();
    static uint32_t contextEpoch() { return s_contextEpoch; }
    void setPremultiplied() { _premultiplied = true; }
    // Starts decoding the PNG on a worker thread at once, so that the first draw finds the
    // pixels ready (the first draw waits for it when it is not done yet). Nothing when decoded
    // or decoding. Which pictures decode when, and how many at a time, is the cache's choice
    // (Textures).
    void decodeInBackground();
    bool isDecoding() const { return _decoding.valid(); }
    // Decoded (or never encoded) and not yet handed to GL: upload() will not wait.
    bool isReadyToUpload() const;
    // Hands the pixels to GL now rather than at the first draw (GL context current).
    void upload() { glName(); }
    // A spot of opaque white in the picture, in texture coordinates, when it has one (atlases
    // do): plain-colour quads can then be drawn from this texture and join its draws.
    void setWhiteTexel(float u, float v) {
        _whiteU = u;
        _whiteV = v;
        _hasWhite = true;
    }
    bool hasWhiteTexel() const { return _hasWhite; }
    float whiteU() const { return _whiteU; }
    float whiteV() const { return _whiteV; }
    // Bytes of pixel memory held on the CPU side, for memory figures.
    size_t cpuBytes() const { return _image.byteSize() + _encoded.size(); }

private:
    Texture() = default;
    bool decode();

    std::string _name;
    uint32_t _width = 0, _height = 0;
    uint64_t _id = 0;
    bool _renderTarget = false;
    bool _broken = false;  // decoding failed; logged once
    bool _hasWhite = false;
    bool _pixelForPixel = false;
    bool _premultiplied = false;  // the encoded pixels are already
    float _whiteU = 0, _whiteV = 0;
    std::vector<uint8_t> _encoded;  // PNG bytes not yet decoded
    struct Decoded {
        Image image;
        std::string error;
    };
    static Decoded decodeBytes(const std::vector<uint8_t>& bytes, uint32_t maxEdge,
                               bool premultiplied);
    std::future<Decoded> _decoding;  // a worker's decode in flight
    uint32_t _maxEdge = Image::kDefaultMaxEdge;
    Image _image;                   // premultiplied, until uploaded
    unsigned _glName = 0, _fbo = 0, _stencil = 0;
    uint32_t _epoch = 0;

    // The generation of the GL context textures are uploaded to; bumped by
    // forgetGpuObjects(). Main thread only.
    static uint32_t s_contextEpoch;
};

}  // namespace engine
