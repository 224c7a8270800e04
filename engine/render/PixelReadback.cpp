/*
 * Copies a rectangle of a GL framebuffer into an Image and converts it for saving; savePng() adds
 * the file writing. It needs a current GL context on the calling thread.
 */
#include "engine/render/PixelReadback.h"

#include <GLES2/gl2.h>

#include "engine/core/Log.h"

namespace engine {

Image PixelReadback::read(unsigned framebuffer, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    Image image{uint32_t(width), uint32_t(height)};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Packs rows without padding, as the image's buffer expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // Restored before the error check, so a failed read also leaves the caller's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log("gl: reading %dx%d pixels back failed (error 0x%x)", width, height, err);
        return {};
    }
    // GL delivers the bottom row first.
    image.flipRows();
    image.unpremultiply();
    return image;
}

bool PixelReadback::savePng(const std::string& path, unsigned framebuffer, int x, int y,
                            int width, int height) {
    Image image = read(framebuffer, x, y, width, height);
    // Covers a width or height of zero or less as well as a GL error.
    if (image.empty()) {
        log("png: %s: nothing to save (no pixels could be read)", path.c_str());
        return false;
    }
    std::string error;
    if (!image.writePngFile(path, &error)) {
        log("png: %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
