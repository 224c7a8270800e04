// File lookup through search paths and resolution sub-folders on a real folder tree, whole-file
// reads, and the per-user folders taken from the XDG variables.
#include "engine/assets/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::FileUtils;
using engine::LogCapture;
using testing_support::TempDir;
using testing_support::writeFile;

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
  public:
    // The name is kept as a pointer, so it must outlive the object; the callers pass literals. The
    // value is needed only during the call, because setenv copies it. A null value unsets the
    // variable, which is not the same as setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before the change, because setenv and unsetenv may make the
        // pointer from getenv invalid.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

  private:
    const char* _name;
    // Empty when the variable was not set, so the destructor can tell that from one set to an
    // empty string.
    std::optional<std::string> _old;
};

// Gives each test a real folder tree under a temporary root and a FileUtils instance in its
// starting state. FileUtils is one shared object, so it is reset before the test, to drop what
// earlier tests set, and again afterwards, so that no later test searches a root that is gone.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        FileUtils::resetInstance();
        for (const char* f :
             {"Resources/audio/kick.mp3", "Resources/Scale2/sheet.plist", "Resources/sheet.plist",
              "Resources/Scale1/small.png", "Resources/audio/both.txt", "Resources/Scale2/both.txt",
              "top.txt", "outside.txt", "Resources/Scale2/deep/inner.png"}) {
            // Each file holds its own relative path as its content.
            writeFile(root.file(f), f);
        }
        // A folder with an image's name, to show that a lookup accepts files and not just any
        // entry that exists.
        fs::create_directories(root.file("Resources/Scale2/folder.png"));
    }
    void TearDown() override {
        FileUtils::resetInstance();
        engine::Log::setStderrEnabled(true);
    }

    // What the game does at launch: "Resources" in front of the default list, then the
    // sub-folders for sound and for the screen class.
    FileUtils& configured() {
        FileUtils& fu = FileUtils::getInstance();
        fu.setBaseDirectory(root.path());
        auto paths = fu.getSearchPaths();
        // Inserting in front keeps the default entry "", which stands for the base folder, as the
        // last place searched.
        paths.insert(paths.begin(), "Resources");
        fu.setSearchPaths(paths);
        fu.setSearchResolutionsOrder({"audio", "Scale2"});
        return fu;
    }

    TempDir root;
    LogCapture logs;
};

TEST_F(FileUtilsTest, LaunchSetupGivesResourcesThenTheBaseFolder) {
    FileUtils& fu = FileUtils::getInstance();
    EXPECT_EQ(fu.getSearchPaths(), std::vector<std::string>{""});
    configured();
    // The setters add the closing slash to each folder name but leave the empty entry empty.
    EXPECT_EQ(fu.getSearchPaths(), (std::vector<std::string>{"Resources/", ""}));
    EXPECT_EQ(fu.getSearchResolutionsOrder(), (std::vector<std::string>{"audio/", "Scale2/"}));
    EXPECT_EQ(fu.getBaseDirectory(), root.path());
}

TEST_F(FileUtilsTest, NamesResolveInSearchOrder) {
    FileUtils& fu = configured();
    const std::string r = root.path();
    struct Case {
        const char* name;
        std::string expected;
    };
    // Under a search path the sub-folders are tried in order, then the path itself. A name may
    // carry folders of its own: "deep/inner.png" is found below Scale2, and "Scale1/small.png"
    // below Resources directly, though Scale1 is not in the order. "Resources/audio/kick.mp3" does
    // not exist below Resources, so it is found through the second path, the base folder.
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
        EXPECT_EQ(fu.fullPathForFilename(c.name), c.expected);
        // An empty result is the sign for not found, and isFileExist has to agree with it.
        EXPECT_EQ(fu.isFileExist(c.name), !c.expected.empty());
    }
}

