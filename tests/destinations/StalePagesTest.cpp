// The pages a longer run left past a shorter run's last: which names are such pages, and that
// only regular files of the output's own folder go.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "doubles/ScriptedProgram.h"
#include "model/Failure.h"
#include "destinations/StalePages.h"
#include "system/SystemCalls.h"

namespace sw::test {
namespace {

TEST(StalePages, OnlyThePagesOwnNamesPastTheRun) {
    const struct {
        const char* name;
        std::size_t pages;
        bool past;
    } cases[] = {
        {"s-2.png", 1, true},   {"s-667.png", 1, true},    {"s-3.png", 3, false},
        {"s-4.png", 3, true},   {"s-10.png", 9, true},     {"s-9.png", 10, false},
        {"s-1.png", 0, false},  {"s.png", 1, false},       {"s-02.png", 1, false},
        {"s-0.png", 0, false},  {"s-2.png.bak", 1, false}, {"s-2.PNG", 1, false},
        {"s-.png", 1, false},   {"s-2x.png", 1, false},    {"s--2.png", 1, false},
        {"xs-2.png", 1, false}, {"s-+2.png", 1, false},    {"s-99999999999999999999999.png", 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesPagePast(c.name, "out/s.png", c.pages), c.past) << c.name << " past " << c.pages;
    // The extension as it is written, whatever its case; a stem with points of its own.
    EXPECT_TRUE(namesPagePast("S.v2-3.PNG", "S.v2.PNG", 2));
    EXPECT_FALSE(namesPagePast("S.v2-3.png", "S.v2.PNG", 2));
}

TEST(StalePages, RegularFilesOfThatFolderGoAndNothingElse) {
    TempDir dir;
    const std::filesystem::path out = dir.path() / "out";
    std::filesystem::create_directories(out / "s-6.png");  // a folder of a page's name
    std::filesystem::create_directories(out / "sub");
    for (const char* name : {"s.png", "s-2.png", "s-3.png", "s-40.png", "s-02.png", "s-3.png.bak", "sub/s-5.png"})
        std::ofstream(out / name) << "page";
    std::ofstream(dir.path() / "kept.png") << "not a page";
    std::filesystem::create_symlink(dir.path() / "kept.png", out / "s-7.png");
    ASSERT_EQ(::mkfifo((out / "s-8.png").c_str(), 0600), 0);

    SystemCalls calls;
    removePagesPast(calls, out / "s.png", 2);
    EXPECT_EQ(namesIn(out), (std::set<std::string>{"s.png", "s-2.png", "s-02.png", "s-3.png.bak", "s-6.png", "s-7.png",
                                                   "s-8.png", "sub"}));
    EXPECT_TRUE(std::filesystem::exists(out / "sub/s-5.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "kept.png"));

    // A folder that cannot be read is named.
    try {
        removePagesPast(calls, dir.path() / "gone/s.png", 1);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("Cannot read the folder " + (dir.path() / "gone").string() + ": "),
                  std::string::npos)
            << failure.what();
    }
}

}  // namespace
}  // namespace sw::test
