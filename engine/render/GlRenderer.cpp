#include "engine/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/QuadMath.h"
#include "engine/render/Texture.h"
#include "engine/render/Textures.h"

namespace engine {

namespace {

// The stencil test of the innermost clip that is drawn (clips left out do not count); none
// outside every clip.
template <class Clips>
void enclosingStencil(const Clips& clips, uint8_t& ref, uint8_t& mask) {
    for (auto it = clips.rbegin(); it != clips.rend(); ++it)
        if (!it->ignored) {
            ref = it->ref;
            mask = it->mask;
            return;
        }
}

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying lowp vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_uv;
varying lowp vec4 v_color;
uniform sampler2D u_tex;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// Writes the clip mask: only fragments above the alpha threshold count.
const char* kMaskFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_uv;
varying lowp vec4 v_color;
uniform sampler2D u_tex;
uniform float u_threshold;
void main() {
    vec4 c = texture2D(u_tex, v_uv) * v_color;
    if (c.a <= u_threshold) discard;
    gl_FragColor = c;
}
)";

enum { kNormal = 0, kMask = 1 };
constexpr GLsizei kStride = sizeof(QuadVertex);
static_assert(sizeof(QuadVertex) == 20, "vertex layout is 2 floats, 2 floats, 4 bytes");
static_assert(sizeof(Quad) == 80, "a quad is four vertices");

GLuint compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        log("gl: shader does not compile: %s", text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vs, const char* fs) {
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glBindAttribLocation(p, 0, "a_pos");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        log("gl: shader program does not link: %s", text);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLuint onePixel(const uint8_t rgba[4]) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

// The GL state a render-to-texture pass changes, to put back afterwards.
struct SavedGlState {
    GLint framebuffer, viewport[4], program, texture, arrayBuffer, elementBuffer;
    GLfloat clearColor[4];
    GLboolean blend, stencil, scissor, colorMask[4];
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;
    GLint stencilFunc, stencilRef, stencilValueMask, stencilWriteMask;
    GLint stencilFail, stencilZFail, stencilZPass;

    void save() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        blend = glIsEnabled(GL_BLEND);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_STENCIL_FUNC, &stencilFunc);
        glGetIntegerv(GL_STENCIL_REF, &stencilRef);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &stencilValueMask);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWriteMask);
        glGetIntegerv(GL_STENCIL_FAIL, &stencilFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &stencilZFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &stencilZPass);
    }
    static void enable(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    void restore() const {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(GLuint(program));
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        enable(GL_BLEND, blend);
        enable(GL_STENCIL_TEST, stencil);
        enable(GL_SCISSOR_TEST, scissor);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glBlendFuncSeparate(GLenum(blendSrcRgb), GLenum(blendDstRgb), GLenum(blendSrcAlpha),
                            GLenum(blendDstAlpha));
        glStencilFunc(GLenum(stencilFunc), stencilRef, GLuint(stencilValueMask));
        glStencilMask(GLuint(stencilWriteMask));
        glStencilOp(GLenum(stencilFail), GLenum(stencilZFail), GLenum(stencilZPass));
    }
};

}  // namespace

void GlRenderer::Recording::reset() {
    quads.clear();
    cmds.clear();
    clips.clear();
    target = nullptr;
    hasClear = inMask = usesClips = usesRenderTargets = kept = false;
    maskRef = maskBits = colorRef = colorMask = 0;
    maskThreshold = 1;
    clipValue = 1;
    valueMasks.clear();
    ignoredClips = 0;
}

GlRenderer::GlRenderer() {
    // Room for a busy screen and one picture drawn off screen (a share picture) from the start,
    // so the first frames that draw more than the ones before do not grow the lists mid-play.
    constexpr size_t kCmds = 128, kQuads = 1024, kClips = 8;
    _levels.resize(2);
    // The last frame's recording trades places with the new one's at the end of each frame.
    for (Recording* r : {&_levels[0], &_levels[1], &_previous}) {
        r->quads.reserve(kQuads);
        r->cmds.reserve(kCmds);
        r->clips.reserve(kClips);
        r->valueMasks.reserve(kClips);
    }
    // One kept picture (a screen's backdrop under a pop-up), made before it is first needed.
    _frameRecording.quads.reserve(kQuads / 2);
    _frameRecording.cmds.reserve(kCmds);
    _keptPictures.resize(1);
    _keptPictures[0].cmds.reserve(kCmds);
    _keptPictures[0].quads.reserve(kQuads / 2);
    _batches.reserve(kCmds);
    _next.reserve(kCmds);
    _cmdBounds.reserve(kCmds);
    _mergedCmds.reserve(kCmds);
    _mergedQuads.reserve(kQuads);
    _heldTextures.reserve(kClips);
}

GlRenderer::~GlRenderer() { releaseGl(); }

bool GlRenderer::initGl() {
    if (_ready && _epoch != Texture::contextEpoch()) {
        // The context went away under us: start again in the current one.
        _ready = false;
        _programs[0] = _programs[1] = _ibo = _vbo = _white = _transparent = 0;
        _vboBytes = 0;
    }
    if (_ready) return true;
    if (_failed) return false;
    // The clip masks' program is linked once the first frame is drawn (or when a mask needs
    // it first): the first frame does not wait for a program it does not use.
    _drewFrame = false;
    if (!linkProgram(kNormal)) {
        _failed = true;
        releaseGl();
        return false;
    }

    std::vector<uint16_t> indices(size_t(kQuadsPerDraw) * 6);
    for (uint32_t q = 0; q < kQuadsPerDraw; ++q) {
        // Corners are stored bl, br, tl, tr.
        uint16_t b = uint16_t(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = b;
        i[1] = uint16_t(b + 1);
        i[2] = uint16_t(b + 2);
        i[3] = uint16_t(b + 2);
        i[4] = uint16_t(b + 1);
        i[5] = uint16_t(b + 3);
    }
    glGenBuffers(1, &_ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_vbo);
    _vboBytes = 0;
    const uint8_t white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
    _white = onePixel(white);
    _transparent = onePixel(clear);
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log("gl: setting up the renderer failed (error 0x%x)", err);
        _failed = true;
        releaseGl();
        return false;
    }
    _ready = true;
    _epoch = Texture::contextEpoch();
    return true;
}

