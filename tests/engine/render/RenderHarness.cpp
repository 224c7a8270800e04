/*
 * Keeps one offscreen surface and renderer for the whole run and lends them to each test, while
 * the stage, sheets, textures and fonts are emptied around it. A test calls newScene, adds nodes
 * to the scene it gets, then calls renderFrame and hands the picture to matchesGolden. RenderTest
 * fetches the harness in SetUp and calls finish in TearDown, so nothing a test loaded reaches the
 * next one.
 */
#include "support/GlRequirement.h"
#include "RenderHarness.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Fonts.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/InstallRenderer.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace engine;

namespace render_testing {

// The static is set once, on the first call. A failure is remembered as null and not tried again;
// a working harness is never deleted, so no GL object is destroyed during program exit.
RenderHarness* RenderHarness::shared() {
    static RenderHarness* harness = [] {
        auto* h = new RenderHarness;
        // The surface comes first because initGl needs a GL context to work with; without a
        // surface it is not called.
        h->_surface = OffscreenSurface::create({64, 64});
        if (!h->_surface || !h->_renderer.initGl()) {
            delete h;
            // The cast gives both returns the same type, which a lambda without a stated return
            // type requires.
            return static_cast<RenderHarness*>(nullptr);
        }
        return h;
    }();
    return harness;
}

Scene* RenderHarness::newScene(Size pixels, float designWidth, float contentScale) {
    Stage& stage = Stage::shared();
    // The old scene is dropped before the caches its nodes drew from are emptied.
    stage.reset();
    Sheets::shared().clear();
    Textures::shared().clear();
    Fonts::shared().clear();
    _surface->resize(pixels);
    stage.setView(_surface.get());
    // The design height follows the frame's shape, so points stay square: 128x96 pixels at a width
    // of 64 gives 96 x 64 / 128 = 48.
    stage.setDesignSize(designWidth, pixels.height * designWidth / pixels.width);
    stage.setArtScale(contentScale);
    _renderer.setClearColor({0, 0, 0, 255});
    // Needed for every scene, since finish() uninstalls the renderer.
    installRenderer(_renderer, *_surface);
    Scene* scene = Scene::create();
    stage.show(scene);
    return scene;
}

Image RenderHarness::renderFrame() {
    // A fixed step instead of real time, so actions advance equally on each machine.
    Stage::shared().runFrame(1.0 / 60);
    return _surface->readPixels();
}

void RenderHarness::finish() {
    uninstallRenderer();
    Stage::shared().reset();
    Sheets::shared().clear();
    Textures::shared().clear();
    Fonts::shared().clear();
}

std::string RenderHarness::goldenPath(const std::string& name) {
    return std::string(MARROWDALE_SOURCE_DIR) + "/tests/golden/render/" + name + ".png";
}

::testing::AssertionResult RenderHarness::matchesGolden(const Image& actual,
                                                        const std::string& name,
                                                        Tolerance tol) {
    std::string path = goldenPath(name);
    const char* update = std::getenv("MARROWDALE_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites goldens. That path reports success without comparing
    // anything.
    if (update && std::string(update) == "1") {
        std::string error;
        if (!actual.writePngFile(path, &error))
            return ::testing::AssertionFailure() << "cannot write golden " << path << ": " << error;
        std::printf("golden rewritten: %s\n", path.c_str());
        return ::testing::AssertionSuccess();
    }
    std::string bytes = testing_support::readFile(path);
    Image golden;
    std::string error;
    if (!golden.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        return ::testing::AssertionFailure()
               << "no usable golden " << path << " (" << error
               << "); run with MARROWDALE_UPDATE_GOLDEN=1 to make it";
    // Checked before the loop, which reads the golden at the actual frame's coordinates.
    if (golden.width() != actual.width() || golden.height() != actual.height())
        return ::testing::AssertionFailure() << name << ": frame is " << actual.width() << "x"
                                             << actual.height() << ", golden " << golden.width()
                                             << "x" << golden.height();
    Image diff{actual.width(), actual.height()};
    size_t differing = 0;
    int worst = 0;
    for (uint32_t y = 0; y < actual.height(); ++y)
        for (uint32_t x = 0; x < actual.width(); ++x) {
            const uint8_t* a = actual.pixel(x, y);
            const uint8_t* g = golden.pixel(x, y);
            int d = 0;
            // The worst of the four channels decides, so a pixel counts once: channels off by 2,
            // 0, 6 and 0 give 6, which is over the default limit of 3.
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[c]) - int(g[c])));
            worst = std::max(worst, d);
            bool off = d > tol.maxChannelDiff;
            if (off) ++differing;
            // A quarter of the average brightness (white becomes 63), a dim backdrop on which the
            // red to yellow mismatches stand out.
            uint8_t grey = uint8_t((g[0] + g[1] + g[2]) / 12);
            if (off) diff.setPixel(x, y, 255, uint8_t(std::min(255, d)), 0, 255);
            else diff.setPixel(x, y, grey, grey, grey, 255);
        }
    double fraction = double(differing) / double(actual.width() * actual.height());
    // In a 48x48 frame the default fraction of 0.002 lets 4 of 2304 pixels differ; the fifth
    // fails.
    if (fraction <= tol.maxDifferingFraction) return ::testing::AssertionSuccess();
    fs::path dir = fs::current_path() / "render-failures";
    std::error_code ec;
    // Errors here and in the two writes are not checked: the mismatch is reported either way.
    fs::create_directories(dir, ec);
    std::string actualPath = (dir / (name + ".actual.png")).string();
    std::string diffPath = (dir / (name + ".diff.png")).string();
    actual.writePngFile(actualPath, nullptr);
    diff.writePngFile(diffPath, nullptr);
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels (" << fraction * 100 << "%) differ by more than "
           << tol.maxChannelDiff << " (worst " << worst << ")\n  actual: " << actualPath
           << "\n  diff:   " << diffPath << "\n  golden: " << path;
}

void RenderTest::SetUp() {
    gl = RenderHarness::shared();
    // gl is assigned before this check, so a derived SetUp can test it for null after the base
    // returns.
    MARROWDALE_NEED_GL(gl);
    Log::setStderrEnabled(false);
}

void RenderTest::TearDown() {
    // TearDown also runs after a skip, when there is no harness to finish. Logging to stderr is
    // switched back on in either case.
    if (gl) gl->finish();
    Log::setStderrEnabled(true);
}

}  // namespace render_testing
