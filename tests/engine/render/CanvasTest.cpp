// Drawing into an offscreen canvas and saving it: the PNG holds what was drawn (transparency
// included), the save calls back on the main thread in a later frame, drawing offscreen leaves
// the screen's frames as they were, and impossible sizes and unwritable paths are refused with a
// line saying why.
#include "engine/render/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FixtureArt.h"
#include "RenderHarness.h"
#include "engine/assets/Files.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/ClipNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace render_testing;

namespace {

Sprite* picture(Image image) {
    return Sprite::fromTexture(Texture::fromImage(std::move(image), "test"));
}

// A 16x16 canvas's content: opaque red in the bottom-left quarter, half-transparent green in
// the top-right one, nothing elsewhere.
Node* canvasContent() {
    Node* root = Node::create();
    Sprite* red = picture(solid(8, 8, 255, 0, 0, 255));
    red->setPosition(4, 4);
    root->addChild(red);
    Sprite* green = picture(solid(8, 8, 0, 255, 0, 255));
    green->setOpacity(128);
    green->setPosition(12, 12);
    root->addChild(green);
    return root;
}

Image decodeFile(const std::string& path) {
    std::string bytes = testing_support::readFile(path);
    Image img;
    std::string error;
    EXPECT_TRUE(img.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        << path << ": " << error;
    return img;
}

// Every pixel of the w x h block at (x0, y0), rows top first, within `tolerance` of rgba.
::testing::AssertionResult blockIs(const Image& img, uint32_t x0, uint32_t y0, uint32_t w,
                                   uint32_t h, const uint8_t (&rgba)[4], int tolerance = 3) {
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint8_t* p = img.pixel(x, y);
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(p[c]) - int(rgba[c])) > tolerance)
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1])
                           << "," << int(p[2]) << "," << int(p[3]) << "; wanted " << int(rgba[0])
                           << "," << int(rgba[1]) << "," << int(rgba[2]) << "," << int(rgba[3]);
        }
    return ::testing::AssertionSuccess();
}

class CanvasTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!gl) return;
        scene = gl->newScene({48, 48}, 48);
    }
    void TearDown() override {
        // No save may outlive the test and call back into the next one.
        Canvas::waitForSaves();
        if (gl) gl->renderFrame();
        Files::resetShared();
        RenderTest::TearDown();
    }
    Scene* scene = nullptr;
    testing_support::TempDir dir;
    LogCapture logs;
};

struct SaveCase {
    const char* label;
    bool withAlpha;
    uint8_t red[4], green[4], empty[4];
};

