// Starting xdg-open for an address, as one argv entry and never through a shell (the desktop
// build; the browser opens links itself, engine/web/WebLinks).
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

extern char** environ;

namespace engine {

bool UrlOpener::launchXdgOpen(const std::string& url, std::function<void()> onFailedExit) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log("url: cannot start xdg-open for \"%s\": %s", printable(url).c_str(), std::strerror(rc));
        return false;
    }
    // Reap the child so it does not linger as a zombie; the browser outlives it anyway.
    std::thread([pid, shownUrl = printable(url), onFailedExit = std::move(onFailedExit)] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        // xdg-open's own codes: 3 no tool for the job (no browser), 4 the browser failed.
        log("url: xdg-open could not open \"%s\" (%s %d)", shownUrl.c_str(),
            WIFEXITED(status) ? "exit status" : "signal",
            WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        if (onFailedExit) onFailedExit();
    }).detach();
    return true;
}

}  // namespace engine
