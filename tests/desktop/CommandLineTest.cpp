// The program's command line: options, defaults and refusals.
#include <gtest/gtest.h>

#include "desktop/CommandLine.h"

using namespace desktop;

// The defaults are checked on the empty command line first, because the second parse writes into
// the same Options.
TEST(CommandLine, DefaultsAndEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseCommandLine({}, o, error));
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 852);
    EXPECT_FALSE(o.headless);

    // Mixes the two ways of giving a value, "--size 1536x2048" as two arguments and "--seed=42" as
    // one.
    ASSERT_TRUE(parseCommandLine({"--size", "1536x2048", "--seed=42", "--data-dir", "/tmp/d",
                                  "--config", "c.conf", "--script", "s.txt", "--screenshot",
                                  "out.png", "--no-render", "--verbose", "--fullscreen",
                                  "--start", "match", "--mode", "two"},
                                 o, error))
        << error;
    EXPECT_EQ(o.width, 1536);
    EXPECT_EQ(o.height, 2048);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.headless);  // a script runs on the virtual clock
    EXPECT_FALSE(o.render);
    EXPECT_EQ(o.mode, "two");
    EXPECT_TRUE(o.sizeGiven);

    // Unambiguous abbreviations are the options they start.
    Options shortened;
    // "--fr" fits only --frames, while "--f" would also fit --fullscreen; likewise "--head" leaves
    // out --help. The value after '=' still belongs to the shortened option.
    ASSERT_TRUE(parseCommandLine({"--head", "--fr=5"}, shortened, error)) << error;
    EXPECT_TRUE(shortened.headless);
    EXPECT_EQ(*shortened.frames, 5);
}

// Each case pairs arguments with the whole message expected, so rewording a message means updating
// its row. The values sit at the edges: 5184001 is one past the frame limit, and "+640x852" is
// refused for its sign although both numbers are in range. "--help=foo" is reported as --help,
// although --help-config starts the same way.
TEST(CommandLine, RefusesBadValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--size", "640"}, "--size needs WIDTHxHEIGHT in pixels (64 to 32768), got '640'"},
        {{"--size", "0x0"}, "--size needs WIDTHxHEIGHT in pixels (64 to 32768), got '0x0'"},
        {{"--size", "+640x852"}, "--size needs WIDTHxHEIGHT in pixels (64 to 32768), got '+640x852'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 9223372036854775807, got '-1'"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames from 0 to 5184000, got 'ten'"},
        {{"--frames", "5184001"},
         "--frames needs a whole number of frames from 0 to 5184000, got '5184001'"},
        {{"--frames"}, "option '--frames' needs a value"},
        {{"--mode", "three"}, "--mode needs 'single' or 'two', got 'three'"},
        {{"--start", "menu"}, "--start needs home, match or ui-gallery, got 'menu'"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--kick"}, "unknown or ambiguous option '--kick'"},
        {{"--help=foo"}, "option '--help' takes no value, got '--help=foo'"},
        {{"--", "--headless"}, "unexpected argument '--headless' (the program takes options only)"},
    };
    // Options and error are new for each case, so nothing carries over from the one before.
    for (const auto& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.args, o, error));
        EXPECT_EQ(error, c.error);
    }
}

// Parsing succeeds and only sets a flag; the usage text must name the option too.
TEST(CommandLine, HelpConfigAsksForTheKeyList) {
    desktop::Options o;
    std::string error;
    ASSERT_TRUE(desktop::parseCommandLine({"--help-config"}, o, error)) << error;
    EXPECT_TRUE(o.helpConfig);
    EXPECT_NE(desktop::usageText().find("--help-config"), std::string::npos);
}
