// Libraries opened at run time: a function found and called, a library or a function that is not
// there named in the error, and a table loaded once however many threads ask at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "system/DynamicLibrary.h"

namespace sw {
namespace {

TEST(DynamicLibrary, FindsAFunctionAndCallsIt) {
    DynamicLibrary libm("libm.so.6");
    ASSERT_TRUE(libm.isOpen()) << libm.error();
    double (*cosine)(double) = nullptr;
    // The pointer's type gives the signature; a wrong one would compile, as the lookup goes by
    // name alone.
    ASSERT_TRUE(libm.find(cosine, "cos"));
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(libm.error(), "");

    // The handle moves with its library; the one left behind owns nothing.
    DynamicLibrary moved = std::move(libm);
    EXPECT_FALSE(libm.isOpen());
    EXPECT_TRUE(moved.isOpen());
    EXPECT_TRUE(moved.find(cosine, "cos"));
}

TEST(DynamicLibrary, SaysWhichLibraryOrFunctionIsMissing) {
    DynamicLibrary absent("libstickerwrite-absent.so.9");
    EXPECT_FALSE(absent.isOpen());
    EXPECT_NE(absent.error().find("libstickerwrite-absent.so.9"), std::string::npos) << absent.error();
    void (*function)() = nullptr;
    EXPECT_FALSE(absent.find(function, "anything"));

    DynamicLibrary libm("libm.so.6");
    ASSERT_TRUE(libm.isOpen()) << libm.error();
    EXPECT_FALSE(libm.find(function, "no_such_function_here"));
    // Still null from its declaration: neither failed find has written to it.
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(libm.error(), "libm.so.6 has no no_such_function_here");
}

// Counts the runs of Maths::openLibrary; atomic because a faulty loader could enter it from
// several threads at once.
std::atomic<int> opens{0};

// A table as LoadedLibrary takes it: openLibrary supplies the library, lookUp fills the pointers
// from it and returns true only if it found what it needs.
struct Maths {
    double (*cosine)(double) = nullptr;
    static DynamicLibrary openLibrary() {
        ++opens;
        return DynamicLibrary("libm.so.6");
    }
    bool lookUp(DynamicLibrary& library) { return library.find(cosine, "cos"); }
};

// The name that exists is looked up first, so cosine is already set when the second find makes
// lookUp return false. That order lets the test see whether a half-filled table is cleared.
struct HalfThere {
    double (*cosine)(double) = nullptr;
    double (*missing)(double) = nullptr;
    static DynamicLibrary openLibrary() { return DynamicLibrary("libm.so.6"); }
    bool lookUp(DynamicLibrary& library) {
        return library.find(cosine, "cos") && library.find(missing, "cosh_of_nothing");
    }
};

// Fails a step earlier than HalfThere: there is no open library to search, and the text given to
// missing() becomes the table's error.
struct Absent {
    void (*function)() = nullptr;
    static DynamicLibrary openLibrary() { return DynamicLibrary::missing("libabsent.so.1 is not installed"); }
    bool lookUp(DynamicLibrary& library) { return library.find(function, "function"); }
};

TEST(LoadedLibrary, OpensOnceForEveryThreadThatAsks) {
    std::vector<const LoadedLibrary<Maths>*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector keeps its size, so no lock is needed;
    // the joins make the writes visible here.
    for (auto& one : seen) threads.emplace_back([&one] { one = &LoadedLibrary<Maths>::get(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(opens.load(), 1);
    // One address for all eight threads means they share one table, which the count of opens alone
    // would not show.
    for (const auto* one : seen) EXPECT_EQ(one, seen[0]);
    ASSERT_TRUE(seen[0]->ok()) << seen[0]->error;
    EXPECT_EQ(seen[0]->calls.cosine(0.0), 1.0);
}

TEST(LoadedLibrary, ATableWithAMissingPartIsNoneOfIt) {
    const auto& half = LoadedLibrary<HalfThere>::get();
    EXPECT_FALSE(half.ok());
    // opened tells the two failures apart: true here, where the library loaded but lacks a
    // function, and false for Absent below.
    EXPECT_TRUE(half.opened);
    EXPECT_EQ(half.error, "libm.so.6 has no cosh_of_nothing");
    EXPECT_EQ(half.calls.cosine, nullptr) << "no call is left to reach a library that is not usable";

    const auto& absent = LoadedLibrary<Absent>::get();
    EXPECT_FALSE(absent.ok());
    EXPECT_FALSE(absent.opened);
    EXPECT_EQ(absent.error, "libabsent.so.1 is not installed");
}

}  // namespace
}  // namespace sw