bool GlRenderer::linkProgram(int which) {
    _programs[which] = which == kMask ? link(kVertexShader, kMaskFragmentShader)
                                      : link(kVertexShader, kFragmentShader);
    if (!_programs[which]) return false;
    _projLoc[which] = glGetUniformLocation(_programs[which], "u_proj");
    _texLoc[which] = glGetUniformLocation(_programs[which], "u_tex");
    glUseProgram(_programs[which]);
    glUniform1i(_texLoc[which], 0);
    if (which == kMask) _thresholdLoc = glGetUniformLocation(_programs[which], "u_threshold");
    _program = -1;
    return true;
}

void GlRenderer::releaseGl() {
    // Names made in a context that is gone must not be deleted in another.
    if (_epoch == Texture::contextEpoch() &&
        (_programs[0] || _programs[1] || _ibo || _vbo || _white)) {
        for (unsigned& p : _programs)
            if (p) glDeleteProgram(p), p = 0;
        if (_ibo) glDeleteBuffers(1, &_ibo), _ibo = 0;
        if (_vbo) glDeleteBuffers(1, &_vbo), _vbo = 0;
        if (_white) glDeleteTextures(1, &_white), _white = 0;
        if (_transparent) glDeleteTextures(1, &_transparent), _transparent = 0;
    }
    _vboBytes = 0;
    _ready = false;
}

// -- Recording -----------------------------------------------------------------------

void GlRenderer::beginFrame(const FrameTarget& target) {
    // The first frame is on screen: now is the time for what it did not need.
    if (_drewFrame && _ready && !_programs[kMask] && !_maskFailed && _epoch == Texture::contextEpoch())
        _maskFailed = !linkProgram(kMask);
    _frame = target;
    _inFrame = true;
    _depth = 0;
    _levels[0].reset();
    _levels[0].area = target.area;
    setFrameArea(target.area);
}

void GlRenderer::QuadBuffer::reserve(size_t n) {
    if (n <= _capacity) return;
    // Doubling while small; past a megabyte of quads (13k), a quarter more each time: a frame
    // of 50k sprites then keeps 4.1 MB rather than 5.2 MB, and the copies stay rare.
    constexpr size_t kLarge = (size_t(1) << 20) / sizeof(Quad);
    size_t step = _capacity < kLarge ? _capacity * 2 : _capacity + _capacity / 4;
    size_t capacity = std::max<size_t>({n, step, 64});
    std::unique_ptr<Quad[]> grown(new Quad[capacity]);
    if (_size) std::memcpy(grown.get(), _data.get(), _size * sizeof(Quad));
    _data = std::move(grown);
    _capacity = capacity;
}

GlRenderer::Cmd* GlRenderer::drawCommand(Recording& r, const Texture* texture, size_t count,
                                         BlendMode blend) {
    Cmd c{};
    if (r.inMask) {
        c.pass = Pass::Mask;
        c.ref = r.maskRef;
        c.mask = r.maskBits;
        c.threshold = r.maskThreshold;
    } else {
        c.pass = Pass::Color;
        c.ref = r.colorRef;
        c.mask = r.colorMask;
    }
    c.blend = blend;
    c.texture = texture;
    c.textureId = texture ? texture->getId() : 0;
    if (!r.cmds.empty() && r.cmds.back().sameState(c)) {
        r.cmds.back().count += uint32_t(count);
        return &r.cmds.back();
    }
    c.first = uint32_t(r.quads.size());
    c.count = uint32_t(count);
    r.cmds.push_back(c);
    // A merged draw has the texture of the command it joins, checked when that began.
    if (texture && texture->isRenderTarget()) r.usesRenderTargets = true;
    return &r.cmds.back();
}

void GlRenderer::drawQuads(const Texture* texture, const Quad* quads, size_t count,
                           BlendMode blend) {
    if (count == 0 || !quads) return;
    Recording& r = current();
    drawCommand(r, texture, count, blend);
    std::memcpy(r.quads.grow(count), quads, count * sizeof(Quad));
    if (r.inMask && !r.clips.empty()) {
        Clip& c = r.clips.back();
        for (size_t i = 0; i < count; ++i)
            for (const QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
                c.minX = std::min(c.minX, v->x);
                c.maxX = std::max(c.maxX, v->x);
                c.minY = std::min(c.minY, v->y);
                c.maxY = std::max(c.maxY, v->y);
            }
    }
}

Quad* GlRenderer::appendQuads(const Texture* texture, size_t count, BlendMode blend) {
    Recording& r = current();
    if (count == 0 || r.inMask) return nullptr;
    // Sprite after sprite of one atlas: the previous draw grows (drawCommand, inline).
    Cmd* last = r.cmds.empty() ? nullptr : &r.cmds.back();
    if (last && last->texture == texture && last->pass == Pass::Color && last->blend == blend &&
        last->mask == r.colorMask && last->ref == r.colorRef)
        last->count += uint32_t(count);
    else
        drawCommand(r, texture, count, blend);
    return r.quads.grow(count);
}

namespace {
constexpr uint8_t kValueBits = 0x0F;  // the outermost level's clip values
constexpr uint8_t kLastValue = 15;

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}
}  // namespace

void GlRenderer::fillStencil(Recording& r, const Rect* bounds, uint8_t ref, uint8_t bits) {
    // A point beyond the area on every side: what the stencil holds there never shows.
    Rect all{-1, -1, r.area.width > 0 ? r.area.width + 2 : 1e6f,
             r.area.height > 0 ? r.area.height + 2 : 1e6f};
    const Rect& b = bounds ? *bounds : all;
    Quad q{};
    q.bl = {b.minX(), b.minY(), 0, 0, 255, 255, 255, 255};
    q.br = {b.maxX(), b.minY(), 0, 0, 255, 255, 255, 255};
    q.tl = {b.minX(), b.maxY(), 0, 0, 255, 255, 255, 255};
    q.tr = {b.maxX(), b.maxY(), 0, 0, 255, 255, 255, 255};
    Cmd f{};
    f.pass = Pass::Fill;
    f.ref = ref;
    f.mask = bits;
    f.first = uint32_t(r.quads.size());
    f.count = 1;
    if (!r.cmds.empty() && r.cmds.back().sameState(f)) ++r.cmds.back().count;
    else r.cmds.push_back(f);
    *r.quads.grow(1) = q;
}

