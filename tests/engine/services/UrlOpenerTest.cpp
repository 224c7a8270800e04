// Which addresses get opened, how store links and application ids become web pages, and that
// the real opener hands the address to xdg-open as one argument, with no shell in between.
#include "engine/services/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::UrlOpener;

namespace {

// The fixture's opener records addresses instead of launching anything, so a test sees both
// openUrl's answer and what reached the open function. Googletest builds a new fixture for each
// test, so the recorded addresses and captured log start afresh.
class UrlOpenerTest : public ::testing::Test {
  protected:
    // The stderr switch is process-wide, so TearDown turns it back on for the tests that follow.
    // The captured log still receives the lines while stderr is off.
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // Always answering true means that a false from openUrl comes from its own checks, not from
    // the recorder. The lambda uses a member declared after the opener, which works because it
    // runs only when a test opens something.
    UrlOpener opener{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};
    std::vector<std::string> opened;
    engine::LogCapture logs;
};

TEST_F(UrlOpenerTest, WebAddressesAndStoreLinksAreOpened) {
    // Web addresses go through unchanged, capitals included. A store link is rebuilt from its id
    // alone: the scheme matches in either case, the id keeps its case, and a further parameter
    // such as referrer is dropped.
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://EXAMPLE.ORG/Page?x=1&y=%20", "HTTPS://EXAMPLE.ORG/Page?x=1&y=%20"},
        {"market://details?id=com.example.game",
         "https://store.example.org/apps/details?id=com.example.game"},
        {"market://details?id=com.example.game&referrer=menu",
         "https://store.example.org/apps/details?id=com.example.game"},
        {"MARKET://details?id=org.Example_2.x9",
         "https://store.example.org/apps/details?id=org.Example_2.x9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_TRUE(opener.openUrl(c.url));
        // Comparing the whole vector also proves that the open function ran exactly once for the
        // address.
        EXPECT_EQ(opened, std::vector<std::string>{c.expected});
    }
    // The log is not cleared between cases, so this one check covers the whole table.
    EXPECT_FALSE(logs.contains("url:"));
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedWithALogLine) {
    // The prefix alone is 20 characters, so this address is 20 over the limit although its form is
    // otherwise valid.
    const std::string tooLong = "https://example.org/" + std::string(UrlOpener::kMaxUrlLength, 'a');
    // The cases are std::string because the last two contain a NUL, kept by giving the length: 36
    // characters of a valid store link, the NUL and an x make 38. As C strings they would end at
    // the NUL and look like acceptable addresses.
    const std::string cases[] = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.org/file",
        "-https://example.org",
        "example.org",
        "https://",
        "https:///path",
        "http://?q",
        "https://exa mple.org",
        "https://example.org/\n--new-window",
        "https://example.org/\x01",
        "https://ex\xc3\xa4mple.org",
        tooLong,
        "market://details?id=",
        "market://details?id=nodots",
        "market://details?id=com..example",
        "market://details?id=1com.example",
        "market://details?id=com.example.",
        "market://details?id=com.ex-ample",
        "market://details?id=com.example;rm -rf",
        "market://search?q=pub:Studio",
        std::string("market://details?id=com.example.game\0x", 38),
        std::string("https://example.org/\0", 21),
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        // Clearing here ties the expected log line to this address rather than to an earlier
        // refusal.
        logs.clear();
        EXPECT_FALSE(opener.openUrl(url));
        EXPECT_TRUE(logs.contains("url: ")) << "no log line";
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(UrlOpenerTest, StoreTemplateIsConfigurable) {
    // Both {id} marks must be filled in, not just the first.
    opener.setStoreTemplate("https://apps.example.org/{id}/page?id={id}");
    EXPECT_TRUE(opener.openUrl("market://details?id=com.example.game"));
    EXPECT_EQ(opened, std::vector<std::string>{
                          "https://apps.example.org/com.example.game/page?id=com.example.game"});
    opener.setStoreTemplate("market://details?id={id}");  // would loop back to a store link
    EXPECT_FALSE(opener.openUrl("market://details?id=com.example.game"));
    // The size is still 1 from the first call, so the refused link never reached the open
    // function.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(UrlOpenerTest, AddressesFromATemplateCheckTheApplicationId) {
    // Two characters for "a." plus kMaxAppIdLength - 2 more give an id of exactly the longest
    // allowed length.
    const std::string maxId = "a." + std::string(UrlOpener::kMaxAppIdLength - 2, 'b');
    const struct {
        std::string tmpl;
        std::string id;
        std::string expected;
    } cases[] = {
        {"https://store.example.com/d?id={id}", "com.example.game",
         "https://store.example.com/d?id=com.example.game"},
        {"https://store.example.com/d?id=", "com.example.game",  // no {id}: appended
         "https://store.example.com/d?id=com.example.game"},
        {"market://details?id=", "com.example.abcgame", "market://details?id=com.example.abcgame"},
        {"https://s.example.com/{id}", maxId, "https://s.example.com/" + maxId},
        {"https://s.example.com/{id}", maxId + "c", ""},  // one past the length cap
        {"https://s.example.com/{id}", "com.example.game/../../evil", ""},
        {"https://s.example.com/{id}", "com.example.game\"", ""},
        {"https://s.example.com/{id}", "", ""},
        {"javascript:{id}", "com.example.game", ""},
        {"", "com.example.game", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpl + " + " + c.id);
        logs.clear();
        EXPECT_EQ(UrlOpener::buildFromTemplate(c.tmpl, c.id), c.expected);
        // A log line must appear exactly when the result is empty, so accepted pairs are also
        // checked for silence.
        EXPECT_EQ(logs.contains("url: "), c.expected.empty());
    }
}

TEST_F(UrlOpenerTest, ApplicationIdRule) {
    // An id needs at least two parts joined by dots. Each part starts with an ASCII letter and
    // goes on with letters, digits or underscores.
    for (const char* ok : {"a.b", "com.example.game", "A_1.b_2", "x.Y.z9_"}) {
        EXPECT_TRUE(UrlOpener::isValidAppId(ok)) << ok;
    }
    for (const char* bad : {"", "a", "a.", ".a", "a..b", "a.1b", "_a.b", "a.b-c", "a.b c", "a/b.c",
                            "a.b\n", "\xc3\xa4.b"}) {
        EXPECT_FALSE(UrlOpener::isValidAppId(bad)) << bad;
    }
}

TEST_F(UrlOpenerTest, FailingOpenerIsReported) {
    UrlOpener failing([](const std::string&) { return false; });
    EXPECT_FALSE(failing.openUrl("https://example.org"));
    // A default-constructed OpenFn holds no function, so openUrl has to notice that before calling
    // it.
    UrlOpener none{UrlOpener::OpenFn()};
    EXPECT_FALSE(none.openUrl("https://example.org"));
    EXPECT_TRUE(logs.contains("url: no way to open"));
}

// The real opener with a stand-in xdg-open first on PATH that records its arguments.
TEST_F(UrlOpenerTest, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
    testing_support::TempDir bin;
    std::string record = bin.file("args");
    // The script writes to a temporary name and then renames it, so the record is complete as soon
    // as it exists. printf repeats its format for each argument, giving the argument count and
    // then each argument, each followed by a bar.
    std::string script = "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record + ".tmp'\nmv '" +
                         record + ".tmp' '" + record + "'\n";
    ASSERT_TRUE(testing_support::writeFile(bin.file("xdg-open"), script));
    chmod(bin.file("xdg-open").c_str(), 0755);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.path() + ":" + oldPath).c_str(), 1);

    // A shell would run the $(...) part and create the file "pwned"; ${IFS} supplies the space
    // that touch needs without putting one in the address.
    const std::string url =
        "https://example.org/a?b=1&c=$(touch${IFS}" + bin.file("pwned") + ");d=`id`|e";
    UrlOpener real;
    bool ok = real.openUrl(url);
    // PATH is restored before the assertion, since a failing ASSERT leaves the test at once and
    // later tests would inherit the changed path.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(ok);
    // The stand-in runs on its own; wait for its record (the limit only guards a hung test).
    for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(testing_support::readFile(record), "1|" + url + "|");
    // A shell would expand the address before starting xdg-open, so once the record exists the
    // file would be there too.
    EXPECT_FALSE(std::filesystem::exists(bin.file("pwned")));
}

TEST_F(UrlOpenerTest, MissingXdgOpenIsLoggedNotFatal) {
    testing_support::TempDir empty;
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH holds just an empty folder, so the lookup fails even on a machine that has xdg-open
    // installed.
    setenv("PATH", empty.path().c_str(), 1);
    bool ok = UrlOpener::spawnXdgOpen("https://example.org");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(logs.contains("url: cannot start xdg-open"));
}

}  // namespace