TEST_F(FileUtilsTest, OddNamesResolveOrFailWithoutHarm) {
    FileUtils& fu = configured();
    std::string up = fu.fullPathForFilename("../outside.txt");
    ASSERT_FALSE(up.empty());
    // The file is compared instead of the text, since the path returned may still contain "..".
    EXPECT_TRUE(fs::equivalent(up, root.file("outside.txt")));

    // An absolute name is taken as it stands; the search paths do not apply.
    EXPECT_EQ(fu.fullPathForFilename(root.file("top.txt")), root.file("top.txt"));
    EXPECT_EQ(fu.fullPathForFilename(root.file("nope.txt")), "");
    // The length of 13 keeps the zero byte and what follows it. kick.mp3 exists, so a lookup that
    // stopped at the zero byte would wrongly find it.
    EXPECT_EQ(fu.fullPathForFilename(std::string("kick.mp3\0.png", 13)), "");
    // Far longer than a file name may be on Linux; the system's error has to end as a plain not
    // found.
    EXPECT_EQ(fu.fullPathForFilename(std::string(5000, 'a')), "");
    EXPECT_EQ(fu.fullPathForFilename("../../../../../../../../../../../../etc/hostname-nope"), "");
    EXPECT_EQ(fu.fullPathForFilename("/"), "");
}

TEST_F(FileUtilsTest, AbsoluteSearchPathsAndBaseDirectoryChanges) {
    FileUtils& fu = FileUtils::getInstance();
    // No base directory is set here, so an absolute search path has to work without one.
    fu.setSearchPaths({root.file("Resources/Scale2")});
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));

    fu.setSearchPaths({"Resources"});
    fu.setBaseDirectory(root.file("Resources/Scale2"));  // no Resources folder under it
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), "");
    // The relative search path is joined to the base directory in force at lookup time, and the
    // earlier miss does not stick.
    fu.setBaseDirectory(root.path());
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), root.file("Resources/sheet.plist"));
}

