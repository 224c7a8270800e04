// The background flush the SQLite files use after each commit: a real file, a missing one, one
// the system cannot flush, and requests from several threads at once.
#include "engine/services/FileSyncer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::FileSyncer;
using engine::LogCapture;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

class FileSyncerTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    TempDir dir;
    LogCapture logs;
};

TEST_F(FileSyncerTest, FlushesAWrittenFileAndCountsAMissingOneAsNothingToDo) {
    const std::string written = dir.file("log");
    writeFile(written, "frames");
    FileSyncer syncer(written);
    EXPECT_TRUE(syncer.flush());
    FileSyncer missing(dir.file("never-written"));
    EXPECT_TRUE(missing.flush());
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(FileSyncerTest, AFileTheSystemCannotFlushFailsAndIsSaidOnce) {
    FileSyncer syncer("/dev/null");  // refuses fdatasync (EINVAL)
    EXPECT_FALSE(syncer.flush());
    syncer.request();
    EXPECT_FALSE(syncer.flush());
    int said = 0;
    for (const std::string& line : logs.lines())
        if (line.find("files: flushing /dev/null to the disk failed") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

TEST_F(FileSyncerTest, RequestsFromSeveralThreadsAreAllCoveredBeforeTheSyncerGoes) {
    const std::string written = dir.file("log");
    writeFile(written, "frames");
    {
        FileSyncer syncer(written);
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([&] {
                for (int i = 0; i < 200; ++i) syncer.request();
                EXPECT_TRUE(syncer.flush());
            });
        for (std::thread& w : writers) w.join();
        syncer.request();  // still pending when it is destroyed: the destructor waits for it
    }
    EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
