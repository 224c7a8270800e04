// Checks, under node, that the wasm SQLite opens a store the game's way on the web's in-memory
// file system and on NODEFS (real files), that the write-ahead log carries committed values
// into the next open without a checkpoint, and that a second connection to an open store is
// refused. Run by web/probe/check:
//   node store_check.js memfs
//   node store_check.js write DIR N      (leaves the store open, as a closed tab does)
//   node store_check.js read DIR N
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ProbeStore.h"

namespace {

int passed = 0;
int failed = 0;

void expect(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    (ok ? passed : failed)++;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Opening, a value through a reopen, and a second connection while the first holds the file.
void checkMemfs() {
    const std::string path = "/tmp/memfs.sqlite";
    {
        probe::ProbeStore store(path);
        expect(store.ok(), "memfs: open [" + store.error() + "]");
        expect(store.journalMode() == "wal", "memfs: journal mode is wal");
        bool all = true;
        for (int i = 0; i < 100; ++i) all = all && store.set("key" + std::to_string(i), i * 7);
        expect(all, "memfs: 100 sets");

        probe::ProbeStore second(path);
        expect(!second.ok(), "memfs: a second connection is refused [" + second.error() + "]");
        expect(exists(path + "-wal") && !exists(path + "-shm"),
               "memfs: a -wal file and no -shm file while open");
    }
    probe::ProbeStore again(path);
    expect(again.ok() && again.get("key99") == 99 * 7, "memfs: values survive a reopen");
    expect(!again.get("missing").has_value(), "memfs: a missing key reads as missing");
}

void mountHostFolder(const char* dir) {
    EM_ASM(
        {
            FS.mkdir('/host');
            FS.mount(NODEFS, {root : UTF8ToString($0)}, '/host');
        },
        dir);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "memfs") {
        checkMemfs();
    } else if ((mode == "write" || mode == "read") && argc == 4) {
        mountHostFolder(argv[2]);
        const std::string path = "/host/prefs.sqlite";
        long long value = std::atoll(argv[3]);
        if (mode == "write") {
            // Deliberately never closed: the next run must replay the log.
            auto* store = new probe::ProbeStore(path);
            expect(store->ok() && store->set("launches", value),
                   "nodefs: write launches=" + std::to_string(value) + " [" + store->error() +
                       "]");
            expect(exists(path + "-wal"), "nodefs: the commit sits in the -wal file");
        } else {
            probe::ProbeStore store(path);
            expect(store.ok(), "nodefs: reopen [" + store.error() + "]");
            expect(store.get("launches") == value,
                   "nodefs: launches=" + std::to_string(value) + " after the unclosed run");
        }
    } else {
        std::fprintf(stderr, "usage: store_check memfs | write DIR N | read DIR N\n");
        return 2;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
