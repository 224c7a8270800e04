// File lookup through search paths and resolution sub-folders on a real folder tree, whole-file
// reads, and the per-user folders taken from the XDG variables.
#include "engine/assets/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::Files;
using engine::LogCapture;
using testing_support::TempDir;
using testing_support::writeFile;

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
  public:
    // The pointer in name is stored, not copied, so it must outlive the object; the tests pass
    // string literals. A null value unsets the variable, which is a different case from setting it
    // to an empty string.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before anything is changed, because the text getenv returns may
        // be overwritten by a later setenv or unsetenv.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Objects in one scope are destroyed in reverse order, so two that change the same variable
    // still end with the value found by the first.
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

  private:
    const char* _name;
    // Empty means the variable did not exist before; holding "" means it existed with no text. The
    // destructor needs the difference to choose between unsetenv and setenv.
    std::optional<std::string> _old;
};

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        // Drops what an earlier test left in the shared object, such as its search paths, base
        // folder and remembered hits.
        Files::resetShared();
        // Some names are repeated in several folders so that the path found shows which folder was
        // tried first: sheet.plist is in Resources and Scale2, both.txt in audio and Scale2. Each
        // file holds its own relative path as text.
        for (const char* f :
             {"Resources/audio/kick.mp3", "Resources/Scale2/sheet.plist", "Resources/sheet.plist",
              "Resources/Scale1/small.png", "Resources/audio/both.txt", "Resources/Scale2/both.txt",
              "top.txt", "outside.txt", "Resources/Scale2/deep/inner.png"}) {
            writeFile(root.file(f), f);
        }
        // A folder named like a picture, so a lookup that tests for existence alone would wrongly
        // report it.
        fs::create_directories(root.file("Resources/Scale2/folder.png"));
    }
    // Runs before the members are destroyed, so the shared object is reset while root is still
    // alive.
    void TearDown() override {
        Files::resetShared();
        engine::Log::setStderrEnabled(true);
    }

    // What the game does at launch: "Resources" in front of the default list, then the
    // sub-folders for sound and for the screen class.
    Files& configured() {
        Files& fu = Files::shared();
        fu.setBaseDir(root.path());
        // This is a copy; fu does not change until setSearchPaths hands the list back. Inserting
        // at the front makes Resources win over the base folder, which is the empty entry.
        auto paths = fu.getSearchPaths();
        paths.insert(paths.begin(), "Resources");
        fu.setSearchPaths(paths);
        fu.setSubfolders({"audio", "Scale2"});
        return fu;
    }

    // The path ends in a slash, so the tests can join names to it with a plain +.
    TempDir root;
    LogCapture logs;
};

TEST_F(FilesTest, LaunchSetupGivesResourcesThenTheBaseFolder) {
    Files& fu = Files::shared();
    EXPECT_EQ(fu.getSearchPaths(), std::vector<std::string>{""});
    configured();
    // A folder name comes back with a slash added, but the empty entry must stay empty: as "/" it
    // would mean the root of the file system.
    EXPECT_EQ(fu.getSearchPaths(), (std::vector<std::string>{"Resources/", ""}));
    EXPECT_EQ(fu.getSubfolders(), (std::vector<std::string>{"audio/", "Scale2/"}));
    EXPECT_EQ(fu.getBaseDir(), root.path());
}

