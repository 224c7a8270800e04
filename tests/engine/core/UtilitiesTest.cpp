// Random helpers, the main-thread queue, the wall clock and the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/WallClock.h"

using namespace engine;

// Exercises the random helpers, task queue, wall clock, log and configuration directly, without a
// stage. The generator, clock and configuration are shared by the whole process, so tests seed
// before they draw, drop the clock override when done, and clear the configuration before
// declaring keys. A LogCapture in scope collects the lines logged meanwhile, which is how the log
// tests and one configuration test see their output. Text from outside, whether a log argument or
// a configuration line, is checked for how control bytes are refused or spelled out.
TEST(Random, IntegersIncludeBothBoundsAndNothingElse) {
    Random::seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[Random::integer(1, 6)];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 6);
    // 6000 draws over six values is about 1000 each, so a floor of 800 catches a lopsided spread
    // without being tight, and the fixed seed makes the counts repeat.
    for (auto& [v, n] : seen) EXPECT_GT(n, 800) << v;
    EXPECT_EQ(Random::integer(4, 4), 4);
    // Bounds given the wrong way round are accepted and mean the same range, 3 to 9.
    int swapped = Random::integer(9, 3);
    EXPECT_TRUE(swapped >= 3 && swapped <= 9);
}

TEST(Random, RealsStayBelowTheUpperBound) {
    Random::seed(11);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::real(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
    }
    // An empty range is the one case where the upper bound itself comes back.
    EXPECT_EQ(Random::real(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequenceIncludingLrand48) {
    auto draw = [] {
        std::vector<long> v;
        for (int i = 0; i < 5; ++i) v.push_back(Random::integer(0, 1000000));
        // Drawing from lrand48() straight after the helpers shows that one seed also governs code
        // that calls the C library generator itself.
        for (int i = 0; i < 5; ++i) v.push_back(lrand48());
        return v;
    };
    Random::seed(123);
    auto a = draw();
    Random::seed(123);
    EXPECT_EQ(a, draw());
    Random::seed(124);
    EXPECT_NE(a, draw());
}

TEST(TaskQueue, TasksFromOtherThreadsRunOnDrainAndLaterPostsWait) {
    TaskQueue q;
    std::vector<std::thread> threads;
    int ran = 0;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // The counter needs no lock: the threads only post, and the increments run on this
            // thread inside drain(), after the joins.
            for (int i = 0; i < 100; ++i) q.post([&] { ++ran; });
        });
    for (auto& t : threads) t.join();
    int nested = 0;
    // The drain returns 401, the 400 increments plus this outer task. The task it posts while the
    // drain is under way is left for the next one, which keeps a task that reposts itself from
    // holding a drain forever.
    q.post([&] { q.post([&] { ++nested; }); });
    EXPECT_EQ(q.drain(), 401u);
    EXPECT_EQ(ran, 400);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(nested, 1);

    // A task that drains the queue runs what was posted since, once; what it holds goes with
    // the drain that ran it.
    auto held = std::make_shared<int>(0);
    std::vector<std::string> order;
    // The outer drain has already taken "outer" and "second" as its batch, so the drain inside
    // sees just "inner" and returns 1. That gives the order outer, inner, second, and the outer
    // drain counts 2, not 3.
    q.post([&, held] {
        order.push_back("outer");
        q.post([&] { order.push_back("inner"); });
        EXPECT_EQ(q.drain(), 1u);
    });
    q.post([&] { order.push_back("second"); });
    EXPECT_EQ(q.drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "second"}));
    // The task's closure held a copy of the pointer; a count back at 1 proves the closure was
    // destroyed and not kept in the queue.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(q.drain(), 0u);
}

TEST(WallClock, CanBeFixedAndMoved) {
    WallClock::setFixed(1000);
    EXPECT_EQ(WallClock::now(), 1000);
    WallClock::advance(21600);
    EXPECT_EQ(WallClock::now(), 22600);
    WallClock::advance(-600);
    EXPECT_EQ(WallClock::now(), 22000);
    // Without this the fixed time would stay in force for later tests in the process. The
    // tolerance of 5 allows for the two clock reads falling in different seconds.
    WallClock::clearOverride();
    EXPECT_NEAR(static_cast<double>(WallClock::now()), static_cast<double>(time(nullptr)), 5);
}

TEST(Log, SinksReceiveFormattedLinesWithoutTheNewline) {
    LogCapture capture;
    log("prefs: %s = %d\n", "coins", 25);
    // Long enough to show that a line is not cut to a small formatting buffer.
    std::string longText(3000, 'x');
    log("%s", longText.c_str());
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "prefs: coins = 25");
    EXPECT_EQ(lines[1].size(), 3000u);
    EXPECT_EQ(capture.count("prefs: coins = 25"), 1);

    capture.setPaused(true);
    log("not kept");
    capture.setPaused(false);
    log("kept again");
    // Two lines from before the pause and one from after it: a paused capture drops lines and does
    // not hand them over later.
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_FALSE(capture.contains("not kept"));
    EXPECT_TRUE(capture.contains("kept again"));
}

