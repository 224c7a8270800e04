// Whole sessions of the real program, headless, checking what the player sees and what the data
// and state folders keep when things go wrong around it: a share's notice, a full disk, a
// damaged statistics file, a table left without its flag, a picture left half written by a
// kill, and a promotion server that sends terminal escapes and forged log lines.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/assets/Image.h"
#include "engine/services/Prefs.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The player's first seconds in the menu at 320 x 426: the data-use notice is closed with OK.
constexpr const char* kCloseEuNotice = "wait 0.5\ntap 245 128\nwait 0.5\n";
// The lines that win the seed-7 match: drop-in and countdown, then the player's taps until the
// last kick (8.6 s in), and on until the end-of-match pop-up has opened. No key lands on it.
std::string winningLines() {
    std::string lines = "wait 2.6\n";
    for (int i = 0; i < 16; ++i) lines += "key space\nwait 0.4\n";
    return lines + "wait 1.5\n";
}
// --verbose: these runs read the game's own log lines from the terminal.
const std::string kMatch = "--headless --verbose --seed 7 --size 320x426 --start match --mode single";

std::string script(const TempDir& dir, const std::string& name, const std::string& lines) {
    std::ofstream(dir.file(name)) << lines << "quit\n";
    return dir.file(name);
}

desktop_testing::ProgramRun play(const std::string& args) {
    return desktop_testing::runProgram("--verbose " + args);
}

engine::Image readPng(const std::string& path) {
    std::string bytes = readFile(path);
    engine::Image image;
    std::string error;
    if (!image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        ADD_FAILURE() << path << ": " << error;
    return image;
}

// Whether two pictures of the same size agree in the rows from `top` to `bottom` (pixels,
// counted from the top edge).
bool sameRows(const engine::Image& a, const engine::Image& b, uint32_t top, uint32_t bottom) {
    if (a.empty() || a.width() != b.width() || a.height() != b.height()) return false;
    for (uint32_t y = top; y < bottom && y < a.height(); ++y)
        if (std::memcmp(a.pixel(0, y), b.pixel(0, y), size_t(a.width()) * 4) != 0) return false;
    return true;
}
// The band a notice takes at 320 x 426: 12 to 40 points above the bottom edge.
constexpr uint32_t kNoticeTop = 426 - 40, kNoticeBottom = 426 - 12;

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

int statisticsRows(const std::string& path) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select count(*) from stats", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

TEST(SessionData, TheShareNoticeGoesAwayOnItsOwn) {
    TempDir dir;
    // To the prize page, open the box, share the prize, then keep looking.
    std::string lines = kCloseEuNotice;
    for (int i = 0; i < 2; ++i)
        lines += "press 100 200\nmove 150 200\nmove 250 200\nrelease 250 200\nwait 0.5\n";
    lines +=
        "tap 160 213\nwait 1.5\nscreenshot " + dir.file("before.png") + "\ntap 160 113\nwait 1\n";
    lines += "screenshot " + dir.file("shared.png") + "\nwait 4\nscreenshot " +
             dir.file("later.png") + "\n";
    desktop_testing::ProgramRun r =
        play("--headless --seed 5 --size 320x426 --start home --data-dir " + dir.path() +
             " --script " + script(dir, "share.txt", lines));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("share: saved the picture as shares/share-1.png"), std::string::npos)
        << r.output;
    engine::Image before = readPng(dir.file("before.png"));
    EXPECT_FALSE(sameRows(before, readPng(dir.file("shared.png")), kNoticeTop, kNoticeBottom))
        << "the notice shows after the share";
    EXPECT_TRUE(sameRows(before, readPng(dir.file("later.png")), 0, 426))
        << "five seconds on, nothing of it is left";
}