TEST_F(FilesTest, NamesResolveInSearchOrder) {
    Files& fu = configured();
    const std::string r = root.path();
    struct Case {
        const char* name;
        std::string expected;
    };
    // For sheet.plist, Resources/audio has no such file, Resources/Scale2 has one, and the plain
    // Resources copy is not reached. Asking for Scale1/small.png works because the name itself
    // carries the folder.
    const Case cases[] = {
        {"kick.mp3", r + "Resources/audio/kick.mp3"},
        {"sheet.plist", r + "Resources/Scale2/sheet.plist"},  // sub-folder before the plain
        {"both.txt", r + "Resources/audio/both.txt"},         // sub-folders in their order
        {"small.png", ""},                                    // Scale1 is not in the order
        {"Scale1/small.png", r + "Resources/Scale1/small.png"},
        {"deep/inner.png", r + "Resources/Scale2/deep/inner.png"},
        {"top.txt", r + "top.txt"},  // second search path, the base folder itself
        {"missing.png", ""},
        {"", ""},
        {"folder.png", ""},  // a folder is not a file
        {"audio", ""},
        {"Resources/audio/kick.mp3", r + "Resources/audio/kick.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fu.find(c.name), c.expected);
        EXPECT_EQ(fu.exists(c.name), !c.expected.empty());
    }
}

TEST_F(FilesTest, OddNamesResolveOrFailWithoutHarm) {
    Files& fu = configured();
    // Resources/audio/.. and Resources/Scale2/.. both lead to Resources, which has no outside.txt;
    // Resources/.. leads to root, which has. The result may still contain "..", so it is compared
    // as a file and not as text.
    std::string up = fu.find("../outside.txt");
    ASSERT_FALSE(up.empty());
    EXPECT_TRUE(fs::equivalent(up, root.file("outside.txt")));

    EXPECT_EQ(fu.find(root.file("top.txt")), root.file("top.txt"));
    EXPECT_EQ(fu.find(root.file("nope.txt")), "");
    // The length 13 is 8 for kick.mp3, 1 for the zero byte and 4 for .png. Without it the string
    // would end at the zero byte and name a file that exists.
    EXPECT_EQ(fu.find(std::string("kick.mp3\0.png", 13)), "");
    // Longer than Linux allows for one name (255 bytes) or a path (4096), so the system's error
    // has to come out as a plain miss.
    EXPECT_EQ(fu.find(std::string(5000, 'a')), "");
    EXPECT_EQ(fu.find("../../../../../../../../../../../../etc/hostname-nope"), "");
    EXPECT_EQ(fu.find("/"), "");
}

TEST_F(FilesTest, AbsoluteSearchPathsAndBaseDirectoryChanges) {
    Files& fu = Files::shared();
    // No base folder is set here, so an absolute search path has to work without one.
    fu.setSearchPaths({root.file("Resources/Scale2")});
    EXPECT_EQ(fu.find("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));

    fu.setSearchPaths({"Resources"});
    fu.setBaseDir(root.file("Resources/Scale2"));  // no Resources folder under it
    // The relative entry is joined to the current base folder, giving
    // Resources/Scale2/Resources/sheet.plist, which does not exist.
    EXPECT_EQ(fu.find("sheet.plist"), "");
    fu.setBaseDir(root.path());
    EXPECT_EQ(fu.find("sheet.plist"), root.file("Resources/sheet.plist"));
}

TEST_F(FilesTest, ChangingPathsClearsTheCache) {
    Files& fu = configured();
    // This first hit is what the following changes must not return again.
    EXPECT_EQ(fu.find("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));
    fu.setSubfolders({});
    EXPECT_EQ(fu.find("sheet.plist"), root.file("Resources/sheet.plist"));
    fu.setSubfolders({"Scale2"});
    EXPECT_EQ(fu.find("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));
    fu.setSearchPaths({""});
    // With the base folder alone, the candidates are Scale2/sheet.plist and sheet.plist directly
    // under root, and neither exists.
    EXPECT_EQ(fu.find("sheet.plist"), "");
    fu.addSearchPath("Resources", true);
    EXPECT_EQ(fu.find("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));

    // A file that appears later is found (misses are not cached); a purge forgets removed ones.
    EXPECT_EQ(fu.find("later.png"), "");
    writeFile(root.file("Resources/later.png"), "x");
    EXPECT_EQ(fu.find("later.png"), root.file("Resources/later.png"));
    fs::remove(root.file("Resources/later.png"));
    fu.forgetFound();
    EXPECT_EQ(fu.find("later.png"), "");
}

TEST_F(FilesTest, ReadsWholeFilesAndLogsMissingOnes) {
    Files& fu = configured();
    // The explicit length of 11 keeps the bytes after the zero byte, which a plain literal would
    // lose.
    const std::string bytes("PNG\0\x01\xff tail", 11);
    writeFile(root.file("Resources/Scale2/bin.dat"), bytes);
    std::vector<uint8_t> data = fu.readBytes("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(fu.readText("bin.dat"), bytes);
    writeFile(root.file("Resources/empty.txt"), "");
    EXPECT_EQ(fu.readText("empty.txt"), "");
    // An empty file and a missing one both read as "", so the log is what tells them apart. This
    // check must stay ahead of the missing reads below.
    EXPECT_FALSE(logs.contains("file:"));

    EXPECT_TRUE(fu.readBytes("missing.bin").empty());
    EXPECT_EQ(fu.readText("missing.txt"), "");
    EXPECT_TRUE(logs.contains("file: \"missing.txt\" not found in the search paths"));
}

TEST_F(FilesTest, ResetInstanceStartsFresh) {
    configured();
    Files::shared().setDataDir(root.file("data"));
    Files::resetShared();
    Files& fresh = Files::shared();
    EXPECT_EQ(fresh.getSearchPaths(), std::vector<std::string>{""});
    EXPECT_TRUE(fresh.getSubfolders().empty());
    EXPECT_EQ(fresh.getBaseDir(), "");
}

TEST_F(FilesTest, PerUserFoldersFollowTheXdgVariables) {
    TempDir home;
    ScopedEnv homeEnv("HOME", home.path().c_str());
    Files& fu = Files::shared();
    // Named so that it outlives the table, which keeps a bare pointer to its text.
    const std::string xdgData = home.path() + "xdg-data";
    struct Case {
        const char* dataHome;  // nullptr: unset
        std::string expectedWritable;
    };
    const Case cases[] = {
        {nullptr, home.path() + ".local/share/marrowdale/"},
        {"relative/data", home.path() + ".local/share/marrowdale/"},  // ignored
        {"", home.path() + ".local/share/marrowdale/"},
        {xdgData.c_str(), home.path() + "xdg-data/marrowdale/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        // Made anew on each pass. The same Files object answers every case, so the folder has to
        // follow the variable as it is at the call.
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        std::string writable = fu.getDataDir();
        EXPECT_EQ(writable, c.expectedWritable);
        EXPECT_TRUE(fs::is_directory(writable));
    }

    {
        ScopedEnv config("XDG_CONFIG_HOME", (home.path() + "cfg").c_str());
        ScopedEnv state("XDG_STATE_HOME", (home.path() + "st").c_str());
        EXPECT_EQ(fu.getConfigDir(), home.path() + "cfg/marrowdale/");
        EXPECT_FALSE(fs::exists(home.path() + "cfg"));  // configuration is only read
        EXPECT_EQ(fu.getStateDir(), home.path() + "st/marrowdale/");
        EXPECT_TRUE(fs::is_directory(home.path() + "st/marrowdale"));
    }
    // The block above has put the caller's values back, so both are unset here to reach the
    // defaults under HOME on any machine.
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(fu.getConfigDir(), home.path() + ".config/marrowdale/");
    EXPECT_EQ(fu.getStateDir(), home.path() + ".local/state/marrowdale/");
}

TEST_F(FilesTest, DataDirOverrideWinsAndEndsWithASlash) {
    TempDir home;
    ScopedEnv homeEnv("HOME", home.path().c_str());
    // Set so that the override has something to win over, and something to fall back to at the
    // end.
    ScopedEnv data("XDG_DATA_HOME", (home.path() + "xdg").c_str());
    Files& fu = Files::shared();
    fu.setDataDir(root.file("my data"));
    EXPECT_EQ(fu.getDataDir(), root.file("my data/"));
    EXPECT_TRUE(fs::is_directory(root.file("my data")));
    fu.setDataDir(root.file("other/"));
    EXPECT_EQ(fu.getDataDir(), root.file("other/"));

    std::error_code ec;
    fs::path cwd = fs::current_path();
    fs::current_path(root.path());
    fu.setDataDir("rel");
    // The working folder is put back before the path is read, which shows that "rel" was resolved
    // when it was set and not when it was asked for.
    fs::current_path(cwd, ec);
    EXPECT_EQ(fu.getDataDir(), root.file("rel/"));

    // An empty name removes the override.
    fu.setDataDir("");
    EXPECT_EQ(fu.getDataDir(), home.path() + "xdg/marrowdale/");
}

TEST_F(FilesTest, UncreatableWritableFolderIsLoggedNotFatal) {
    writeFile(root.file("blocker"), "a file where a folder should be");
    Files& fu = Files::shared();
    // A plain file stands where the parent folder should be, so creation fails even for a user
    // with full rights. The path is still returned, and the log line carries the failure.
    fu.setDataDir(root.file("blocker/data"));
    EXPECT_EQ(fu.getDataDir(), root.file("blocker/data/"));
    EXPECT_TRUE(
        logs.contains("file: cannot create the writable folder " + root.file("blocker/data/")));
}

}  // namespace
