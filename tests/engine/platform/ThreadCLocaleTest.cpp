// A thread under ThreadCLocale keeps the C locale while the process's locale is another, and gets the
// process's back afterwards.

#include "engine/platform/ThreadCLocale.h"

#include <gtest/gtest.h>

#include <langinfo.h>

#include <clocale>
#include <string>
#include <thread>

namespace engine {
namespace {

std::string codeset() { return nl_langinfo(CODESET); }

TEST(ThreadCLocaleTest, HoldsTheCLocaleForItsThreadAlone) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale to switch the process to";
    std::string inside, afterwards;
    std::thread([&] {
        {
            const ThreadCLocale locale;
            inside = codeset();
        }
        afterwards = codeset();
    }).join();
    const std::string process = codeset();
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(process, "UTF-8");
    EXPECT_EQ(inside, "ANSI_X3.4-1968");  // the C locale's
    EXPECT_EQ(afterwards, "UTF-8");
}

}  // namespace
}  // namespace engine