TEST_F(CanvasTest, SavedPictureHoldsWhatWasDrawn) {
    const SaveCase cases[] = {
        // Straight alpha in the file: half-covered green is full green at half alpha.
        {"with alpha", true, {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}},
        // Opaque: what the canvas shows laid over black, half-covered green at half strength.
        {"opaque", false, {255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 0, 255}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<Canvas> canvas = Canvas::create(16, 16);
        ASSERT_NE(canvas.get(), nullptr);
        canvas->begin();
        canvas->drawNode(canvasContent());
        canvas->end();
        std::string path = dir.file(std::string(c.withAlpha ? "alpha" : "opaque") + ".png");
        ASSERT_TRUE(canvas->save(path, c.withAlpha));
        Canvas::waitForSaves();
        Image img = decodeFile(path);
        ASSERT_EQ(img.width(), 16u);
        ASSERT_EQ(img.height(), 16u);
        EXPECT_TRUE(blockIs(img, 0, 8, 8, 8, c.red)) << "bottom left";
        EXPECT_TRUE(blockIs(img, 8, 0, 8, 8, c.green)) << "top right";
        EXPECT_TRUE(blockIs(img, 0, 0, 8, 8, c.empty)) << "top left";
        EXPECT_TRUE(blockIs(img, 8, 8, 8, 8, c.empty)) << "bottom right";
    }
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(CanvasTest, ClearColourFillsTheCanvasAndSizeFollowsTheContentScale) {
    gl->newScene({96, 96}, 48, 2);
    Ref<Canvas> canvas = Canvas::create(8, 4);
    ASSERT_NE(canvas.get(), nullptr);
    EXPECT_EQ(canvas->getTexture()->getPixelWidth(), 16u);
    EXPECT_EQ(canvas->getTexture()->getPixelHeight(), 8u);
    canvas->beginCleared(0, 0, 1, 0.5f);
    canvas->end();
    std::string path = dir.file("clear.png");
    ASSERT_TRUE(canvas->save(path));
    Canvas::waitForSaves();
    Image img = decodeFile(path);
    ASSERT_EQ(img.width(), 16u);
    EXPECT_TRUE(blockIs(img, 0, 0, 16, 8, {0, 0, 255, 128}));
}

// A canvas's stencil comes with the first clip drawn into it: a clip clips whether the canvas
// was drawn before without one or clips from its first drawing, and again after that.
TEST_F(CanvasTest, ClipsDrawnIntoACanvasClipThere) {
    struct Case {
        const char* label;
        bool drawnUnclippedFirst;
    };
    for (const Case& c : {Case{"clipping from the first drawing", false},
                          Case{"drawn without a clip before", true}}) {
        SCOPED_TRACE(c.label);
        Ref<Canvas> canvas = Canvas::create(16, 16);
        ASSERT_NE(canvas.get(), nullptr);
        if (c.drawnUnclippedFirst) {
            canvas->begin();
            canvas->drawNode(canvasContent());
            canvas->end();
        }
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // Blue over the whole canvas, seen only through an 8x8 window in its middle.
            ClipNode* clip = ClipNode::create(picture(solid(8, 8, 255, 255, 255, 255)));
            clip->setPosition(8, 8);
            Sprite* blue = picture(solid(16, 16, 0, 0, 255, 255));
            blue->setPosition(0, 0);
            clip->addChild(blue);
            Ref<Node> keep(clip);
            canvas->begin();
            canvas->drawNode(clip);
            canvas->end();
            Image img{16, 16};
            ASSERT_TRUE(gl->renderer().readRenderTarget(canvas->getTexture(), img.data(),
                                                        img.byteSize()));
            EXPECT_TRUE(blockIs(img, 4, 4, 8, 8, {0, 0, 255, 255}));
            for (uint32_t edge : {0u, 12u}) {
                EXPECT_TRUE(blockIs(img, edge, 0, 4, 16, {0, 0, 0, 0}));
                EXPECT_TRUE(blockIs(img, 0, edge, 16, 4, {0, 0, 0, 0}));
            }
        }
    }
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(CanvasTest, SaveCallsBackOnTheMainThreadInALaterFrame) {
    Ref<Canvas> canvas = Canvas::create(16, 16);
    ASSERT_NE(canvas.get(), nullptr);
    canvas->begin();
    canvas->drawNode(canvasContent());
    canvas->end();
    std::string path = dir.file("later.png");
    int calls = 0;
    std::thread::id thread;
    Canvas* calledWith = nullptr;
    std::string calledPath;
    ASSERT_TRUE(canvas->save(path, true, [&](Canvas* rt, const std::string& full) {
        ++calls;
        thread = std::this_thread::get_id();
        calledWith = rt;
        calledPath = full;
        EXPECT_EQ(rt->getTexture()->getPixelWidth(), 16u);  // still alive
        // The file is complete by the time anyone is told about it.
        EXPECT_EQ(decodeFile(full).width(), 16u);
    }));
    EXPECT_EQ(calls, 0);  // never inside save
    Canvas::waitForSaves();
    EXPECT_EQ(calls, 0);  // nor on the worker, once the file is written
    // The caller may drop the canvas; the save keeps it alive for the callback.
    Canvas* raw = canvas.get();
    canvas.reset();
    gl->renderFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(calledWith, raw);
    EXPECT_EQ(calledPath, path);
    gl->renderFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasTest, SavesInARowEachWriteTheirOwnPictureAndCallBackInOrder) {
    // The writer keeps its buffers between saves: a second picture of the same size must not
    // carry the first one's pixels, and one of another size must get its own room.
    Ref<Canvas> drawn = Canvas::create(16, 16);
    Ref<Canvas> blank = Canvas::create(16, 16);
    Ref<Canvas> wide = Canvas::create(24, 8);
    ASSERT_TRUE(drawn && blank && wide);
    drawn->begin();
    drawn->drawNode(canvasContent());
    drawn->end();
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        return [&order, what](Canvas*, const std::string&) { order.push_back(what); };
    };
    ASSERT_TRUE(drawn->save(dir.file("drawn.png"), true, note("drawn")));
    ASSERT_TRUE(blank->save(dir.file("blank.png"), true, note("blank")));
    ASSERT_TRUE(wide->save(dir.file("wide.png"), true, note("wide")));
    Canvas::waitForSaves();
    gl->renderFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"drawn", "blank", "wide"}));
    const uint8_t red[4] = {255, 0, 0, 255}, clear[4] = {0, 0, 0, 0};
    EXPECT_TRUE(blockIs(decodeFile(dir.file("drawn.png")), 0, 8, 8, 8, red));
    EXPECT_TRUE(blockIs(decodeFile(dir.file("blank.png")), 0, 0, 16, 16, clear));
    Image wideImage = decodeFile(dir.file("wide.png"));
    EXPECT_EQ(wideImage.width(), 24u * uint32_t(Stage::shared().getArtScale()));
}

