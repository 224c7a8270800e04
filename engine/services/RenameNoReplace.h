// Moving a file to a new name that must not exist yet: the move fails (EEXIST) rather than
// replace a file. The desktop asks the kernel for exactly that; the browser's in-memory file
// system (one program per tab, nothing else writes to it) checks first and then renames.
#pragma once

#include <string>

namespace engine {

// False with errno set when the move did not happen.
bool renameNoReplace(const std::string& from, const std::string& to);

}  // namespace engine