void GlRenderer::beginClipMask(float alphaThreshold, bool inverted) {
    Recording& r = current();
    int depth = 0;
    for (const Clip& c : r.clips)
        if (!c.ignored) ++depth;
    bool ignore = r.inMask || depth >= kMaxClipDepth;
    if (ignore) {
        if (depth >= kMaxClipDepth && r.ignoredClips++ == 0)
            log("gl: clipping nested deeper than %d levels; the inner clip draws unclipped",
                kMaxClipDepth);
        Clip skipped{};
        skipped.ignored = true;
        r.clips.push_back(skipped);
        return;
    }
    r.usesClips = true;
    Clip c{};
    c.minX = c.minY = 1e30f;
    c.maxX = c.maxY = -1e30f;
    c.inverted = inverted;
    if (depth == 0) {
        // The outermost level: the mask writes this clip's value, its content draws where
        // the value is. No clean-up afterwards; a later clip that could meet this mask's
        // pixels takes the next value (finishOutermostClip).
        if (r.clipValue >= kLastValue) {
            fillStencil(r, nullptr, 0, kValueBits);
            r.clipValue = 1;
            r.valueMasks.clear();
        }
        c.outermost = true;
        c.quadStart = uint32_t(r.quads.size());
        c.cmdStart = uint32_t(r.cmds.size());
        c.bit = kValueBits;
        c.ref = r.clipValue;
        c.mask = kValueBits;
        // Inverted: the value everywhere first, then the mask takes it away.
        if (inverted) fillStencil(r, nullptr, r.clipValue, kValueBits);
        r.maskRef = inverted ? 0 : r.clipValue;
        r.maskBits = kValueBits;
    } else {
        uint8_t parentRef = 0, parentMask = 0;
        enclosingStencil(r.clips, parentRef, parentMask);
        uint8_t bit = uint8_t(0x10u << (depth - 1));
        c.bit = bit;
        c.ref = uint8_t(parentRef | (inverted ? 0 : bit));
        c.mask = uint8_t(parentMask | bit);
        r.maskRef = bit;
        r.maskBits = bit;
    }
    r.clips.push_back(c);
    r.inMask = true;
    // A threshold of 1 or more means "the quads themselves".
    r.maskThreshold = alphaThreshold < 1.0f ? alphaThreshold : 1.0f;
}

void GlRenderer::endClipMask() {
    Recording& r = current();
    if (r.clips.empty() || r.clips.back().ignored) return;
    r.inMask = false;
    const Clip& c = r.clips.back();
    r.colorRef = c.ref;
    r.colorMask = c.mask;
}

void GlRenderer::finishOutermostClip(Recording& r, const Clip& c) {
    bool maskEmpty = !(c.minX <= c.maxX);
    if (maskEmpty && !c.inverted) {
        // The content shows nowhere: leave out all of it, so it cannot show through the
        // value an earlier clip left in the stencil either.
        r.quads.shrinkTo(c.quadStart);
        r.cmds.resize(c.cmdStart);
        if (!r.cmds.empty()) {
            Cmd& last = r.cmds.back();
            if (last.first + last.count > c.quadStart) last.count = c.quadStart - last.first;
            if (last.count == 0) r.cmds.pop_back();
        }
        return;
    }
    // The clip's draws get commands of their own (one may have grown across its start).
    if (c.cmdStart > 0 && c.cmdStart <= r.cmds.size()) {
        Cmd& before = r.cmds[c.cmdStart - 1];
        if (before.first + before.count > c.quadStart) {
            Cmd tail = before;
            tail.first = c.quadStart;
            tail.count = before.first + before.count - c.quadStart;
            before.count = c.quadStart - before.first;
            r.cmds.insert(r.cmds.begin() + c.cmdStart, tail);
        }
    }
    Rect mask{c.minX, c.minY, c.maxX - c.minX, c.maxY - c.minY};
    if (c.inverted) {
        // Its fill wrote the value everywhere; any later content could meet it.
        r.valueMasks.clear();
        r.valueMasks.push_back({-1e6f, -1e6f, 2e6f, 2e6f});
        return;
    }
    Rect content = QuadMath::bounds(r.quads.data() + c.quadStart, r.quads.size() - c.quadStart);
    bool meets = false;
    for (const Rect& m : r.valueMasks) meets = meets || overlaps(content, m);
    if (meets) {
        uint8_t value = ++r.clipValue;
        r.valueMasks.clear();
        for (size_t i = c.cmdStart; i < r.cmds.size(); ++i) {
            Cmd& k = r.cmds[i];
            if (k.pass == Pass::Color && (k.mask & kValueBits))
                k.ref = uint8_t((k.ref & ~kValueBits) | value);
            else if (k.pass != Pass::Color && k.mask == kValueBits && k.ref != 0)
                k.ref = value;
        }
    }
    r.valueMasks.push_back(mask);
}

void GlRenderer::popClip() {
    Recording& r = current();
    if (r.clips.empty()) {
        log("gl: popClip without a clip; ignored");
        return;
    }
    Clip c = r.clips.back();
    r.clips.pop_back();
    if (c.ignored) return;
    r.inMask = false;
    uint8_t parentRef = 0, parentMask = 0;
    enclosingStencil(r.clips, parentRef, parentMask);
    r.colorRef = parentRef;
    r.colorMask = parentMask;
    if (c.outermost) {
        finishOutermostClip(r, c);
        return;
    }
    // An inner level's bit is cleared again over what its mask covered, so the
    // bit is zero for the next clip at that level.
    if (c.minX <= c.maxX) {
        Rect b{c.minX - 1, c.minY - 1, c.maxX - c.minX + 2, c.maxY - c.minY + 2};
        fillStencil(r, &b, 0, c.bit);
    }
}

bool GlRenderer::pushRenderTarget(Texture* target, Size area, const Color4B* clear) {
    if (!target || !target->isRenderTarget()) {
        log("gl: pushRenderTarget needs a texture made with Texture::createRenderTarget");
        return false;
    }
    if (!initGl()) return false;
    current().usesRenderTargets = true;
    ++_depth;
    if (size_t(_depth) >= _levels.size()) _levels.emplace_back();
    Recording& r = current();
    r.reset();
    r.target = target;
    r.area = area;
    r.hasClear = clear != nullptr;
    if (clear) r.clear = *clear;
    setFrameArea(area);
    return true;
}

bool GlRenderer::pushKeptRenderTarget(Texture* target, Size area, const Color4B* clear) {
    if (!pushRenderTarget(target, area, clear)) return false;
    current().kept = true;
    return true;
}

