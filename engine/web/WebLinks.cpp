#include "engine/web/WebLinks.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

namespace engine {

namespace {

// "noopener": the opened page gets no handle back to the game's window.
EM_JS(int, md_open_window, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool WebLinks::open(const std::string& url) {
    if (md_open_window(url.c_str())) {
        log("url: opened %s in a new tab", url.c_str());
        return true;
    }
    log("url: the browser did not open %s", url.c_str());
    return false;
}

void WebLinks::install() { UrlOpener::shared().setOpener(&WebLinks::open); }

}  // namespace engine
