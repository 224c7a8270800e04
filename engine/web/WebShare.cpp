/*
 * Passes a PNG and its text from C++ to JavaScript, which offers them through the system's share
 * sheet or, failing that, as a download. The C++ side returns at once; how the offer ended shows
 * only in the browser console.
 */
#include "engine/web/WebShare.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The slice copies the bytes out of the wasm heap, because the share or download goes on after
// this call returns, when the caller may have freed the vector.
EM_JS(void, md_offer_share, (const char* text, const char* bytes, int size, const char* name), {
    const words = UTF8ToString(text);
    const fileName = UTF8ToString(name);
    const file = new File([HEAPU8.slice(bytes, bytes + size)], fileName, {type : 'image/png'});
    const download = () => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(file);
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        console.log('marrowdale: share: the picture was offered as a download (' + fileName + ')');
    };
    const data = {text : words, files : [file]};
    if (navigator.share && navigator.canShare && navigator.canShare(data)) {
        // A rejection other than AbortError falls back to the download, so the player still gets
        // the picture.
        navigator.share(data)
            .then(() => console.log('marrowdale: share: shared through the system'))
            .catch((e) => {
                // The player closed the sheet (AbortError), or the share needs a fresh tap.
                if (e && e.name === 'AbortError') return;
                download();
            });
    } else {
        download();
    }
});

}  // namespace

void WebShare::offer(const std::string& text, const std::vector<char>& png,
                     const std::string& fileName) {
    if (png.empty()) {
        log("share: no picture to offer");
        return;
    }
    md_offer_share(text.c_str(), png.data(), int(png.size()), fileName.c_str());
}

}  // namespace engine