// Well-formed UTF-8 passes and a backslash is not doubled, but control bytes, cut-off sequences
// and overlong forms are written as escapes. The C1 controls count even when properly encoded, so
// C2 9B is escaped while C2 A0, just past that range, stays. Literals such as "\x9b" "2J" are
// split because a hex escape would otherwise swallow the following digit, and the NUL case passes
// its length of 8 because a plain literal would end at the NUL.
TEST(Log, ControlCharactersAreEscapedSoALineStaysOneLine) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text, a \\ backslash and 100%", "plain text, a \\ backslash and 100%"},
        {"two\r\nlines\n", "two\\r\\nlines\\n"},
        {"tab\there", "tab\\there"},
        {"\x1b[2J\x1b[31mred\x07", "\\x1b[2J\\x1b[31mred\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9, \xe2\x82\xac, \xf0\x9f\x98\x80",
         "caf\xc3\xa9, \xe2\x82\xac, \xf0\x9f\x98\x80"},
        {"8-bit CSI \x9b" "2J", "8-bit CSI \\x9b2J"},
        {"C1 CSI \xc2\x9b" "2J", "C1 CSI \\xc2\\x9b2J"},
        {"no-break\xc2\xa0space", "no-break\xc2\xa0space"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::escapeControls(c.in), c.out) << c.in;

    // What a sink receives: one line, whatever the text from outside held.
    LogCapture capture;
    log("responseHeader = %s (end)", "HTTP/1.1 200 OK\r\nprefs: forged\r\n\r\n");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0],
              "responseHeader = HTTP/1.1 200 OK\\r\\nprefs: forged\\r\\n\\r\\n (end)");
}

#include "engine/core/Configuration.h"

TEST(Configuration, FileOverridesDefaultsAndBadValuesNameTheirKey) {
    Configuration& c = Configuration::shared();
    c.clear();
    c.declare("links.store", Configuration::Type::Url, "https://store.example.org/app", "store");
    c.declare("ads.network.available", Configuration::Type::Bool, "true", "network");
    c.declare("ads.delay", Configuration::Type::Int, "3", "seconds");
    auto problems = c.loadText(
        "# comment\n"
        "links.store = https://example.com/x?id=1\n"
        "ads.network.available = nope\n"
        "ads.delay = 5\n"
        "mystery = 1\n"
        "no equals sign\n"
        "links.store = javascript:alert(1)\n",
        "test.conf");
    EXPECT_EQ(c.getString("links.store"), "https://example.com/x?id=1");
    EXPECT_TRUE(c.getBool("ads.network.available"));  // the default stays
    EXPECT_EQ(c.getInt("ads.delay"), 5);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "test.conf:3: ads.network.available: expected true or false");
    EXPECT_EQ(problems[1], "test.conf:5: mystery: unknown key");
    EXPECT_NE(problems[2].find("test.conf:6: expected 'key = value'"), std::string::npos);
    EXPECT_EQ(problems[3], "test.conf:7: links.store: expected an http:// or https:// address");
    // This undoes loaded values but keeps the declarations, so the key can still be read and gives
    // its default.
    c.resetToDefaults();
    EXPECT_EQ(c.getString("links.store"), "https://store.example.org/app");
    c.clear();
}

TEST(Configuration, AddressesWithBlanksControlBytesOrQuotesAreRefused) {
    using namespace std::string_literals;
    Configuration& c = Configuration::shared();
    c.clear();
    c.declare("links.store", Configuration::Type::Url, "https://store.example.org/app", "store");
    const std::string refused[] = {
        "https://a.example.org/x y",
        "https://a.example.org/\"x\"",
        "https://a.example.org/x\\y",
    };
    for (const std::string& value : refused) {
        std::string why;
        // A refused set() returns false, fills in the reason and leaves the old value in place;
        // the three checks cover one each.
        EXPECT_FALSE(c.set("links.store", value, &why)) << value;
        EXPECT_EQ(why, "an address may not contain spaces, control bytes, quotes or backslashes");
        EXPECT_EQ(c.getString("links.store"), "https://store.example.org/app");
    }
    // Control bytes are refused for every kind of value, before the address check.
    const std::string controls[] = {
        "https://a.example.org/\0x"s, "https://a.example.org/x\x01y", "https://a.example.org/x\ry",
        "https://a.example.org/x\x7f",
    };
    // The strings with a NUL carry the s suffix, which keeps their full length; built from a plain
    // literal they would stop at the NUL and look like a good address.
    for (const std::string& value : controls) {
        std::string why;
        EXPECT_FALSE(c.set("links.store", value, &why)) << value;
        EXPECT_EQ(why, "a value may not contain control characters");
        EXPECT_EQ(c.getString("links.store"), "https://store.example.org/app");
    }
    // From a file, the NUL is reported with its line and key like any bad value.
    auto problems = c.loadText("links.store = https://a.example.org/\0evil\n"s, "n.conf");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "n.conf:1: links.store: a value may not contain control characters");
    // Percent-encoding, a query and a fragment must still get through, or the refusals above would
    // be too broad.
    EXPECT_TRUE(c.set("links.store", "https://a.example.org/caf%C3%A9?q=1&r=2#top"));
    c.clear();
}