namespace {
// A quad that blends nothing in: every corner's colour is zero (premultiplied: transparent).
bool blendsNothing(const Quad& q) {
    uint32_t c[4];
    std::memcpy(&c[0], &q.bl.r, 4);
    std::memcpy(&c[1], &q.br.r, 4);
    std::memcpy(&c[2], &q.tl.r, 4);
    std::memcpy(&c[3], &q.tr.r, 4);
    return (c[0] | c[1] | c[2] | c[3]) == 0;
}
}  // namespace

void GlRenderer::ChangedParts::add(const Quad& q) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        x0 = std::min(x0, v->x);
        y0 = std::min(y0, v->y);
        x1 = std::max(x1, v->x);
        y1 = std::max(y1, v->y);
    }
    if (!(x0 <= x1 && y0 <= y1)) return;
    // In the target's pixels, a pixel wider on each side for the rounding.
    // Clamped as floats first: a quad far off the picture must not overflow an int.
    auto px = [](float v, float k, int limit) {
        return int(std::clamp(v * k, -2.0f, float(limit) + 2.0f));
    };
    Box b{std::max(px(std::floor(x0 * sx), 1, w) - 1, 0), std::max(px(std::floor(y0 * sy), 1, h) - 1, 0),
          std::min(px(std::ceil(x1 * sx), 1, w) + 1, w), std::min(px(std::ceil(y1 * sy), 1, h) + 1, h)};
    if (b.x0 < b.x1 && b.y0 < b.y1) place(b);
}

void GlRenderer::ChangedParts::place(Box b) {
    auto area = [](const Box& a) { return int64_t(a.x1 - a.x0) * int64_t(a.y1 - a.y0); };
    auto unite = [](const Box& a, const Box& c) {
        return Box{std::min(a.x0, c.x0), std::min(a.y0, c.y0), std::max(a.x1, c.x1),
                   std::max(a.y1, c.y1)};
    };
    // Into a box it overlaps or touches, where the two as one cover no more than the two
    // apart (a quad inside a box, letters side by side); boxes that then qualify become one.
    // Two that only graze stay apart (two bursts corner to corner): their union would redraw
    // the empty corners, while a pixel redrawn twice comes out the same.
    for (int i = 0; i < count; ++i)
        if (b.x0 <= boxes[i].x1 && boxes[i].x0 <= b.x1 && b.y0 <= boxes[i].y1 &&
            boxes[i].y0 <= b.y1 && area(unite(b, boxes[i])) <= area(b) + area(boxes[i])) {
            b = unite(b, boxes[i]);
            boxes[i] = boxes[--count];
            i = -1;
        }
    if (count < kMaxBoxes) {
        boxes[count++] = b;
        return;
    }
    // No room: of the boxes and the new one, the two whose union adds the least area become one.
    int bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (int i = 0; i <= count; ++i)
        for (int j = i + 1; j <= count; ++j) {
            const Box& p = i == count ? b : boxes[i];
            const Box& q = j == count ? b : boxes[j];
            const int64_t grow = area(unite(p, q)) - area(p) - area(q);
            if (grow < best) best = grow, bi = i, bj = j;
        }
    const Box joined = unite(boxes[bi], bj == count ? b : boxes[bj]);
    if (bj == count) {
        boxes[bi] = boxes[--count];
    } else {
        boxes[bi] = b;  // the new one takes the slot; the pair goes in again as one
        boxes[bj] = boxes[--count];
    }
    place(joined);
}

GlRenderer::KeptChange GlRenderer::keptPictureChange(const Recording& r, ChangedParts& parts) {
    KeptPicture* kept = nullptr;
    for (KeptPicture& k : _keptPictures)
        if (k.target == r.target && k.targetId == r.target->getId()) kept = &k;
    // A picture that shows another target's picture, or one just made, is drawn whole.
    const bool drawn = r.target->glFramebuffer() && r.target->isUploaded();
    KeptChange change = KeptChange::Whole;
    if (kept && drawn && !r.usesRenderTargets && kept->area == r.area &&
        kept->hasClear == r.hasClear && (!r.hasClear || kept->clear == r.clear) &&
        !r.cmds.empty() && !kept->cmds.empty()) {
        // What changed is where the quads differ, before and after (a bar that shrinks, a
        // burst that goes). The two lists are walked side by side: quads that are the same and
        // drawn in the same state pair off in order, and whatever pairs with nothing is a
        // change. Every pixel outside the changes is covered by the same quads in the same
        // order before and after, so it comes out as it was.
        parts.count = 0;
        parts.w = int(r.target->getPixelWidth());
        parts.h = int(r.target->getPixelHeight());
        parts.sx = float(parts.w) / r.area.width;
        parts.sy = float(parts.h) / r.area.height;
        const size_t n = r.quads.size(), m = kept->quads.size();
        const Quad* now = r.quads.data();
        const Quad* was = kept->quads.data();
        // Each quad's draw, found by walking the commands forward (they cover the quads in order).
        struct Walk {
            const std::vector<Cmd>& cmds;
            size_t c = 0;
            const Cmd& at(size_t quad) {
                while (c + 1 < cmds.size() && cmds[c].first + cmds[c].count <= quad) ++c;
                return cmds[c];
            }
        } nowState{r.cmds}, wasState{kept->cmds};
        auto changes = [&](const Quad& q, const Cmd& state) {
            // Nothing blended in, before or after, changes nothing.
            if (state.pass == Pass::Color && state.blend != BlendMode::Opaque && blendsNothing(q))
                return;
            parts.add(q);
        };
        auto same = [&](size_t i, size_t j) {
            if (std::memcmp(&now[i], &was[j], sizeof(Quad)) != 0) return false;
            const Cmd& a = nowState.at(i);
            const Cmd& b = wasState.at(j);
            return a.sameState(b) && a.textureId == b.textureId;
        };
        // How far ahead a quad that went or came is looked for.
        constexpr size_t kLookAhead = 16;
        size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (same(i, j)) {
                ++i, ++j;
                continue;
            }
            size_t k = 1;
            for (; k <= kLookAhead && j + k < m && !same(i, j + k); ++k) {}
            if (k <= kLookAhead && j + k < m) {  // quads that went
                for (; k > 0; --k, ++j) changes(was[j], wasState.at(j));
                continue;
            }
            for (k = 1; k <= kLookAhead && i + k < n && !same(i + k, j); ++k) {}
            if (k <= kLookAhead && i + k < n) {  // quads that came
                for (; k > 0; --k, ++i) changes(now[i], nowState.at(i));
                continue;
            }
            changes(now[i], nowState.at(i));
            changes(was[j], wasState.at(j));
            ++i, ++j;
        }
        for (; i < n; ++i) changes(now[i], nowState.at(i));
        for (; j < m; ++j) changes(was[j], wasState.at(j));
        change = parts.count ? KeptChange::Part : KeptChange::None;
        // Mostly changed: one whole pass is cheaper than several parts.
        int64_t changedArea = 0;
        for (int b = 0; b < parts.count; ++b)
            changedArea += int64_t(parts.boxes[b].x1 - parts.boxes[b].x0) *
                           int64_t(parts.boxes[b].y1 - parts.boxes[b].y0);
        if (changedArea * 4 > int64_t(parts.w) * parts.h * 3) change = KeptChange::Whole;
        if (change == KeptChange::None) return change;
    }
    if (!kept) kept = &keptSlot(r.target);
    kept->target = r.target;
    kept->targetId = r.target->getId();
    kept->area = r.area;
    kept->hasClear = r.hasClear;
    kept->clear = r.clear;
    kept->cmds.assign(r.cmds.begin(), r.cmds.end());
    kept->quads.clear();
    if (!r.quads.empty())
        std::memcpy(kept->quads.grow(r.quads.size()), r.quads.data(), r.quads.size() * sizeof(Quad));
    return change;
}

