#pragma once
// Start-up marks for the log at --verbose: how long after the process started each step of the start was done,
// so that the time to the first frame can be taken apart without a profiler.

#include <string_view>

namespace app {

// Milliseconds since the process started (its static initialisation, just before main).
double millisecondsSinceStart();

// Logs "<step> after <n> ms" at debug level.
void markStartup(std::string_view step);

}  // namespace app
