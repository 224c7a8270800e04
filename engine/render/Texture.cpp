/*
 * Carries a picture from PNG bytes or ready pixels to a GL texture. The bytes are decoded either
 * by decodeInBackground on a worker or by decode on the calling thread, and glName uploads the
 * result on first use and frees it. Each upload is stamped with the current context epoch, so
 * raising the epoch makes every earlier GL name stale at once. A failed decode or a lost context
 * marks the texture broken for good.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"

namespace engine {

// Starts at 1 while a new texture's _epoch is 0, so one never uploaded doesn't match the current
// context.
uint32_t Texture::s_contextEpoch = 1;

namespace {
uint64_t nextTextureId() {
    static uint64_t next = 1;  // main thread only
    return next++;
}
}  // namespace

Texture* Texture::fromImage(Image image, const std::string& name) {
    if (image.empty()) {
        log("png: %s: empty image", name.c_str());
        return nullptr;
    }
    auto* t = new Texture;
    t->_name = name;
    t->_id = nextTextureId();
    t->_width = image.width();
    t->_height = image.height();
    image.premultiply();
    t->_image = std::move(image);
    t->releaseLater();
    return t;
}

Texture* Texture::fromPng(std::vector<uint8_t> bytes, const std::string& name,
                                    uint32_t maxEdge) {
    uint32_t w = 0, h = 0;
    std::string error;
    // Only the size is read here; damage further into the file shows up later, in decode.
    if (!Image::readPngSize(bytes.data(), bytes.size(), w, h, &error, maxEdge)) {
        log("png: %s: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    auto* t = new Texture;
    t->_name = name;
    t->_id = nextTextureId();
    t->_width = w;
    t->_height = h;
    t->_maxEdge = maxEdge;
    t->_encoded = std::move(bytes);
    t->releaseLater();
    return t;
}

Texture* Texture::createRenderTarget(uint32_t width, uint32_t height, const std::string& name) {
    if (width == 0 || height == 0 || width > Image::kDefaultMaxEdge ||
        height > Image::kDefaultMaxEdge) {
        log("gl: render target '%s' of %ux%u pixels is not possible (1 to %u each way)",
            name.c_str(), width, height, Image::kDefaultMaxEdge);
        return nullptr;
    }
    auto* t = new Texture;
    t->_name = name;
    t->_id = nextTextureId();
    t->_width = width;
    t->_height = height;
    t->_renderTarget = true;
    t->releaseLater();
    return t;
}

Texture::~Texture() {
    // Names from a context that is gone may since have been given to other objects in the new one,
    // and deleting them would destroy those.
    if (_epoch != s_contextEpoch) return;
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_stencil) glDeleteRenderbuffers(1, &_stencil);
    if (_glName) glDeleteTextures(1, &_glName);
}

Size Texture::getContentSize() const {
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    // With an art scale of 2, a texture 200 pixels wide is 100 points wide.
    return {_width / k, _height / k};
}

void Texture::forgetGpuObjects() { ++s_contextEpoch; }

// Pure work on its own bytes: safe on any thread.
Texture::Decoded Texture::decodeBytes(const std::vector<uint8_t>& bytes, uint32_t maxEdge,
                                      bool premultiplied) {
    Decoded out;
    if (!out.image.decodePng(bytes.data(), bytes.size(), &out.error, maxEdge)) return out;
    if (!premultiplied) out.image.premultiply();
    return out;
}

void Texture::decodeInBackground() {
    if (_broken || _decoding.valid() || _encoded.empty()) return;
    // Without threads (the browser) the picture decodes when it is first drawn instead.
    if (!BackgroundJob::runsInBackground()) return;
    // The worker gets its own bytes and settings and never touches this object, so
    // setPremultiplied has no effect after this point. A future from std::async waits in its
    // destructor, so destroying the texture mid-decode blocks until the worker is done.
    _decoding = std::async(std::launch::async,
                           [bytes = std::move(_encoded), maxEdge = _maxEdge,
                            premultiplied = _premultiplied] {
                               return decodeBytes(bytes, maxEdge, premultiplied);
                           });
    // A moved-from vector has no guaranteed contents; decode and cpuBytes rely on this one being
    // empty.
    std::vector<uint8_t>().swap(_encoded);
}

bool Texture::isReadyToUpload() const {
    if (_broken || _renderTarget || isUploaded()) return false;
    if (_decoding.valid())
        return _decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return true;
}

bool Texture::decode() {
    if (_broken) return false;
    Decoded done;
    if (_decoding.valid()) {
        // Waits for the worker if needed. get also leaves the future invalid, so the next call
        // falls through to the check of _image.
        done = _decoding.get();
    } else if (!_encoded.empty()) {
        done = decodeBytes(_encoded, _maxEdge, _premultiplied);
        std::vector<uint8_t>().swap(_encoded);
    } else {
        // Nothing left to decode: true while the pixels are here, false once they were uploaded
        // and freed.
        return !_image.empty();
    }
    if (done.image.empty()) {
        log("png: %s: %s", _name.c_str(), done.error.c_str());
        _broken = true;
        return false;
    }
    _image = std::move(done.image);
    return true;
}

const Image* Texture::pixels() {
    if (!decode() || _image.empty()) return nullptr;
    return &_image;
}

void Texture::setGlFramebuffer(unsigned fbo, unsigned stencilBuffer) {
    _fbo = fbo;
    _stencil = stencilBuffer;
}

unsigned Texture::glName() {
    // The name counts only together with its epoch; the same number in a newer context could be
    // another texture.
    if (_glName && _epoch == s_contextEpoch) return _glName;
    if (_glName) {
        // Uploaded to a context that is gone; the pixels went with it.
        if (!_broken) log("gl: texture '%s' was lost with its GL context", _name.c_str());
        _broken = true;
        _glName = _fbo = _stencil = 0;
        return 0;
    }
    if (_broken) return 0;
    if (!_renderTarget && !decode()) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    // No name means no usable context. The texture isn't marked broken and keeps its decoded
    // pixels, so a later call can still upload it.
    if (!name) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint filter = _pixelForPixel ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(_width), GLsizei(_height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, _renderTarget ? nullptr : _image.data());
    _glName = name;
    // Stamped together with the name, as isUploaded and the destructor compare it with the current
    // epoch.
    _epoch = s_contextEpoch;
    // The GPU holds the picture now; keeping a second copy would double the
    // memory of every atlas.
    _image.clear();
    return _glName;
}

}  // namespace engine
