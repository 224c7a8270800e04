// A shared library opened while the program runs (dlopen) and its functions found by name, for
// libraries only some of the work needs (downloads, sound): linked in, they and everything they
// pull in would be loaded and bound at every start, before the first frame. Desktop only.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
  public:
    SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    // The library stays loaded: callbacks into it may still run on other threads at exit.
    ~SharedLibrary() = default;

    // False, with `why` naming the library and the loader's reason, when it cannot be opened.
    bool open(const std::string& soname, std::string& why);
    // Sets fn to the function `name`; false, with `why`, when the library has no such symbol.
    template <class Fn>
    bool find(const char* name, Fn& fn, std::string& why) const {
        void* symbol = lookup(name, why);
        fn = reinterpret_cast<Fn>(symbol);
        return symbol != nullptr;
    }
    bool isOpen() const { return _handle != nullptr; }

  private:
    void* lookup(const char* name, std::string& why) const;
    void* _handle = nullptr;
    std::string _soname;
};

}  // namespace engine
