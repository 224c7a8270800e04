// The browser has no xdg-open: links open through window.open (WebLinks), which the page sets
// as the opener. Anything that still asks for xdg-open is told no.
#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

namespace engine {

bool UrlOpener::launchXdgOpen(const std::string& url, std::function<void()>) {
    log("url: no xdg-open in the browser; not opening \"%s\"", printable(url).c_str());
    return false;
}

}  // namespace engine