TEST_F(CanvasTest, ASaveWhoseHandBackIsDroppedStillLetsGoOfItsCanvas) {
    Ref<Canvas> canvas = Canvas::create(16, 16);
    ASSERT_NE(canvas.get(), nullptr);
    Weak<Canvas> watch(canvas.get());
    int calls = 0;
    ASSERT_TRUE(canvas->save(dir.file("dropped.png"), true,
                             [&](Canvas*, const std::string&) { ++calls; }));
    canvas.reset();
    Canvas::waitForSaves();
    Stage::shared().tasks().clear();  // as a stage reset does
    gl->renderFrame();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(watch);
}

TEST_F(CanvasTest, ARelativeNameIsSavedInTheWritableFolder) {
    Files::shared().setDataDir(dir.path());
    Ref<Canvas> canvas = Canvas::create(4, 4);
    ASSERT_NE(canvas.get(), nullptr);
    std::string calledPath;
    ASSERT_TRUE(canvas->save(
        "share.png", true, [&](Canvas*, const std::string& full) { calledPath = full; }));
    Canvas::waitForSaves();
    gl->renderFrame();
    EXPECT_EQ(calledPath, dir.file("share.png"));
    EXPECT_EQ(decodeFile(dir.file("share.png")).width(), 4u);
}

// A node that draws into a canvas while the screen frame is being recorded, as a scene that
// makes its share picture mid-frame would.
class CanvasPainter : public Node {
  public:
    static CanvasPainter* create(Canvas* canvas) {
        return makeFloating(new CanvasPainter, [&](CanvasPainter* p) {
            p->_canvas = canvas;
            return p->init();
        });
    }
    void draw(Renderer&, const AffineTransform&) override {
        _canvas->beginCleared(1, 1, 0, 1);
        Node* content = canvasContent();
        content->setRotation(20);
        _canvas->drawNode(content);
        _canvas->end();
    }

  private:
    Ref<Canvas> _canvas;
};

// The screen's scene: quarters, a soft disc blended over them, and a clipped picture, so
// viewport, blending and stencil state all show in the frame.
void buildScreen(Scene* scene) {
    Sprite* back = picture(quarters(40, 40));
    back->setPosition(24, 24);
    scene->addChild(back);
    Sprite* disc = picture(softDisc(20));
    disc->setPosition(30, 18);
    scene->addChild(disc);
    ClipNode* clip = ClipNode::create(picture(softDisc(16)));
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(14, 34);
    clip->addChild(picture(quarters(16, 16)));
    scene->addChild(clip);
}

