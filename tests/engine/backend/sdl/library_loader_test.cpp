// Libraries opened at run time: found functions, missing libraries and functions, and
// the load shared by whoever waits for it.

#include "engine/backend/sdl/library_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {
using eng::LibraryLoader;

// One row of the table below. A failing row gives a piece of the expected error text, so the test
// can tell a missing library from a missing function.
struct LoadCase {
    const char* what;
    const char* soname;
    std::vector<const char*> functions;
    bool usable;
    const char* errorHas; // empty when usable
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase; without it a failing case prints as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.what;
}

class LibraryLoaderCases : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LibraryLoaderCases, UsableOnlyWithEveryFunction) {
    const LoadCase& c = GetParam();
    // Declared before the loader whose callback captures it by reference, so it outlives the
    // loader. It is read only after wait() has returned.
    std::vector<void*> found;
    LibraryLoader loader(c.soname, [&](const LibraryLoader::Find& find) {
        for (const char* name : c.functions)
            found.push_back(find(name));
    });
    loader.start();
    // The load counts as usable only when each requested name was found: "cos" alone is enough in
    // the first row, but "cos" plus an unknown name makes the whole load fail.
    EXPECT_EQ(loader.wait(), c.usable);
    if (c.usable) {
        EXPECT_TRUE(loader.error().empty()) << loader.error();
        for (void* address : found)
            EXPECT_NE(address, nullptr);
    } else {
        EXPECT_NE(loader.error().find(c.errorHas), std::string::npos) << loader.error();
    }
}

// The last argument names each case from its first field, so those texts must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(Loads, LibraryLoaderCases,
                         ::testing::Values(LoadCase{"AllFound", "libm.so.6", {"cos", "sqrt"}, true, ""},
                                           LoadCase{"LibraryNotThere",
                                                    "libglyphfury-not-there.so.0",
                                                    {"cos"},
                                                    false,
                                                    "libglyphfury-not-there.so.0"},
                                           // The one missing is named, the ones found are not.
                                           LoadCase{"FunctionMissing",
                                                    "libm.so.6",
                                                    {"cos", "glyphfury_no_such_function"},
                                                    false,
                                                    "libm.so.6 lacks glyphfury_no_such_function"}),
                         [](const ::testing::TestParamInfo<LoadCase>& param) { return param.param.what; });

TEST(LibraryLoader, FoundFunctionsAreTheLibrarys) {
    double (*cosine)(double) = nullptr;
    LibraryLoader loader("libm.so.6", [&](const LibraryLoader::Find& find) {
        // The lookup returns an untyped address, so the cast must match the signature of cos
        // exactly; calling through a wrong type is undefined.
        cosine = reinterpret_cast<double (*)(double)>(find("cos"));
    });
    // No start() comes before this, so wait() has to bring the load about by itself.
    ASSERT_TRUE(loader.wait());
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_DOUBLE_EQ(cosine(M_PI), -1.0);
}

// Started or not, started twice, waited for from several threads: it loads once and
// every waiter sees it loaded.
TEST(LibraryLoader, LoadsOnceForEveryWaiter) {
    for (const bool started : {false, true}) {
        // Atomic because the callback may run on a thread other than the one that reads the count.
        std::atomic<int> fills = 0;
        LibraryLoader loader("libm.so.6", [&](const LibraryLoader::Find& find) {
            ++fills;
            EXPECT_NE(find("cos"), nullptr);
        });
        if (started) {
            loader.start();
            loader.start();
        }
        std::atomic<int> loaded = 0;
        std::vector<std::thread> waiters;
        for (int i = 0; i < 4; ++i)
            waiters.emplace_back([&] { loaded += loader.wait() ? 1 : 0; });
        // Joining comes before the counts are read, and before the locals the threads hold by
        // reference go away.
        for (std::thread& waiter : waiters)
            waiter.join();
        EXPECT_EQ(loaded, 4) << "started " << started;
        EXPECT_EQ(fills, 1) << "started " << started;
        // A wait that comes after the load is over still answers true.
        EXPECT_TRUE(loader.wait());
    }
}

} // namespace