GlRenderer::KeptPicture& GlRenderer::keptSlot(const Texture* target) {
    KeptPicture* slot = &_keptPictures.front();
    for (KeptPicture& k : _keptPictures)
        if (k.target == target && k.targetId == target->getId()) return k;
    for (KeptPicture& k : _keptPictures)
        if (!k.target) slot = &k;
    return *slot;
}

void GlRenderer::keepFramePicture(Texture* target, Color4B clear) {
    if (!target || !target->isRenderTarget()) return;
    _frameToKeep = target;
    _frameToKeepClear = clear;
}

void GlRenderer::copyFrameToKept(const Recording& r) {
    Ref<Texture> target = std::move(_frameToKeep);
    KeptPicture& kept = keptSlot(target.get());
    kept.target = nullptr;  // until the copy is in
    const int w = _frame.viewportWidth, h = _frame.viewportHeight;
    if (int(target->getPixelWidth()) != w || int(target->getPixelHeight()) != h ||
        !(r.area == _frame.area) || !ensureFramebuffer(target.get(), false))
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, _frame.framebuffer);
    // Only a picture of full colour stands for what the target would hold.
    GLint bits[3] = {0, 0, 0};
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    if (bits[0] != 8 || bits[1] != 8 || bits[2] != 8) return;
    glBindTexture(GL_TEXTURE_2D, target->glName());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _frame.viewportX, _frame.viewportY, w, h);
    _boundTexture = 0;
    if (glGetError() != GL_NO_ERROR) return;
    ++_targetPasses;
    kept.target = target.get();
    kept.targetId = target->getId();
    kept.area = r.area;
    kept.hasClear = true;
    kept.clear = _frameToKeepClear;
    kept.cmds.assign(r.cmds.begin(), r.cmds.end());
    kept.quads.clear();
    if (!r.quads.empty())
        std::memcpy(kept.quads.grow(r.quads.size()), r.quads.data(), r.quads.size() * sizeof(Quad));
}

bool GlRenderer::ensureFramebuffer(Texture* target, bool withStencil) {
    if (target->glFramebuffer() && target->isUploaded()) {
        if (!withStencil || target->glStencil()) return true;
        // The first clip drawn into this target: its stencil is made now.
        glBindFramebuffer(GL_FRAMEBUFFER, target->glFramebuffer());
        target->setGlFramebuffer(target->glFramebuffer(), attachStencil(target));
        return true;
    }
    unsigned tex = target->glName();
    if (!tex) return false;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("gl: render target '%s' is not usable (framebuffer status 0x%x)",
            target->getName().c_str(), status);
        glDeleteFramebuffers(1, &fbo);
        return false;
    }
    // A target gets its stencil only once a clip draws into it: most (a share picture) never
    // clip, and the buffer would hold a byte a pixel for nothing.
    GLuint stencil = withStencil ? attachStencil(target) : 0;
    // A new target starts transparent whatever the driver left in it.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    target->setGlFramebuffer(fbo, stencil);
    return true;
}

unsigned GlRenderer::attachStencil(const Texture* target) {
    if (_noTargetStencil) return 0;
    GLuint stencil = 0;
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, GLsizei(target->getPixelWidth()),
                          GLsizei(target->getPixelHeight()));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers want no separate stencil; draw unclipped rather than not at all.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &stencil);
        _noTargetStencil = true;
        return 0;
    }
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    return stencil;
}

void GlRenderer::popRenderTarget() {
    if (_depth == 0) {
        log("gl: popRenderTarget without a render target; ignored");
        return;
    }
    Recording& r = current();
    const KeptChange change = r.kept ? keptPictureChange(r, _changedParts) : KeptChange::Whole;
    if (change != KeptChange::None) {
        SavedGlState saved;
        saved.save();
        if (ensureFramebuffer(r.target, r.usesClips)) {
            mergeDraws(r);
            int w = int(r.target->getPixelWidth()), h = int(r.target->getPixelHeight());
            // A kept picture of which parts changed is drawn again there only: the same pass,
            // so inside each part the pixels are what a whole pass gives.
            if (change == KeptChange::Part) {
                for (int b = 0; b < _changedParts.count; ++b) {
                    _scissor = &_changedParts.boxes[b];
                    execute(r, r.target->glFramebuffer(), 0, 0, w, h, r.hasClear);
                }
                _scissor = nullptr;
            } else {
                execute(r, r.target->glFramebuffer(), 0, 0, w, h, r.hasClear);
            }
            ++_stats.renderTargets;
            ++_targetPasses;
        } else if (r.kept) {
            // Nothing went in: the next drawing must not be taken for what it shows.
            for (KeptPicture& k : _keptPictures)
                if (k.target == r.target) k.target = nullptr;
        }
        saved.restore();
    }
    _program = -1;
    _blend = -1;
    _boundTexture = 0;
    r.reset();
    --_depth;
    setFrameArea(_inFrame ? current().area : Size{});
}

