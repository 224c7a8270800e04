// An asset that is found but cannot be read logs why, once, and nothing
// else: the picture, atlas and font loaders honour the failed read instead
// of going on to parse nothing and blame an "empty" file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Files.h"
#include "engine/assets/Fonts.h"
#include "engine/core/Log.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"
#include "support/TempDir.h"

namespace {

TEST(UnreadableAsset, LogsTheReadsReasonAndNoSecondOne) {
    testing_support::TempDir dir;
    engine::Files::resetShared();
    engine::Files& files = engine::Files::shared();
    files.setBaseDir(dir.path());
    files.setSearchPaths({"Resources"});
    // Found by name as a regular file, but every read fails (EIO): a link to
    // this process's own memory file, which even root cannot read this way.
    struct Case {
        const char* name;
        std::function<bool()> load;
    } cases[] = {
        {"pic.png", [] { return engine::Textures::shared().load("pic.png") != nullptr; }},
        {"sheet.plist", [] { return engine::Sheets::shared().load("sheet.plist"); }},
        {"text.fnt", [] { return engine::Fonts::shared().getFont("text.fnt") != nullptr; }},
    };
    engine::Log::setStderrEnabled(false);
    for (const Case& c : cases) {
        std::filesystem::create_directories(dir.file("Resources"));
        std::filesystem::create_symlink("/proc/self/mem", dir.file(std::string("Resources/") + c.name));
        engine::LogCapture logs;
        EXPECT_FALSE(c.load()) << c.name;
        std::vector<std::string> lines = logs.lines();
        ASSERT_EQ(lines.size(), 1u) << c.name << ": " << (lines.empty() ? "" : lines.back());
        EXPECT_EQ(lines[0], "file: reading " + dir.path() + "Resources/" + c.name +
                                " failed: Input/output error")
            << c.name;
    }
    engine::Log::setStderrEnabled(true);
    engine::Textures::shared().clear();
    engine::Sheets::shared().clear();
    engine::Fonts::shared().clear();
    engine::Files::resetShared();
}

}  // namespace
