// The contact-sheet tool over a small Resources tree built by the real packer
// and baker: it draws what it can read, names what it cannot, and never
// crashes on a damaged sheet.
#include "tests/assets/PngPixels.h"
#include "tests/assets/ToolRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using asset_tests::PngPixels;
using asset_tests::ToolResult;
using asset_tests::ToolRun;
using testing_support::TempDir;

// Both label fonts are baked from this one face; "raleway" and "raleway_bold" are only the file
// names the tool looks for.
const std::string kFace = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

// Each test gets its own directory and a freshly packed tree, so one test may damage or delete
// files without another noticing.
class ContactSheet : public ::testing::Test {
  protected:
    // Resources/Scale1 holds the label fonts, Resources/Scale2 one sheet "good"
    // with a single 30 x 20 red frame.
    void SetUp() override {
        for (const char* sub : {"Resources/Scale1", "Resources/Scale2"}) {
            std::filesystem::create_directories(dir.file(sub));
        }
        // The sheet is drawn at scale 2, yet the label fonts are read from Scale1: the test that
        // deletes raleway.fnt there sees the tool stop.
        for (const char* font : {"raleway", "raleway_bold"}) {
            const ToolResult baked =
                ToolRun::run("marrowdale-bake-font",
                             {"--font", kFace, "--size", "14", "--out",
                              dir.file(std::string("Resources/Scale1/") + font + ".fnt")},
                             dir.path());
            // A fatal failure in SetUp keeps the test body from running, so a broken baker is
            // reported here and not as a contact-sheet error.
            ASSERT_EQ(baked.exitCode, 0) << baked.output;
        }
        // Only the red and alpha bytes are written below. The count in redPixels relies on green
        // and blue starting at zero.
        PngPixels red(30, 20);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                uint8_t* p = red.at(x, y);
                p[0] = 255;
                p[3] = 255;
            }
        }
        ASSERT_TRUE(red.save(dir.file("red.png")));
        const ToolResult packed = ToolRun::run(
            "marrowdale-pack-sheet",
            {"--name", "good", "--out-dir", dir.file("Resources/Scale2"), dir.file("red.png")},
            dir.path());
        ASSERT_EQ(packed.exitCode, 0) << packed.output;
    }

    ToolResult draw() {
        return ToolRun::run("marrowdale-contact-sheet",
                            {"--resources", dir.file("Resources"), "--scale", "2", "--out",
                             dir.file("contact.png")},
                            dir.path());
    }

    // Counts exact matches only, so a blended or tinted pixel is left out. Opaque red is 255, 0,
    // 0, 255, which gives 0xFF0000FF whether red is the highest or the lowest byte.
    static int redPixels(const PngPixels& img) {
        int count = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) count += img.rgba(x, y) == 0xFF0000FFu;
        }
        return count;
    }

    TempDir dir;
};

TEST_F(ContactSheet, DrawsEveryFrameOfEverySheet) {
    const ToolResult run = draw();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("1 frames"), std::string::npos) << run.output;
    PngPixels img;
    std::string error;
    ASSERT_TRUE(img.load(dir.file("contact.png"), error)) << error;
    // 600 pixels means the frame was drawn once, at its packed size, and that labels and
    // background add no pure red.
    EXPECT_EQ(redPixels(img), 30 * 20);
}

TEST_F(ContactSheet, ADamagedSheetIsNamedAndTheRestStillDrawn) {
    struct Case {
        const char* what;
        const char* file;
        const char* content;
    };
    // The rows fail at successive stages: parsing, opening the page, then checking the frame. The
    // last one names the existing good.png, so a missing page cannot be why it is skipped.
    const Case cases[] = {
        {"a plist that is not XML", "broken.plist", "<plist><dict"},
        {"a plist whose page is missing", "nopage.plist",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
         "<key>textureFileName</key><string>nopage.png</string></dict></dict></plist>"},
        {"a frame outside its page", "outside.plist",
         "<plist><dict><key>frames</key><dict><key>x.png</key><dict><key>frame</key>"
         "<string>{{0,0},{9999,9999}}</string></dict></dict><key>metadata</key><dict>"
         "<key>textureFileName</key><string>good.png</string></dict></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file(std::string("Resources/Scale2/") + c.file);
        ASSERT_TRUE(testing_support::writeFile(path, c.content));
        const ToolResult run = draw();
        EXPECT_FALSE(run.crashed);
        // A damaged sheet is a note in the output and not a failure of the run.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("contact-sheet: skipped: ")), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
        PngPixels img;
        std::string error;
        ASSERT_TRUE(img.load(dir.file("contact.png"), error)) << error;
        EXPECT_EQ(redPixels(img), 30 * 20);
        // Taken away again so that the next row meets only its own damage.
        std::filesystem::remove(path);
    }
}

TEST_F(ContactSheet, MissingLabelFontsFailWithAMessage) {
    std::filesystem::remove(dir.file("Resources/Scale1/raleway.fnt"));
    const ToolResult run = draw();
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("contact-sheet:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("raleway.fnt"), std::string::npos) << run.output;
    // The tool must give up before it creates the output, so no blank or unlabelled sheet is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("contact.png")));
}

}  // namespace

namespace {

// A PNG's width and height from its header (the pages are too big to decode for a test).
bool pngSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    // Eight signature bytes, then the first chunk's length and type, four bytes each, put the
    // width at byte 16 and the height at byte 20.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    // PNG numbers are big-endian: 00 00 40 00 is 16384. Each byte is widened to uint32_t first,
    // because shifting a promoted int by 24 could reach the sign bit.
    auto be = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    width = be(16);
    height = be(20);
    return true;
}

// The game's own 4x art is far taller than one PNG may be: it goes on numbered pages, each
// within the limit, instead of being refused.
TEST(ContactSheetPages, TheRealFourTimesArtGoesOnPagesWithinThePngLimit) {
    testing_support::TempDir dir;
    const ToolResult run = ToolRun::run(
        "marrowdale-contact-sheet",
        {"--resources", MARROWDALE_RESOURCES_DIR, "--scale", "4", "--out", dir.file("four.png")},
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("four.png"))) << "pages get numbers";
    int pages = 0;
    // Stops at the first number without a file. A gap in the numbering would leave the count short
    // of the one the tool prints, which the last check compares.
    for (int p = 1; std::filesystem::exists(dir.file("four-" + std::to_string(p) + ".png")); ++p) {
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(pngSize(dir.file("four-" + std::to_string(p) + ".png"), w, h));
        EXPECT_LE(h, 16384u) << p;
        EXPECT_GT(h, 0u) << p;
        ++pages;
    }
    // One page would mean that the art no longer reaches the case this test is for.
    EXPECT_GE(pages, 2);
    EXPECT_NE(run.output.find("on " + std::to_string(pages) + " page(s)"), std::string::npos)
        << run.output;
}

}  // namespace
