// A shared library opened while the program runs (dlopen) and its functions found by name, for
// libraries only some of the work needs (downloads, sound): linked in, they and everything they
// pull in would be loaded and bound at every start, before the first frame. Desktop only.
#pragma once

#include <mutex>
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

// A library's calls, found once for the process on first use (from any thread) and kept to its
// end. `bind` fills the calls from the opened library and does whatever start-up the library
// needs; false, with `why`, refuses the library. `refused`, when given, hears the reason once.
template <class Calls>
class LibraryCalls {
  public:
    using Bind = bool (*)(const SharedLibrary& library, Calls& calls, std::string& why);
    using Refused = void (*)(const std::string& why);
    LibraryCalls(const char* soname, Bind bind, Refused refused = nullptr)
        : _soname(soname), _bind(bind), _refused(refused) {}

    // Null when the library cannot be used here; `why` then says why (the same answer every time).
    const Calls* get(std::string* why) {
        std::call_once(_once, [this] {
            _ok = _library.open(_soname, _why) && _bind(_library, _calls, _why);
            if (!_ok && _refused) _refused(_why);
        });
        if (!_ok && why) *why = _why;
        return _ok ? &_calls : nullptr;
    }

  private:
    const char* _soname;
    Bind _bind;
    Refused _refused;
    std::once_flag _once;
    SharedLibrary _library;
    Calls _calls{};
    bool _ok = false;
    std::string _why;
};

}  // namespace engine