bool GlRenderer::readRenderTarget(const Texture* target, uint8_t* rgba, size_t bytes) {
    if (!target || !target->glFramebuffer() || !target->isUploaded()) return false;
    size_t w = target->getPixelWidth(), h = target->getPixelHeight();
    if (bytes < w * h * 4) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target->glFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // GL's first row is the bottom one.
    std::vector<uint8_t> row(w * 4);
    for (size_t y = 0; y < h / 2; ++y) {
        uint8_t* a = rgba + y * w * 4;
        uint8_t* b = rgba + (h - 1 - y) * w * 4;
        std::memcpy(row.data(), a, w * 4);
        std::memcpy(a, b, w * 4);
        std::memcpy(b, row.data(), w * 4);
    }
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::sameAsPrevious(const Recording& r) const {
    if (!_hasPrevious) return false;
    const Recording& p = _previous;
    // The quads and states are the same; the pictures of the targets they show are too when
    // none was drawn since.
    if (_targetPasses != _targetPassesAtPrevious) return false;
    if (r.quads.size() != p.quads.size() || r.cmds.size() != p.cmds.size()) return false;
    if (!(r.area == p.area)) return false;
    if (!std::equal(r.cmds.begin(), r.cmds.end(), p.cmds.begin())) return false;
    return r.quads.empty() ||
           std::memcmp(r.quads.data(), p.quads.data(), r.quads.size() * sizeof(Quad)) == 0;
}

void GlRenderer::dropQuadsOutside(Recording& r) {
    if (r.usesRenderTargets || r.area.width <= 0 || r.area.height <= 0) return;
    const float w = r.area.width, h = r.area.height;
    Quad* quads = r.quads.data();
    uint32_t write = 0;
    size_t keptCmds = 0;
    for (Cmd& c : r.cmds) {
        uint32_t first = write;
        for (uint32_t i = c.first; i < c.first + c.count; ++i) {
            const Quad& q = quads[i];
            bool keep = c.pass != Pass::Color;  // a clip's own quads always stay
            if (!keep) {
                float minX = std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x));
                float maxX = std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x));
                float minY = std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y));
                float maxY = std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y));
                keep = maxX > 0 && minX < w && maxY > 0 && minY < h;
            }
            if (keep) quads[write++] = q;
        }
        c.first = first;
        c.count = write - first;
        if (c.count == 0) continue;
        // Draws that only a dropped one kept apart become one again.
        Cmd* last = keptCmds ? &r.cmds[keptCmds - 1] : nullptr;
        if (last && last->sameState(c) && last->first + last->count == c.first) {
            last->count += c.count;
            continue;
        }
        r.cmds[keptCmds++] = c;
    }
    r.cmds.resize(keptCmds);
    r.quads.shrinkTo(write);
}

void GlRenderer::mergeDraws(Recording& r) {
    const size_t n = r.cmds.size();
    if (n < 2) return;
    // How far back a draw looks for a batch to join: screens have tens of state runs; a
    // pathological frame of thousands of alternating textures stays linear.
    constexpr size_t kLookBack = 32, kChecks = 256;
    Quad* quads = r.quads.data();
    _batches.clear();
    _next.assign(n, -1);
    _cmdBounds.resize(n);
    bool moved = false;
    auto whiteTo = [quads](const Cmd& c, const Texture* t) {
        for (uint32_t i = c.first; i < c.first + c.count; ++i)
            for (QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
                v->u = t->whiteU();
                v->v = t->whiteV();
            }
    };
    for (size_t i = 0; i < n; ++i) {
        Cmd& c = r.cmds[i];
        Rect b = QuadMath::bounds(quads + c.first, c.count);
        _cmdBounds[i] = b;
        float x0 = b.minX(), y0 = b.minY(), x1 = b.maxX(), y1 = b.maxY();
        int32_t target = -1;
        size_t checks = 0;
        size_t stop = _batches.size() > kLookBack ? _batches.size() - kLookBack : 0;
        for (size_t k = _batches.size(); k-- > stop;) {
            Batch& bt = _batches[k];
            Cmd& s = bt.state;
            bool same = c.sameState(s);
            if (!same && c.pass != Pass::Fill && c.pass == s.pass && c.blend == s.blend &&
                c.ref == s.ref && c.mask == s.mask && c.threshold == s.threshold) {
                // Plain colour joins an atlas that has a white spot, and the other way round.
                if (!c.texture && s.texture && s.texture->hasWhiteTexel()) {
                    whiteTo(c, s.texture);
                    c.texture = s.texture;
                    c.textureId = s.textureId;
                    same = true;
                } else if (!s.texture && c.texture && c.texture->hasWhiteTexel()) {
                    for (int32_t m = bt.head; m >= 0; m = _next[size_t(m)]) {
                        whiteTo(r.cmds[size_t(m)], c.texture);
                        r.cmds[size_t(m)].texture = c.texture;
                        r.cmds[size_t(m)].textureId = c.textureId;
                    }
                    s.texture = c.texture;
                    s.textureId = c.textureId;
                    same = true;
                }
            }
            if (same) {
                target = int32_t(k);
                break;
            }
            // Only draws that touch the same buffer in the same pixels keep their order:
            // colour after colour, and stencil writes against anything that uses the stencil.
            bool interacts = (c.pass == Pass::Color && s.pass == Pass::Color) ||
                             (c.pass != Pass::Color && (s.pass != Pass::Color || s.mask)) ||
                             (s.pass != Pass::Color && (c.pass != Pass::Color || c.mask));
            // Strictly overlapping: quads that only share an edge colour no pixel twice.
            if (interacts && x0 < bt.maxX && bt.minX < x1 && y0 < bt.maxY && bt.minY < y1) {
                // The batch's outline is coarse; its members decide.
                bool blocked = false;
                for (int32_t m = bt.head; m >= 0 && !blocked; m = _next[size_t(m)]) {
                    const Rect& o = _cmdBounds[size_t(m)];
                    blocked = ++checks > kChecks || (x0 < o.maxX() && o.minX() < x1 &&
                                                     y0 < o.maxY() && o.minY() < y1);
                }
                if (blocked) break;
            }
        }
        if (target < 0) {
            _batches.push_back({c, x0, y0, x1, y1, int32_t(i), int32_t(i)});
            continue;
        }
        Batch& bt = _batches[size_t(target)];
        if (size_t(target) + 1 != _batches.size()) moved = true;
        bt.minX = std::min(bt.minX, x0);
        bt.minY = std::min(bt.minY, y0);
        bt.maxX = std::max(bt.maxX, x1);
        bt.maxY = std::max(bt.maxY, y1);
        _next[size_t(bt.tail)] = int32_t(i);
        bt.tail = int32_t(i);
    }
    if (_batches.size() == n) return;  // nothing merged (white spots taken in place)
    _mergedCmds.clear();
    if (moved) _mergedQuads.clear();
    for (const Batch& bt : _batches) {
        Cmd out = bt.state;
        out.texture = r.cmds[size_t(bt.head)].texture;
        out.textureId = r.cmds[size_t(bt.head)].textureId;
        out.first = moved ? uint32_t(_mergedQuads.size()) : r.cmds[size_t(bt.head)].first;
        out.count = 0;
        for (int32_t m = bt.head; m >= 0; m = _next[size_t(m)]) {
            const Cmd& c = r.cmds[size_t(m)];
            if (moved && c.count)
                std::memcpy(_mergedQuads.grow(c.count), quads + c.first, c.count * sizeof(Quad));
            out.count += c.count;
        }
        _mergedCmds.push_back(out);
    }
    r.cmds.swap(_mergedCmds);
    if (moved) r.quads.swap(_mergedQuads);
}

