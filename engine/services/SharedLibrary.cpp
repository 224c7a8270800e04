#include "engine/services/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::open(const std::string& soname, std::string& why) {
    if (_handle) return true;
    // Bound at once, so that a missing function shows here rather than at its first call.
    _handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* reason = dlerror();
        why = soname + " cannot be loaded (" + (reason ? reason : "unknown reason") + ")";
        return false;
    }
    _soname = soname;
    return true;
}

void* SharedLibrary::lookup(const char* name, std::string& why) const {
    if (!_handle) {
        why = std::string("no library is open to find ") + name + " in";
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(_handle, name);
    if (!symbol) why = _soname + " has no function " + name;
    return symbol;
}

}  // namespace engine
