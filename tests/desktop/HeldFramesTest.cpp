// Headless runs rasterise only the frames whose picture is taken. The real program plays the
// same scripted match twice, once drawing every frame: the pictures must be the same bytes and
// the game must have done the same things (its log and the data it leaves).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The log without what names the run's own folder, and without the lines the network's answer
// brings: the HTTP client's own, which its worker writes, and the promotion's, written as the
// answer is handed back. They come when the network answers, wherever the frames have got to
// by then (the promotion is asked for after the first frame, while the library loads).
bool fromTheNetwork(const std::string& log, size_t at) {
    for (const char* prefix : {"http: ", "response code: ", "responseHeader = ", "response failed",
                               "error buffer: ", "No Response", "promo: "})
        if (log.compare(at, std::char_traits<char>::length(prefix), prefix) == 0) return true;
    return false;
}

std::string withoutFolder(std::string log, const std::string& folder) {
    for (size_t at = log.find(folder); at != std::string::npos; at = log.find(folder, at))
        log.replace(at, folder.size(), "DIR");
    std::string kept;
    for (size_t at = 0; at < log.size();) {
        size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end + 1;
        if (!fromTheNetwork(log, at)) kept.append(log, at, end - at);
        at = end;
    }
    return kept;
}

TEST(HeldFrames, PicturesAndPlayAreTheSameAsWhenEveryFrameIsDrawn) {
    testing_support::TempDir dir;
    const char* shots[] = {"countdown.png", "paused.png", "end.png"};
    auto play = [&](const std::string& run, const std::string& extra) {
        const std::string folder = dir.file(run);
        std::ofstream script(dir.file(run + ".txt"));
        script << "wait 2\nscreenshot " << folder << "/countdown.png\n"
               << "wait 0.6\nkey escape\nwait 0.5\nscreenshot " << folder << "/paused.png\n"
               << "tap 160 203\nwait 2\n";
        for (int i = 0; i < 40; ++i) script << "key space\nwait 0.4\n";
        script << "wait 1\nscreenshot " << folder << "/end.png\nquit\n";
        script.close();
        desktop_testing::ProgramRun r = desktop_testing::runProgram(
            "--headless --verbose --seed 7 --start match --mode single " + extra + " --script " +
            dir.file(run + ".txt") + " --data-dir " + folder);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return withoutFolder(r.output, folder);
    };
    const std::string held = play("held", "");
    const std::string every = play("every", "--draw-every-frame");
    EXPECT_NE(held.find("Player 1 win single mode"), std::string::npos) << held;
    EXPECT_EQ(held, every);
    for (const char* shot : shots) {
        const std::string a = testing_support::readFile(dir.file(std::string("held/") + shot));
        const std::string b = testing_support::readFile(dir.file(std::string("every/") + shot));
        EXPECT_GT(a.size(), 1000u) << shot;
        EXPECT_TRUE(a == b) << shot << " differs from the picture of a run that draws every frame";
    }
    // The share picture, drawn into a canvas in the middle of the run, is the same too.
    const std::string shareA = testing_support::readFile(dir.file("held/snapshot.png"));
    const std::string shareB = testing_support::readFile(dir.file("every/snapshot.png"));
    EXPECT_FALSE(shareA.empty());
    EXPECT_TRUE(shareA == shareB);
}

}  // namespace