bool GlRenderer::endFrame() {
    if (!_inFrame) return false;
    _inFrame = false;
    setFrameArea({});
    while (_depth > 0) {
        log("gl: a render target was left open at the end of the frame; closing it");
        popRenderTarget();
    }
    Recording& r = _levels[0];
    while (!r.clips.empty()) {
        log("gl: a clip was left open at the end of the frame; closing it");
        popClip();
    }
    if (_skipUnchanged) dropQuadsOutside(r);
    // The frame as recorded, for a kept picture of it (draws merge below).
    const bool keepPicture = _frameToKeep && !_drawOnDemand;
    if (keepPicture) {
        _frameRecording.cmds.assign(r.cmds.begin(), r.cmds.end());
        _frameRecording.quads.clear();
        if (!r.quads.empty())
            std::memcpy(_frameRecording.quads.grow(r.quads.size()), r.quads.data(),
                        r.quads.size() * sizeof(Quad));
        _frameRecording.area = r.area;
    }
    mergeDraws(r);
    bool skip = _skipUnchanged && !_invalidated && sameAsPrevious(r);
    _held = false;
    _heldTextures.clear();
    if (skip) {
        _stats.skipped = true;
    } else if (_drawOnDemand) {
        _stats.held = _held = true;
        for (const Cmd& c : r.cmds) {
            auto* t = const_cast<Texture*>(c.texture);
            if (t && (_heldTextures.empty() || _heldTextures.back().get() != t))
                _heldTextures.emplace_back(t);
        }
        // A frame that may be drawn later draws these: they decode from now on, in turn,
        // while the frames go on, rather than all when its picture is wanted.
        decodeMissing(r, false);
        skip = true;
    } else if (initGl()) {
        _invalidated = false;
        _drewFrame = true;
        execute(r, _frame.framebuffer, _frame.viewportX, _frame.viewportY, _frame.viewportWidth,
                _frame.viewportHeight, true);
        if (keepPicture) copyFrameToKept(_frameRecording);
    }
    _frameToKeep.reset();
    // Pictures decoded in the background go to GL between frames, before anything needs them.
    if (_ready) Textures::shared().uploadReady();
    _lastStats = _stats;
    _stats = {};
    // Keep this frame for the comparison with the next (or to draw it later); swapping keeps
    // both recordings' memory, so steady frames allocate nothing. Without either use, one
    // recording is enough: a frame of 50k sprites is 4 MB of quads.
    if (keepsPrevious()) {
        std::swap(_previous, r);
        _hasPrevious = true;
        _targetPassesAtPrevious = _targetPasses;
    } else if (_hasPrevious) {
        _previous = Recording();
        _hasPrevious = false;
    }
    r.reset();
    return !skip;
}

bool GlRenderer::drawHeldFrame() {
    if (!_held) return true;
    if (!initGl()) return false;
    _held = false;
    // The figures are the held frame's, now drawn.
    RenderStats inProgress = _stats;
    _stats = {};
    execute(_previous, _frame.framebuffer, _frame.viewportX, _frame.viewportY,
            _frame.viewportWidth, _frame.viewportHeight, true);
    _lastStats = _stats;
    _stats = inProgress;
    _heldTextures.clear();
    return true;
}

// -- Executing -----------------------------------------------------------------------

void GlRenderer::useProgram(int which, const Recording& r, float threshold) {
    if (which == kMask && !_programs[kMask] && (_maskFailed || !linkProgram(kMask))) {
        // Then masks keep their quads' whole rectangles (logged by the link).
        _maskFailed = true;
        which = kNormal;
    }
    if (_program != which) {
        glUseProgram(_programs[which]);
        _program = which;
        float w = r.area.width > 0 ? r.area.width : 1, h = r.area.height > 0 ? r.area.height : 1;
        glUniform4f(_projLoc[which], 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    }
    if (which == kMask) glUniform1f(_thresholdLoc, threshold);
}

void GlRenderer::setBlend(BlendMode mode) {
    if (_blend == int(mode)) return;
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        // Blending is on at the start of a pass (_blend -1) and off only after an opaque draw.
        if (_blend == int(BlendMode::Opaque)) glEnable(GL_BLEND);
        if (mode == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
        else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    _blend = int(mode);
}

void GlRenderer::applyState(const Cmd& c, const Recording& r) {
    bool thresholded = c.pass == Pass::Mask && c.threshold < 1.0f;
    useProgram(thresholded ? kMask : kNormal, r, c.threshold);
    setBlend(c.blend);
    // A fill colours nothing, so any texture does.
    if (c.pass != Pass::Fill || _boundTexture == 0) bindTextureFor(c.texture);
    int key = c.pass == Pass::Color && c.mask == 0
                  ? 0
                  : 1 + int(c.pass) + (int(c.ref) << 8) + (int(c.mask) << 16);
    if (key == _stencilKey) return;
    if (key == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        if (_stencilKey == 0) glEnable(GL_STENCIL_TEST);
        switch (c.pass) {
        case Pass::Color:
            glStencilMask(0);
            glStencilFunc(GL_EQUAL, c.ref, c.mask);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case Pass::Mask:
        case Pass::Fill:
            glStencilMask(c.mask);
            glStencilFunc(GL_ALWAYS, c.ref, c.mask);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            break;
        }
    }
    _stencilKey = key;
}

void GlRenderer::bindTextureFor(const Texture* texture) {
    unsigned name = _white;
    bool upload = false;
    if (texture) {
        auto* t = const_cast<Texture*>(texture);
        upload = !t->isUploaded();
        name = t->glName();
        if (!name) name = _transparent;
    }
    if (name != _boundTexture || upload) {
        glBindTexture(GL_TEXTURE_2D, name);
        _boundTexture = name;
    }
    if (_passTexture != 0 && name != _passTexture) ++_stats.textureSwitches;
    _passTexture = name;
}

void GlRenderer::upload(const Recording& r, uint32_t first, uint32_t n) {
    size_t bytes = size_t(n) * sizeof(Quad);
    if (bytes > _vboBytes) {
        // Room for what is drawn now, rounded up a little so a frame that grows by a quad
        // or two does not make the driver reallocate every frame; never past one draw.
        size_t quads = std::min<size_t>((size_t(n) + 255) / 256 * 256, kQuadsPerDraw);
        _vboBytes = quads * sizeof(Quad);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vboBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), r.quads.data() + first);
    _uploadedFirst = first;
    _uploadedCount = n;
}

void GlRenderer::drawRange(const Recording& r, uint32_t first, uint32_t count) {
    const uint32_t total = uint32_t(r.quads.size());
    while (count > 0) {
        uint32_t n = std::min(count, kQuadsPerDraw);
        // Frames of more quads than one draw takes go up a draw's worth at a time, starting
        // where the draw starts, so the draws are the same as with everything uploaded.
        if (first < _uploadedFirst || first + n > _uploadedFirst + _uploadedCount)
            upload(r, first, std::min(total - first, kQuadsPerDraw));
        uintptr_t offset = uintptr_t(first - _uploadedFirst) * sizeof(Quad);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offset));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(offset + 8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                              reinterpret_cast<void*>(offset + 16));
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++_stats.drawCalls;
        _stats.quads += n;
        first += n;
        count -= n;
    }
}

