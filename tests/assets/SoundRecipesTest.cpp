// The sound recipes run the way the build runs them: each one makes its mp3,
// makes the same bytes every time (so rebuilds and fresh clones agree), and
// refuses to run without an output path.
#include "tests/assets/GameAssetNames.h"
#include "tests/assets/ToolRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using asset_tests::ToolResult;
using asset_tests::ToolRun;
using testing_support::TempDir;

std::string recipeFor(std::string_view sound) {
    const std::string name(sound.substr(0, sound.size() - 4));  // without ".mp3"
    return std::string(MARROWDALE_SOURCE_DIR) + "/assets/sounds/" + name + ".sh";
}

TEST(SoundRecipes, EachRecipeMakesTheSameBytesEveryTime_slow) {
    for (std::string_view sound : game_assets::kSounds) {
        SCOPED_TRACE(std::string(sound));
        TempDir dir;
        const std::string recipe = recipeFor(sound);
        ASSERT_TRUE(std::filesystem::exists(recipe)) << recipe;
        const ToolResult first =
            ToolRun::runProgram("/bin/sh", {recipe, dir.file("1.mp3")}, dir.path());
        const ToolResult second =
            ToolRun::runProgram("/bin/sh", {recipe, dir.file("2.mp3")}, dir.path());
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_EQ(second.exitCode, 0) << second.output;
        // sox says "clipped" when a step overflows: the recipe needs more headroom.
        EXPECT_EQ(first.output.find("clipped"), std::string::npos) << first.output;
        const std::string a = testing_support::readFile(dir.file("1.mp3"));
        EXPECT_GT(a.size(), 500u);
        EXPECT_TRUE(a == testing_support::readFile(dir.file("2.mp3")));
        // Only the mp3 is left behind: no temporary encoder output.
        EXPECT_FALSE(std::filesystem::exists(dir.file("1.mp3.tmp")));
    }
}

TEST(SoundRecipes, ARecipeWithoutAnOutputPathStopsWithUsage) {
    TempDir dir;
    const ToolResult run = ToolRun::runProgram("/bin/sh", {recipeFor("kick.mp3")}, dir.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("sound: usage"), std::string::npos) << run.output;
}

}  // namespace