TEST_F(CanvasTest, DrawingOffscreenLeavesTheScreenFrameUnchanged) {
    buildScreen(scene);
    const Image before = gl->renderFrame();
    // The canvas is a different size from the screen and clears to its own colour.
    Ref<Canvas> canvas = Canvas::create(20, 12);
    ASSERT_NE(canvas.get(), nullptr);

    // Between frames, as a button handler would draw its picture.
    canvas->beginCleared(1, 0, 1, 1);
    canvas->drawNode(canvasContent());
    canvas->end();
    const Image between = gl->renderFrame();

    // In the middle of the screen's own frame, from a node drawn under the scene's others.
    scene->addChild(CanvasPainter::create(canvas.get()), -1);
    const Image during = gl->renderFrame();
    EXPECT_GE(gl->stats().renderTargets, 1u);
    const Image after = gl->renderFrame();

    const std::pair<const char*, const Image*> frames[] = {
        {"after drawing between frames", &between},
        {"with drawing inside the frame", &during},
        {"in the frame after that", &after}};
    for (const auto& [label, frame] : frames) {
        SCOPED_TRACE(label);
        ASSERT_EQ(frame->width(), before.width());
        ASSERT_EQ(frame->height(), before.height());
        for (uint32_t y = 0; y < before.height(); ++y)
            for (uint32_t x = 0; x < before.width(); ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(frame->pixel(x, y)[c], before.pixel(x, y)[c])
                        << "pixel " << x << "," << y << " channel " << c;
    }
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(CanvasTest, ImpossibleSizesAreRefusedWithAGlLine) {
    struct Size2 {
        int w, h;
    };
    for (Size2 s : {Size2{0, 16}, Size2{16, -1}, Size2{5000, 16}, Size2{16, 2147483647}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        logs.clear();
        EXPECT_EQ(Canvas::create(s.w, s.h), nullptr);
        auto lines = logs.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("gl: ", 0), 0u) << lines[0];
    }
    // At four times the pixels a size that is fine in points can still be too big, and a huge
    // one must not wrap around into a small one.
    gl->newScene({48, 48}, 48, 4);
    // 2^30 + 256 points make 2^32 + 1024 pixels, which wrapped would be 1024.
    for (int w : {1025, 1073742080}) {
        SCOPED_TRACE(w);
        logs.clear();
        EXPECT_EQ(Canvas::create(w, 16), nullptr);
        EXPECT_TRUE(logs.contains("gl: render target 'render texture' of "))
            << logs.lines().front();
    }
    EXPECT_NE(Canvas::create(1024, 16), nullptr);
}

TEST_F(CanvasTest, SaveToAnUnwritablePathCallsBackWithNoFile) {
    Ref<Canvas> canvas = Canvas::create(8, 8);
    ASSERT_NE(canvas.get(), nullptr);
    canvas->begin();
    canvas->drawNode(canvasContent());
    canvas->end();
    // A folder that is a plain file: refused whoever runs the test.
    ASSERT_TRUE(testing_support::writeFile(dir.file("notafolder"), "x"));
    std::string path = dir.file("notafolder/shot.png");
    int calls = 0;
    std::string calledPath;
    ASSERT_TRUE(canvas->save(path, true, [&](Canvas*, const std::string& full) {
        ++calls;
        calledPath = full;
    }));
    Canvas::waitForSaves();
    gl->renderFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledPath, path);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_EQ(logs.count("png: cannot create '" + path + ".part': Not a directory"), 1)
        << (logs.lines().empty() ? "(no log)" : logs.lines().front());
}

TEST_F(CanvasTest, SaveWithoutANameDoesNotStart) {
    Ref<Canvas> canvas = Canvas::create(8, 8);
    ASSERT_NE(canvas.get(), nullptr);
    bool called = false;
    EXPECT_FALSE(
        canvas->save("", true, [&](Canvas*, const std::string&) { called = true; }));
    gl->renderFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(logs.count("png: render texture save needs a file name"), 1);
}

}  // namespace

namespace {
// Draws `content` into a kept screen-sized canvas and shows the canvas, opaque, in its place.
class KeptPainter : public Node {
public:
    static KeptPainter* create(Canvas* canvas, Node* content) {
        auto* p = makeFloating(new KeptPainter, [](KeptPainter* k) { return k->init(); });
        p->_canvas = canvas;
        p->_content = content;
        return p;
    }
    void visit(Renderer& renderer, const AffineTransform& parent) override {
        if (!_canvas->beginKept({0, 0, 255})) return;
        _content->visit(renderer, AffineTransform::identity());
        _canvas->end();
        _canvas->visit(renderer, parent);
    }

private:
    Ref<Canvas> _canvas;
    Ref<Node> _content;
};
}  // namespace

