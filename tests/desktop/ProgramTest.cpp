// The real program, run headless as a player's script would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct Result {
    int exitCode;
    std::string output;
};

Result runProgram(const std::string& args) {
    std::string command = std::string(MARROWDALE_BINARY) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Program, HelpAndVersion) {
    Result help = runProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    Result version = runProgram("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("marrowdale ", 0), 0u);
}

TEST(Program, BadScriptLineStopsTheRunWithItsLineNumber) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("play.txt"), "wait 1\ntap 1\n");
    Result r = runProgram("--headless --no-render --data-dir " + dir.path() + " --script " +
                          dir.file("play.txt"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("play.txt:2: tap needs X and Y, got 'tap 1'"), std::string::npos)
        << r.output;
}

TEST(Program, HeadlessScriptRunsToTheEnd) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("play.txt"), "wait 1\ntap 160 200\nframes 2\nquit\n");
    Result r = runProgram("--headless --no-render --seed 1 --data-dir " + dir.path() +
                          " --script " + dir.file("play.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Program, BadConfigurationValueIsReportedByKeyAndTheRunGoesOn) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("m.conf"), "links.store_web_template = ftp://x\n");
    Result r = runProgram("--headless --no-render --frames 1 --data-dir " + dir.path() +
                          " --config " + dir.file("m.conf"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("m.conf:1: links.store_web_template: expected an http:// or "
                            "https:// address"),
              std::string::npos)
        << r.output;
}

}  // namespace