TEST(Configuration, ACommentMayFollowAValueButAFragmentStays) {
    Configuration& c = Configuration::shared();
    c.clear();
    c.declare("links.page", Configuration::Type::Url, "https://example.org/", "page");
    c.declare("ads.network.available", Configuration::Type::Bool, "true", "network");
    // A # opens a comment only after a blank, and a tab counts as one. In "help#kicks" nothing
    // separates the two, so the fragment is kept, and the blanks before a real comment are trimmed
    // from the value.
    auto problems = c.loadText(
        "ads.network.available = false   # no videos today\n"
        "links.page = https://example.org/help#kicks\t# the kicking part\n",
        "test.conf");
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(c.getBool("ads.network.available"));
    EXPECT_EQ(c.getString("links.page"), "https://example.org/help#kicks");
    c.clear();
}

TEST(Configuration, ControlBytesAndRawNonAsciiInAddressesAreRefusedByKey) {
    Configuration& c = Configuration::shared();
    c.clear();
    c.declare("links.page", Configuration::Type::Url, "https://example.org/", "page");
    c.declare("app.name", Configuration::Type::String, "x", "name");
    struct Case {
        std::string line;
        std::string problem;
    } cases[] = {
        {"links.page = https://a\x01" "b.example.org/p",
         "t.conf:1: links.page: a value may not contain control characters"},
        {"links.page = https://a.example.org/p\x7f",
         "t.conf:1: links.page: a value may not contain control characters"},
        {"links.page = https://b\xc3\xa4r.example.org/",
         "t.conf:1: links.page: an address is plain ASCII (write other letters %-encoded)"},
        {"app.name = a\x1b[31mred",
         "t.conf:1: app.name: a value may not contain control characters"},
    };
    for (const Case& k : cases) {
        // A fresh capture for each case matters: the first two expect the same text, so a shared
        // one would let the second pass on the first one's line.
        LogCapture logs;
        auto problems = c.loadText(k.line + "\n", "t.conf");
        ASSERT_EQ(problems.size(), 1u) << k.line;
        EXPECT_EQ(problems[0], k.problem);
        EXPECT_TRUE(logs.contains("config: " + k.problem));
        EXPECT_EQ(c.getString("links.page"), "https://example.org/");
        EXPECT_EQ(c.getString("app.name"), "x");
    }
    // A line without '=' is echoed with its control bytes spelled out, never raw.
    auto problems = c.loadText("\x1b]0;evil\x07\n", "t.conf");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "t.conf:1: expected 'key = value', got '\\x1b]0;evil\\x07'");
    c.clear();
}

TEST(Configuration, AFileThatCannotBeReadIsOneProblemNamingIt) {
    Configuration& c = Configuration::shared();
    c.clear();
    struct Case {
        std::string path;
        std::string problem;
    } cases[] = {
        {"/tmp", "/tmp: is a folder, not a configuration file"},
        {"/nonexistent/m.conf",
         "/nonexistent/m.conf: cannot read the configuration file (No such file or directory)"},
    };
    for (const Case& k : cases) {
        // The flag lets a caller tell a file that could not be read from one that was read and had
        // bad lines, since both come back as problems.
        bool unreadable = false;
        auto problems = c.loadFile(k.path, &unreadable);
        EXPECT_TRUE(unreadable) << k.path;
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], k.problem);
    }
}

TEST(Log, AQuietTerminalShowsWarningsOnlyWhileSinksGetEverything) {
    // stderr is read through a pipe put in its place for the length of the test.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Flushed before the swap so that text already buffered goes to the real stderr and not into
    // the pipe.
    fflush(stderr);
    // This duplicate is the only way back to the real stderr once descriptor 2 points at the pipe.
    int saved = dup(2);
    dup2(pipeFds[1], 2);
    LogCapture capture;
    Log::setTerminalVerbose(false);
    log("debug: only in the file");
    warn("config: shown on the terminal %d", 1);
    Log::setTerminalVerbose(true);
    log("debug: shown when verbose");
    // Flushed again before stderr is restored, or buffered lines would miss the pipe.
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // The read loop ends at end of file, which comes once every write end is closed. Restoring
    // descriptor 2 dropped one and this drops the other; with either left open, read() would
    // block. The few lines written fit in the pipe's buffer, so reading can wait until now.
    close(pipeFds[1]);
    std::string terminal;
    char buf[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) terminal.append(buf, size_t(n));
    close(pipeFds[0]);
    EXPECT_EQ(terminal, "config: shown on the terminal 1\ndebug: shown when verbose\n");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"debug: only in the file",
                                                        "config: shown on the terminal 1",
                                                        "debug: shown when verbose"}));
}