// The kept picture is what drawing its content straight to the screen gives, pixel for pixel,
// after each change (a square moved: only that part is drawn again; one taken away: the draws
// differ), and a frame in which it stands still draws nothing into it and, in a window, is
// not drawn at all.
TEST_F(CanvasTest, AKeptPictureShowsItsContentAndIsDrawnOnlyWhenItChanges) {
    Ref<Node> content = canvasContent();
    Sprite* red = static_cast<Sprite*>(content->getChildren()[0]);
    Sprite* green = static_cast<Sprite*>(content->getChildren()[1]);
    content->addChild(ColorLayer::create({0, 0, 255, 255}, 48, 48), -1);
    auto direct = [&] {
        scene->removeAllChildren();
        scene->addChild(content.get());
        Image img = gl->renderFrame();
        scene->removeAllChildren();
        return img;
    };
    Ref<Canvas> canvas = Canvas::createForScreen();
    ASSERT_NE(canvas.get(), nullptr);
    EXPECT_TRUE(canvas->fitsScreen());
    canvas->setPosition(24, 24);
    canvas->getSprite()->setBlendMode(BlendMode::Opaque);
    auto kept = [&] {
        scene->removeAllChildren();
        scene->addChild(KeptPainter::create(canvas.get(), content.get()));
        return gl->renderFrame();
    };
    auto same = [](const Image& a, const Image& b) -> ::testing::AssertionResult {
        if (a.width() != b.width() || a.height() != b.height())
            return ::testing::AssertionFailure() << "sizes differ";
        for (uint32_t y = 0; y < a.height(); ++y)
            for (uint32_t x = 0; x < a.width(); ++x)
                for (int c = 0; c < 4; ++c)
                    if (a.pixel(x, y)[c] != b.pixel(x, y)[c])
                        return ::testing::AssertionFailure()
                               << "pixel " << x << "," << y << " channel " << c << ": "
                               << int(a.pixel(x, y)[c]) << " against " << int(b.pixel(x, y)[c]);
        return ::testing::AssertionSuccess();
    };

    Image shown = kept();
    EXPECT_EQ(gl->stats().renderTargets, 1u);
    EXPECT_TRUE(same(shown, direct()));
    // Standing still: the picture is not drawn again, and still shows the content.
    shown = kept();
    EXPECT_EQ(gl->stats().renderTargets, 0u);
    EXPECT_TRUE(same(shown, direct()));

    green->setPosition(30, 20);  // moved: where it was and where it is
    shown = kept();
    EXPECT_EQ(gl->stats().renderTargets, 1u);
    EXPECT_TRUE(same(shown, direct()));
    red->setVisible(false);  // one quad fewer
    shown = kept();
    EXPECT_EQ(gl->stats().renderTargets, 1u);
    EXPECT_TRUE(same(shown, direct()));
    // Two changes that overlap only at a corner are drawn again as two parts, the corner in
    // both: the translucent square over the red one there comes out as drawn once.
    red->setVisible(true);
    green->setPosition(10, 10);
    kept();
    red->setOpacity(200);
    green->setOpacity(100);
    shown = kept();
    EXPECT_EQ(gl->stats().renderTargets, 1u);
    EXPECT_TRUE(same(shown, direct()));

    // A window skips the frame that shows the standing picture, not the one after a change.
    scene->removeAllChildren();
    scene->addChild(KeptPainter::create(canvas.get(), content.get()));
    gl->renderer().setSkipUnchangedFrames(true);
    gl->renderFrame();
    gl->renderFrame();
    EXPECT_TRUE(gl->stats().skipped);
    green->setOpacity(255);
    gl->renderFrame();
    EXPECT_FALSE(gl->stats().skipped);
    gl->renderer().setSkipUnchangedFrames(false);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}
