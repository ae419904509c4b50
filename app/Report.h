#pragma once
// How the runner tells the person at the command line why a run stopped: one line on standard error.

#include <cstdio>
#include <string>

namespace app {

inline void report(const std::string& line) { std::fprintf(stderr, "brawler: %s\n", line.c_str()); }

}  // namespace app
