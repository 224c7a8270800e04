// Finding and reading the game's files: search paths, resolution sub-folders, whole-file reads,
// and the per-user folders (writable data, configuration, state/logs).
// It only reads assets; the key/value store and the statistics database do their own writing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A name is looked up as follows (the first regular file that exists wins):
//   for each search path P, in order:
//       for each resolution sub-folder S, in order:  P/S/name
//       then                                          P/name
// Relative search paths are taken relative to the base directory (the folder that holds
// "Resources"; the current directory unless set). Absolute names are not combined with
// anything: they are returned when the file exists. Not found gives "".
// Found names are cached; changing the search paths, the sub-folders or the base directory
// clears the cache.
//
// The per-user folders follow the XDG base-directory rules (relative XDG values are ignored):
//   writable  --data-dir DIR, else $XDG_DATA_HOME/marrowdale/, else ~/.local/share/marrowdale/
//   config    $XDG_CONFIG_HOME/marrowdale/, else ~/.config/marrowdale/   (never created)
//   state     $XDG_STATE_HOME/marrowdale/, else ~/.local/state/marrowdale/
// Each ends with '/'. The writable and state folders are created when first asked for.
//
// Thread-safe (one mutex).
class Files {
  public:
    // The process-wide instance (a documented singleton), created on first use.
    static Files& shared();
    // Tests: forget the instance and everything set on it; the next shared() starts fresh.
    static void resetShared();

    Files();

    // Default: one entry, "" (the base directory itself). Entries get a trailing '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;
    void addSearchPath(const std::string& path, bool front = false);

    // Sub-folders tried under every search path before the search path itself, e.g.
    // {"audio", "Scale2"}. Default: none.
    void setSubfolders(const std::vector<std::string>& folders);
    std::vector<std::string> getSubfolders() const;

    // The folder relative search paths start from. "" means the current directory.
    void setBaseDir(const std::string& dir);
    std::string getBaseDir() const;

    std::string find(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Whole file contents; empty (and a "file:" warning) when missing or unreadable.
    std::vector<uint8_t> readBytes(const std::string& name) const;
    std::string readText(const std::string& name) const;
    // The same, telling a failed read (false; the warning says why) from an empty file, so a
    // caller does not add a second, wrong reason of its own.
    bool read(const std::string& name, std::string& bytes) const;
    void forgetFound();

    // `--data-dir DIR`: overrides the writable folder ("" removes the override). A relative
    // DIR is taken from the current directory at the time of the call.
    void setDataDir(const std::string& dir);
    std::string getDataDir() const;
    std::string getConfigDir() const;
    std::string getStateDir() const;

    static constexpr const char* kAppFolder = "marrowdale";

  private:
    static std::unique_ptr<Files>& instanceSlot();
    std::string lookUp(const std::string& name) const;
    std::string readWhole(const std::string& name, bool& ok) const;

    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _resolutions;
    std::string _baseDir;
    std::string _writableOverride;
    mutable std::map<std::string, std::string> _cache;
};

}  // namespace engine
