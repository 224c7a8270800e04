// Configured values change what the real program does, family by family:
// the links it opens (the store page from its template among them) and the
// promotion server it asks. (The simulated ad networks' availability is
// shown the same way in SimulatedAdKitTest, the game-services identifiers in
// the game's achievement tests.)
#include <gtest/gtest.h>

#include "support/GlRequirement.h"

#include <algorithm>
#include <sys/stat.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

namespace {

using desktop_testing::ProgramHome;
using desktop_testing::ProgramRun;
using desktop_testing::runProgram;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ConfigurationKeys, TheLinksOpenedAreTheConfiguredOnes) {
    // On the first start's EU notice "See more..." (the privacy policy), then
    // on the main page the rate star (this game's store link, opened as the
    // store's web page) and the thumbs-up (the studio's social page).
    const std::string play =
        "wait 1\ntap 120 135\nwait 1\ntap 30 223\nwait 0.5\ntap 289 223\nwait 0.5\n";
    struct Case {
        const char* name;
        std::string config;
        std::vector<std::string> opened;
    } cases[] = {
        {"built-in defaults",
         "",
         {"https://quillmoor.example.org/privacy",
          "https://store.example.org/apps/details?id=com.quillmoor.marrowdale",
          "https://social.example.org/quillmoor"}},
        {"configured",
         "links.privacy_policy = https://legal.example.net/privacy\n"
         "links.this_app = market://details?id=net.example.kicker\n"
         "links.store_web_template = https://shop.example.net/app/{id}?from=desktop  # our shop\n"
         "links.facebook = https://friends.example.net/studio\n",
         {"https://legal.example.net/privacy", "https://shop.example.net/app/net.example.kicker?from=desktop",
          "https://friends.example.net/studio"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        ProgramHome home(dir.path());
        testing_support::writeFile(dir.file("play.txt"), play);
        testing_support::writeFile(dir.file("m.conf"), c.config);
        // A stand-in xdg-open first on PATH records each address it is given.
        std::string record = dir.file("opened.txt");
        testing_support::writeFile(dir.file("bin/xdg-open"),
                                   "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n");
        chmod(dir.file("bin/xdg-open").c_str(), 0755);
        std::vector<std::string> env = home.env();
        env.push_back("PATH=" + dir.file("bin") + ":/usr/bin:/bin");
        ProgramRun r = runProgram("--headless --no-render --seed 5 --start home --size 320x426 "
                                  "--data-dir " + dir.path() + " --config " + dir.file("m.conf") +
                                      " --script " + dir.file("play.txt"),
                                  env);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output, "");
        // The stand-ins run on their own, so on a loaded machine they may finish in any order;
        // the limit only guards a hung one.
        for (int i = 0; i < 3000 && linesOf(testing_support::readFile(record)).size() < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> opened = linesOf(testing_support::readFile(record));
        std::vector<std::string> want = c.opened;
        std::sort(opened.begin(), opened.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(opened, want);
    }
}

TEST(ConfigurationKeys, ThePromotionServerAskedIsTheConfiguredOne) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // a window that draws
    testing_support::TestHttpServer server;
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    testing_support::writeFile(dir.file("m.conf"),
                               "ads.home_server = " + server.url("") + "   # the test's server\n");
    // In the window the game runs on the real clock until the answer has come
    // back (a headless run could end before the download starts).
    ProgramRun r = desktop_testing::runWindowUntilClosed(
        {"--verbose", "--seed", "5", "--data-dir", dir.path(), "--config", dir.file("m.conf")},
        "response code: ", home.env());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("response code: 404"), std::string::npos) << r.output;
    std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << r.output;
    EXPECT_EQ(requests[0].rfind("GET /cove_ads/getad.php?platform=gogl&id=marrowdale HTTP/1.1\r\n", 0),
              0u)
        << requests[0];
}

}  // namespace
