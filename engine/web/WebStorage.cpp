#include "engine/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::function<void(bool)>& readyCallback() {
    static std::function<void(bool)> callback;
    return callback;
}

EM_JS(void, md_storage_mount, (), {
    const store = Module['mdStore'] = {syncing : false, again : false, since : 0, saved : 0,
                                       failed : 0};
    try {
        FS.mkdir('/data');
    } catch (e) {
        // already there
    }
    FS.mount(IDBFS, {}, '/data');
    // True when a file or folder under /data changed at or after `t` (IDBFS compares the same
    // time stamps when it writes back).
    store.changedSince = (t) => {
        const walk = (node) => {
            if (node.timestamp >= t) return true;
            if (FS.isDir(node.mode) && node.contents) {
                for (const name in node.contents) {
                    if (walk(node.contents[name])) return true;
                }
            }
            return false;
        };
        try {
            return walk(FS.lookupPath('/data').node);
        } catch (e) {
            return false;
        }
    };
    store.flush = () => {
        if (store.syncing) {
            if (store.changedSince(store.since)) store.again = true;
            return;
        }
        if (!store.changedSince(store.since)) return;
        store.since = Date.now();
        store.syncing = true;
        FS.syncfs(false, (err) => {
            store.syncing = false;
            if (err) {
                store.failed++;
                console.warn('marrowdale: prefs: the saved files could not be written to ' +
                             'IndexedDB: ' + err);
            } else {
                store.saved++;
            }
            if (store.again) {
                store.again = false;
                store.flush();
            }
        });
    };
    // A page that is hidden may never be shown again, and one being closed gets no more
    // frames: write back now.
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') store.flush();
    });
    window.addEventListener('pagehide', () => store.flush());
    FS.syncfs(true, (err) => {
        if (err) console.warn('marrowdale: prefs: IndexedDB could not be read: ' + err);
        // What was just read in is not a change to write back.
        store.since = Date.now() + 1;
        Module['_md_storage_loaded'](err ? 0 : 1);
    });
});

EM_JS(void, md_storage_flush, (), {
    if (Module['mdStore']) Module['mdStore'].flush();
});

EM_JS(int, md_storage_count, (int which), {
    const s = Module['mdStore'];
    if (!s) return 0;
    return which === 0 ? s.saved : which === 1 ? s.failed : (s.syncing ? 1 : 0);
});

}  // namespace

void WebStorage::load(std::function<void(bool ok)> ready) {
    readyCallback() = std::move(ready);
    md_storage_mount();
}

void WebStorage::flushChanges() { md_storage_flush(); }
int WebStorage::savedCount() { return md_storage_count(0); }
int WebStorage::failedCount() { return md_storage_count(1); }
bool WebStorage::isSaving() { return md_storage_count(2) != 0; }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void md_storage_loaded(int ok) {
    if (!ok) engine::log("prefs: the saved files could not be read; starting from defaults");
    auto ready = std::move(engine::readyCallback());
    if (ready) ready(ok != 0);
}