// A data folder on a full disk: a private tmpfs, filled up after the first start made the
// key/value store. Needs root (a mount namespace of its own); skipped otherwise.
TEST(SessionData, AFullDiskIsToldOnScreenOnce) {
    if (geteuid() != 0) GTEST_SKIP() << "a private tmpfs needs root";
    if (std::system("unshare --mount --propagation private true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no private mount namespace here";
    TempDir dir;
    const std::string full = dir.file("full/"), normal = dir.file("normal/");
    std::filesystem::create_directories(full);
    std::filesystem::create_directories(normal);
    const std::string winFull =
        script(dir, "full.txt", winningLines() + "screenshot " + dir.file("full.png") + "\n");
    const std::string winNormal =
        script(dir, "normal.txt", winningLines() + "screenshot " + dir.file("normal.png") + "\n");
    const std::string binary = MARROWDALE_BINARY;
    std::string command =
        "unshare --mount --propagation private sh -c '"
        "mount -t tmpfs -o size=1m tmpfs " +
        full + " || exit 90; " + binary + " --headless --no-render --frames 1 --data-dir " + full +
        " >/dev/null 2>&1; dd if=/dev/zero of=" + full + "filler bs=4k >/dev/null 2>&1; exec " +
        binary + " " + kMatch + " --data-dir " + full + " --script " + winFull + "'";
    desktop_testing::ProgramRun r = desktop_testing::runShell(command);
    if (r.exitCode == 90) GTEST_SKIP() << "tmpfs cannot be mounted here";
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("saving \"QMSettings_Coins\""), std::string::npos) << r.output;
    EXPECT_EQ(countOf(r.output, "save: told the player that progress could not be saved"), 1);

    // The same match on a healthy disk shows no notice: only the full disk's picture has one.
    desktop_testing::ProgramRun ok =
        play(kMatch + " --data-dir " + normal + " --script " + winNormal);
    ASSERT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_EQ(ok.output.find("save: told the player"), std::string::npos);
    EXPECT_FALSE(sameRows(readPng(dir.file("full.png")), readPng(dir.file("normal.png")),
                          kNoticeTop, kNoticeBottom));
}

TEST(SessionData, ADamagedStatisticsFileIsMovedAsideOnceAndMatchesCountAgain) {
    TempDir dir;
    const std::string db = dir.file("qmstats.db");
    const std::string junk(8192, '\x5a');
    ASSERT_TRUE(writeFile(db, junk));
    const std::string win = script(dir, "win.txt", winningLines());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        desktop_testing::ProgramRun r =
            play(kMatch + " --data-dir " + dir.path() + " --script " + win);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_NE(r.output.find("Player 1 win single mode"), std::string::npos);
        // Said on the start that found it, and never again.
        EXPECT_EQ(countOf(r.output, "is damaged"), start == 1 ? 1 : 0) << r.output;
        EXPECT_EQ(r.output.find("showing zeros"), std::string::npos);
        EXPECT_EQ(r.output.find("is not recorded"), std::string::npos);
        EXPECT_EQ(statisticsRows(db), start);
    }
    EXPECT_EQ(readFile(db + ".damaged-1"), junk);  // kept as found
    EXPECT_FALSE(std::filesystem::exists(db + ".damaged-2"));
}

TEST(SessionData, AStatisticsTableLeftWithoutItsFlagIsNotCreatedAgain) {
    TempDir dir;
    // A start killed between creating the table and storing that it did.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file("qmstats.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "create table stats(ID integer primary key autoincrement, "
                               "timedate bigint, secondsplayed int, score int)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string win = script(dir, "win.txt", winningLines());
    for (int start = 1; start <= 2; ++start) {
        desktop_testing::ProgramRun r =
            play(kMatch + " --data-dir " + dir.path() + " --script " + win);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("create table failed"), std::string::npos) << r.output;
        EXPECT_EQ(statisticsRows(dir.file("qmstats.db")), start);
    }
    engine::Prefs store(dir.file(engine::Prefs::kDefaultFileName));
    EXPECT_TRUE(store.getBool("QMSTATSDBTABLECREATED", false));
}

TEST(SessionData, APictureLeftHalfWrittenByAKillIsRemovedAtStartUp) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("snapshot.png.part"), "half a picture"));
    desktop_testing::ProgramRun r =
        play("--headless --no-render --frames 2 --data-dir " + dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("snapshot.png.part")));
    EXPECT_NE(r.output.find("share: removed " + dir.file("snapshot.png.part")), std::string::npos);
}

TEST(SessionData, TheLogFileGetsAServersHeadersEscaped) {
    testing_support::TestHttpServer server;
    testing_support::TestHttpReply reply;
    reply.headers = {{"X-Paint", "\x1b[2J\x1b]0;owned\x07"},
                     {"prefs", "cannot open prefs.sqlite; settings will be lost"}};
    reply.body = "not a picture";
    server.route("/cove_ads/getad.php", reply);
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("game.conf"), "ads.home_server = " + server.url("") + "\n"));
    // Virtual seconds take real time while every frame is drawn (a headless run otherwise
    // draws only the frames whose picture is taken): the answer has long arrived.
    desktop_testing::ProgramRun r = desktop_testing::runShell(
        "XDG_STATE_HOME=" + dir.file("state") + " " + MARROWDALE_BINARY +
        " --headless --draw-every-frame --verbose --size 320x426 --start home --data-dir " +
        dir.file("data/") +
        " --config " +
        dir.file("game.conf") + " --script " + script(dir, "wait.txt", "wait 10\n"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_FALSE(server.requests().empty());

    for (const std::string& where : {std::string("stderr"), std::string("marrowdale.log")}) {
        SCOPED_TRACE(where);
        const std::string text =
            where == "stderr" ? r.output : readFile(dir.file("state/marrowdale/marrowdale.log"));
        ASSERT_NE(text.find("responseHeader = HTTP/1.1 200 OK\\r\\n"), std::string::npos) << text;
        EXPECT_NE(text.find("X-Paint: \\x1b[2J\\x1b]0;owned\\x07"), std::string::npos);
        EXPECT_EQ(text.find('\x1b'), std::string::npos);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find("\nprefs: cannot open prefs.sqlite"), std::string::npos)
            << "a line forged by the server";
    }
}

}  // namespace