// The same name is looked up after each change, so a cached path from the previous setup would
// give the wrong answer.
TEST_F(FileUtilsTest, ChangingPathsClearsTheCache) {
    FileUtils& fu = configured();
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));
    fu.setSearchResolutionsOrder({});
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), root.file("Resources/sheet.plist"));
    fu.setSearchResolutionsOrder({"Scale2"});
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));
    fu.setSearchPaths({""});
    // Neither the base folder nor a Scale2 folder directly below it holds this file.
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), "");
    fu.addSearchPath("Resources", true);
    EXPECT_EQ(fu.fullPathForFilename("sheet.plist"), root.file("Resources/Scale2/sheet.plist"));

    // A file that appears later is found (misses are not cached); a purge forgets removed ones.
    EXPECT_EQ(fu.fullPathForFilename("later.png"), "");
    writeFile(root.file("Resources/later.png"), "x");
    EXPECT_EQ(fu.fullPathForFilename("later.png"), root.file("Resources/later.png"));
    fs::remove(root.file("Resources/later.png"));
    fu.purgeCachedEntries();
    EXPECT_EQ(fu.fullPathForFilename("later.png"), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndLogsMissingOnes) {
    FileUtils& fu = configured();
    // Eleven bytes with a zero among them; the explicit length stops the string from ending at
    // that zero.
    const std::string bytes("PNG\0\x01\xff tail", 11);
    writeFile(root.file("Resources/Scale2/bin.dat"), bytes);
    std::vector<uint8_t> data = fu.getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(fu.getStringFromFile("bin.dat"), bytes);
    writeFile(root.file("Resources/empty.txt"), "");
    EXPECT_EQ(fu.getStringFromFile("empty.txt"), "");
    // An empty file and a missing one both read as empty, and only the log tells them apart. This
    // check has to come before the missing names are read.
    EXPECT_FALSE(logs.contains("file:"));

    EXPECT_TRUE(fu.getDataFromFile("missing.bin").empty());
    EXPECT_EQ(fu.getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(logs.contains("file: \"missing.txt\" not found in the search paths"));
}

TEST_F(FileUtilsTest, ResetInstanceStartsFresh) {
    configured();
    FileUtils::getInstance().setWritablePath(root.file("data"));
    FileUtils::resetInstance();
    // The instance is fetched again after the reset instead of using a reference taken earlier.
    FileUtils& fresh = FileUtils::getInstance();
    EXPECT_EQ(fresh.getSearchPaths(), std::vector<std::string>{""});
    EXPECT_TRUE(fresh.getSearchResolutionsOrder().empty());
    EXPECT_EQ(fresh.getBaseDirectory(), "");
}

TEST_F(FileUtilsTest, PerUserFoldersFollowTheXdgVariables) {
    TempDir home;
    // HOME points into a temporary folder, so the folders created below do not land in the real
    // home.
    ScopedEnv homeEnv("HOME", home.path().c_str());
    FileUtils& fu = FileUtils::getInstance();
    // Held in a variable because the table keeps a pointer into it for the whole loop.
    const std::string xdgData = home.path() + "xdg-data";
    struct Case {
        const char* dataHome;  // nullptr: unset
        std::string expectedWritable;
    };
    // Unset, relative and empty values all fall back to the folder under HOME; only an absolute
    // path is used.
    const Case cases[] = {
        {nullptr, home.path() + ".local/share/marrowdale/"},
        {"relative/data", home.path() + ".local/share/marrowdale/"},  // ignored
        {"", home.path() + ".local/share/marrowdale/"},
        {xdgData.c_str(), home.path() + "xdg-data/marrowdale/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        // The same instance gives a different answer in each round, so the environment is read on
        // each call. The call also creates the folder.
        std::string writable = fu.getWritablePath();
        EXPECT_EQ(writable, c.expectedWritable);
        EXPECT_TRUE(fs::is_directory(writable));
    }

    {
        ScopedEnv config("XDG_CONFIG_HOME", (home.path() + "cfg").c_str());
        ScopedEnv state("XDG_STATE_HOME", (home.path() + "st").c_str());
        EXPECT_EQ(fu.getConfigPath(), home.path() + "cfg/marrowdale/");
        EXPECT_FALSE(fs::exists(home.path() + "cfg"));  // configuration is only read
        EXPECT_EQ(fu.getStatePath(), home.path() + "st/marrowdale/");
        // Asking for the state folder creates it, unlike the configuration folder.
        EXPECT_TRUE(fs::is_directory(home.path() + "st/marrowdale"));
    }
    // Leaving the block put back whatever the machine had set, so both are unset here to reach the
    // defaults under HOME.
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(fu.getConfigPath(), home.path() + ".config/marrowdale/");
    EXPECT_EQ(fu.getStatePath(), home.path() + ".local/state/marrowdale/");
}

TEST_F(FileUtilsTest, DataDirOverrideWinsAndEndsWithASlash) {
    TempDir home;
    ScopedEnv homeEnv("HOME", home.path().c_str());
    ScopedEnv data("XDG_DATA_HOME", (home.path() + "xdg").c_str());
    FileUtils& fu = FileUtils::getInstance();
    fu.setWritablePath(root.file("my data"));
    // A missing closing slash is added, and one already there is not doubled.
    EXPECT_EQ(fu.getWritablePath(), root.file("my data/"));
    EXPECT_TRUE(fs::is_directory(root.file("my data")));
    fu.setWritablePath(root.file("other/"));
    EXPECT_EQ(fu.getWritablePath(), root.file("other/"));

    std::error_code ec;
    fs::path cwd = fs::current_path();
    fs::current_path(root.path());
    fu.setWritablePath("rel");
    // The working directory is put back before the path is read, which shows that a relative
    // folder is fixed when it is set. It also belongs to the whole process, so other tests depend
    // on its return.
    fs::current_path(cwd, ec);
    EXPECT_EQ(fu.getWritablePath(), root.file("rel/"));

    // An empty path removes the override, and the XDG variable counts again.
    fu.setWritablePath("");
    EXPECT_EQ(fu.getWritablePath(), home.path() + "xdg/marrowdale/");
}

TEST_F(FileUtilsTest, UncreatableWritableFolderIsLoggedNotFatal) {
    // A regular file in the place of the parent makes creating the folder fail whatever the user's
    // permissions are.
    writeFile(root.file("blocker"), "a file where a folder should be");
    FileUtils& fu = FileUtils::getInstance();
    fu.setWritablePath(root.file("blocker/data"));
    // The path is still returned although the folder does not exist; the failure shows only in the
    // log.
    EXPECT_EQ(fu.getWritablePath(), root.file("blocker/data/"));
    EXPECT_TRUE(
        logs.contains("file: cannot create the writable folder " + root.file("blocker/data/")));
}

}  // namespace