void GlRenderer::decodeMissing(const Recording& r, bool drawingNow) {
    size_t missing = 0;
    const Texture* last = nullptr;
    for (const Cmd& c : r.cmds)
        if (c.texture && c.texture != last && !c.texture->isUploaded()) {
            last = c.texture;
            ++missing;
        }
    last = nullptr;
    for (const Cmd& c : r.cmds)
        if (c.texture && c.texture != last && !c.texture->isUploaded()) {
            last = c.texture;
            // Drawn now, a picture alone decodes where it is, without a thread to wait for;
            // one already waiting its turn on a worker goes at once.
            if (drawingNow && missing < 2 && !c.texture->isDecoding()) continue;
            Textures::shared().decodeForFrame(const_cast<Texture*>(c.texture), drawingNow);
        }
}

const GlRenderer::Cmd* GlRenderer::opaqueUnderEverything(const Recording& r) {
    const Cmd* c = nullptr;
    for (const Cmd& cmd : r.cmds)
        if (cmd.count) {
            c = &cmd;
            break;
        }
    if (!c || c->pass != Pass::Color || c->mask != 0 || c->blend != BlendMode::Premultiplied)
        return nullptr;
    const Quad& q = r.quads.data()[c->first];
    const QuadVertex* corners[] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (const QuadVertex* v : corners) {
        // One opaque colour, and no picture: plain colour or the atlas's white spot.
        if (v->a != 255 || v->r != q.bl.r || v->g != q.bl.g || v->b != q.bl.b) return nullptr;
        if (c->texture && (!c->texture->hasWhiteTexel() || v->u != c->texture->whiteU() ||
                           v->v != c->texture->whiteV()))
            return nullptr;
    }
    // Each corner beyond its own corner of the picture: the quad covers all of it.
    const float w = r.area.width, h = r.area.height;
    bool covers = q.bl.x <= 0 && q.bl.y <= 0 && q.br.x >= w && q.br.y <= 0 && q.tl.x <= 0 &&
                  q.tl.y >= h && q.tr.x >= w && q.tr.y >= h;
    return covers ? c : nullptr;
}

void GlRenderer::execute(Recording& r, unsigned framebuffer, int vx, int vy, int vw, int vh,
                         bool clearColor) {
    // Pictures this pass draws that are not in GL yet decode side by side, on every core, not
    // one after the other as each draw gets to them.
    decodeMissing(r, true);
    if (r.usesClips && !r.target && _frame.addStencil) _frame.addStencil();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (_scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_scissor->x0, _scissor->y0, _scissor->x1 - _scissor->x0, _scissor->y1 - _scissor->y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield clearBits = 0;
    const Cmd* under = nullptr;
    if (clearColor) {
        Color4B c = r.target ? r.clear : _clearColor;
        // A full-screen background layer would cost a whole picture of blending; as the
        // clear it costs nothing (same pixels: it is opaque and under everything).
        bool whole = r.target || (vx == 0 && vy == 0 && vw == _frame.framebufferWidth &&
                                  vh == _frame.framebufferHeight);
        if (whole && (under = opaqueUnderEverything(r)) != nullptr) {
            const QuadVertex& v = r.quads.data()[under->first].bl;
            c = {v.r, v.g, v.b, 255};
        }
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        clearBits |= GL_COLOR_BUFFER_BIT;
    }
    if (r.usesClips) {
        glStencilMask(0xff);
        glClearStencil(0);
        clearBits |= GL_STENCIL_BUFFER_BIT;
    }
    if (clearBits) glClear(clearBits);
    glViewport(vx, vy, vw, vh);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0);
    glEnable(GL_BLEND);
    _blend = -1;
    _program = -1;
    _boundTexture = 0;
    _passTexture = 0;
    glActiveTexture(GL_TEXTURE0);
    if (r.quads.empty()) return;

    // One upload for the whole pass when it fits one draw (a game screen's frame always
    // does); bigger passes refill the buffer a draw at a time (drawRange).
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    upload(r, 0, std::min(uint32_t(r.quads.size()), kQuadsPerDraw));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    _stencilKey = 0;  // test off, no writes: set above
    bool colorWrites = true;
    for (const Cmd& c : r.cmds) {
        // The background quad went into the clear.
        const uint32_t skip = &c == under ? 1 : 0;
        if (c.count <= skip) continue;
        bool colors = c.pass == Pass::Color;
        if (colors != colorWrites) {
            GLboolean on = colors ? GL_TRUE : GL_FALSE;
            glColorMask(on, on, on, on);
            colorWrites = colors;
        }
        applyState(c, r);
        if (c.pass == Pass::Mask) ++_stats.clipMasks;
        drawRange(r, c.first + skip, c.count - skip);
    }
    if (!colorWrites) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace engine
