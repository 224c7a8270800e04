// The texture cache's decoding ahead of need, on the real GL context: pictures decode one at a
// time, the largest first, and the next only once the one before is in GL, so at most one
// decoded picture waits beside what GL holds; a picture a scene must have goes to GL at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/Textures.h"
#include "RenderHarness.h"

namespace {

using engine::Ref;
using engine::Texture;
using engine::Textures;

std::vector<uint8_t> pngOf(uint32_t w, uint32_t h) {
    engine::Image image(w, h);
    image.fill(200, 40, 90, 255);
    std::vector<uint8_t> png;
    EXPECT_TRUE(image.encodePng(png, nullptr));
    return png;
}

// A header that reads (so the size is known) over pixel data that does not.
std::vector<uint8_t> brokenPngOf(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = pngOf(w, h);
    for (size_t i = 60; i + 16 < png.size(); ++i) png[i] = uint8_t(i * 7);
    return png;
}


class TexturesTest : public render_testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (gl) gl->newScene({64, 64}, 64);
    }
};

TEST_F(TexturesTest, DecodesAheadOneAtATimeLargestFirstPastABrokenPicture) {
    Ref<Texture> small = Texture::fromPng(pngOf(40, 40), "small");
    Ref<Texture> big = Texture::fromPng(pngOf(120, 120), "big");
    Ref<Texture> broken = Texture::fromPng(brokenPngOf(100, 100), "broken");
    Ref<Texture> mid = Texture::fromPng(pngOf(80, 80), "mid");
    ASSERT_TRUE(small && big && broken && mid);
    Textures& textures = Textures::shared();
    textures.decodeInBackground({small.get(), big.get(), broken.get(), mid.get()});
    EXPECT_TRUE(big->isDecoding());
    for (Texture* t : {small.get(), broken.get(), mid.get()}) EXPECT_FALSE(t->isDecoding());

    // Between frames: each start is recorded, and never are two in memory at once.
    std::vector<std::string> started{"big"};
    for (int i = 0; i < 20000 && !small->isUploaded(); ++i) {
        textures.uploadReady();
        int decoding = 0;
        for (Texture* t : {small.get(), big.get(), broken.get(), mid.get()})
            if (t->isDecoding()) {
                ++decoding;
                if (started.back() != t->getName()) started.push_back(t->getName());
            }
        ASSERT_LE(decoding, 1) << "after " << started.back();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(started, (std::vector<std::string>{"big", "broken", "mid", "small"}));
    for (Texture* t : {small.get(), big.get(), mid.get()}) EXPECT_TRUE(t->isUploaded());
    EXPECT_EQ(broken->glName(), 0u);
}

TEST_F(TexturesTest, APictureAFrameDrawsNowWaitsForTheOneAheadToBeInGlFirst) {
    Ref<Texture> ahead = Texture::fromPng(pngOf(120, 120), "ahead");
    Ref<Texture> drawn = Texture::fromPng(pngOf(40, 40), "drawn");
    Textures& textures = Textures::shared();
    textures.decodeInBackground(ahead.get());
    ASSERT_TRUE(ahead->isDecoding());
    textures.decodeForFrame(drawn.get(), true);
    EXPECT_TRUE(ahead->isUploaded());
    EXPECT_TRUE(drawn->isDecoding() || drawn->isUploaded());
    EXPECT_NE(drawn->glName(), 0u);
}

TEST_F(TexturesTest, APictureWantedNowIsInGlByTheEndOfTheFirstFrameOrAtOnce) {
    Textures& textures = Textures::shared();
    Ref<Texture> early = Texture::fromPng(pngOf(60, 60), "early");
    // Before any frame has handed pictures to GL (a scene built before its first frame).
    textures.uploadNow(early.get());
    EXPECT_FALSE(early->isUploaded());
    textures.uploadReady();  // the first frame's end
    EXPECT_TRUE(early->isUploaded());

    Ref<Texture> later = Texture::fromPng(pngOf(60, 60), "later");
    textures.uploadNow(later.get());
    EXPECT_TRUE(later->isUploaded());

    // Runs that decode only what a drawn frame shows leave it to that frame.
    textures.setDecodeAhead(false);
    Ref<Texture> onDemand = Texture::fromPng(pngOf(60, 60), "on demand");
    textures.uploadNow(onDemand.get());
    textures.uploadReady();
    EXPECT_FALSE(onDemand->isUploaded());
    EXPECT_FALSE(onDemand->isDecoding());
    textures.setDecodeAhead(true);
}

}  // namespace
