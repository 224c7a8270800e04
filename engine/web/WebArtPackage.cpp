/*
 * Downloads an art package in the page and unpacks it into the in-memory file system. load stores
 * the callback and starts the script, which fetches list and data together and returns at once.
 * The script later calls back into the exported C functions: on failure it first has
 * md_package_reason provide a buffer for the text, then md_package_loaded runs the callback.
 */
#include "engine/web/WebArtPackage.h"

#include <emscripten.h>

#include <cctype>
#include <utility>

namespace engine {

namespace {

std::string& reason() {
    static std::string text;
    return text;
}

std::function<void(bool, const std::string&)>& doneCallback() {
    static std::function<void(bool, const std::string&)> callback;
    return callback;
}

EM_JS(void, md_load_package, (const char* baseName), {
    const name = UTF8ToString(baseName);
    const fail = (why) => {
        const n = lengthBytesUTF8(why) + 1;
        stringToUTF8(why, Module['_md_package_reason'](n), n);
        Module['_md_package_loaded'](0);
    };
    const get = (file, kind) => fetch(file).then((answer) => {
        if (!answer.ok) throw new Error(file + ': HTTP ' + answer.status);
        return kind === 'json' ? answer.json() : answer.arrayBuffer();
    });
    Promise.all([ get(name + '.data.json', 'json'), get(name + '.data', 'bytes') ])
        .then(([ list, bytes ]) => {
            const all = new Uint8Array(bytes);
            for (const f of list.files) {
                // Written as a negated condition so that a missing start or end is refused too,
                // since comparing undefined gives false. The end is exclusive; an empty file has
                // start equal to end and passes.
                if (typeof f.filename !== 'string' || !f.filename.startsWith('/Resources/') ||
                    f.filename.includes('..') || !(f.start >= 0 && f.end <= all.length &&
                    f.start <= f.end)) {
                    throw new Error(name + '.data.json: a bad entry');
                }
                // "/Resources/Scale2/default1.png" gives "/Resources/Scale2", which must exist
                // before writeFile can create the file.
                const folder = f.filename.slice(0, f.filename.lastIndexOf('/'));
                FS.mkdirTree(folder);
                FS.writeFile(f.filename, all.subarray(f.start, f.end));
            }
            Module['mdPackage'] = {name : name, files : list.files.length, bytes : all.length};
            Module['_md_package_loaded'](1);
        })
        .catch((e) => fail(String(e && e.message ? e.message : e)));
});

}  // namespace

std::string WebArtPackage::nameFor(const std::string& folder) {
    std::string lower;
    // The cast matters: std::tolower is undefined for negative char values other than EOF.
    for (char c : folder) lower += char(std::tolower(static_cast<unsigned char>(c)));
    return "marrowdale-" + lower;
}

void WebArtPackage::load(const std::string& name,
                         std::function<void(bool ok, const std::string& why)> done) {
    // There is one callback slot, so a second load must wait until the first has reported.
    doneCallback() = std::move(done);
    md_load_package(name.c_str());
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE char* md_package_reason(int size) {
    // The size counts the terminating zero. The pointer holds only until the string is next
    // changed.
    engine::reason().assign(size_t(size > 0 ? size : 1), '\0');
    return engine::reason().data();
}

EMSCRIPTEN_KEEPALIVE void md_package_loaded(int ok) {
    // Going through c_str() drops the terminating zero that is part of the stored string's length.
    std::string why = engine::reason().c_str();
    // Taken out of the slot before the call, so the callback may start another load.
    auto done = std::move(engine::doneCallback());
    if (done) done(ok != 0, why);
}

}  // extern "C"
