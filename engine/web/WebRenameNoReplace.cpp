// The browser's file system has no renameat2 and no hard links. Only this page writes to it
// (each tab has its own copy of the files), so checking for the target first and then renaming
// cannot race with anything.
#include "engine/services/RenameNoReplace.h"

#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace engine {

bool renameNoReplace(const std::string& from, const std::string& to) {
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine
