// Opening web addresses in the user's browser, never through a shell: the address goes to
// xdg-open as one argv entry (posix_spawnp). Only http(s) addresses are opened; the store's
// market://details?id=... links are turned into the store's web page first. When no browser
// can be started (no xdg-open, or it finds no browser), a failure handler hears of it so the
// player can be told.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class UrlOpener {
  public:
    // Receives an address that passed every check; true when it was handed on.
    using OpenFn = std::function<bool(const std::string& url)>;
    // Hears of an address that passed every check but could not be opened. It may run on
    // another thread (xdg-open reports back when it exits).
    using FailFn = std::function<void(const std::string& url)>;

    static constexpr size_t kMaxUrlLength = 2048;
    static constexpr size_t kMaxAppIdLength = 150;
    // The store page a fresh install opens (the configuration's documented default).
    static constexpr const char* kDefaultStoreTemplate =
        "https://store.example.org/apps/details?id={id}";

    UrlOpener();  // opens with spawnXdgOpen
    explicit UrlOpener(OpenFn opener);

    // Tests pass a function that records the calls.
    void setOpener(OpenFn opener);
    void setFailureHandler(FailFn handler);
    // The store's web page for an application id: "{id}" is replaced by the id.
    void setStoreTemplate(const std::string& tmpl);
    std::string storeTemplate() const;

    // Opens an http(s) address, or a market://details?id=ID link as the store template's page.
    // Anything else is refused with a "url:" log line; false then, or when the opener failed.
    bool openUrl(const std::string& url);

    // ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+$ and at most kMaxAppIdLength bytes.
    static bool isValidAppId(const std::string& id);
    // http:// or https:// with a host, printable ASCII without spaces, at most kMaxUrlLength.
    static bool isOpenableHttpUrl(const std::string& url);
    // The address for an application id taken from outside input (a download, configuration):
    // "{id}" in the template is replaced by the id, or the id is appended when the template has
    // none. "" with a "url:" log line when the id is refused or the result is no address that
    // openUrl would open.
    static std::string buildFromTemplate(const std::string& tmpl, const std::string& appId);

    // posix_spawnp("xdg-open", {"xdg-open", url}); the child is reaped in the background
    // (XdgOpen.cpp; the browser build has none and refuses, engine/web/WebXdgOpen.cpp).
    // False (with a log line) when xdg-open cannot be started. When it exits with a failure
    // later (it found no browser), that is logged and onFailedExit runs on the reaping thread;
    // the default opener reports it to the failure handler that way.
    static bool launchXdgOpen(const std::string& url, std::function<void()> onFailedExit);
    static bool spawnXdgOpen(const std::string& url) { return launchXdgOpen(url, {}); }

    // What a log line may show of an address from outside: printable, and not too long.
    static std::string printable(const std::string& s);

    // The process-wide opener (a documented singleton) the game's open-URL call goes through.
    static UrlOpener& shared();

  private:
    std::string storePageFor(const std::string& marketUrl) const;
    // Shared with reaping threads, which may outlive the opener.
    struct Failures {
        std::mutex mutex;
        FailFn handler;
        void report(const std::string& url);
    };

    mutable std::mutex _mutex;
    std::shared_ptr<Failures> _failures = std::make_shared<Failures>();
    OpenFn _opener;
    std::string _storeTemplate = kDefaultStoreTemplate;
};

}  // namespace engine
