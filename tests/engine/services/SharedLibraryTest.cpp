// Libraries opened while the program runs: a library that is there and its functions, and the
// messages for one that is not there, a function it lacks, and a lookup with nothing open.
#include "engine/services/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using engine::SharedLibrary;

namespace {

TEST(SharedLibrary, FindsTheFunctionsOfALibraryThatIsThere) {
    SharedLibrary c;
    std::string why;
    ASSERT_TRUE(c.open("libc.so.6", why)) << why;
    EXPECT_TRUE(c.isOpen());
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(c.find("strlen", length, why)) << why;
    EXPECT_EQ(length("four"), 4u);
}

TEST(SharedLibrary, SaysWhatIsMissing) {
    struct Case {
        const char* label;
        const char* library;  // null: nothing opened
        const char* function;
        std::string why;      // its start
    };
    const Case cases[] = {
        {"no such library", "libmarrowdale-nowhere.so.9", nullptr,
         "libmarrowdale-nowhere.so.9 cannot be loaded ("},
        {"no such function", "libc.so.6", "marrowdale_no_such_function",
         "libc.so.6 has no function marrowdale_no_such_function"},
        {"nothing open", nullptr, "strlen", "no library is open to find strlen in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SharedLibrary library;
        std::string why;
        if (c.library && !c.function) {
            EXPECT_FALSE(library.open(c.library, why));
            EXPECT_FALSE(library.isOpen());
        } else {
            if (c.library) {
                ASSERT_TRUE(library.open(c.library, why)) << why;
            }
            void (*fn)() = nullptr;
            EXPECT_FALSE(library.find(c.function, fn, why));
            EXPECT_EQ(fn, nullptr);
        }
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
}

}  // namespace
