/*
 * Measures elapsed time from a steady clock reading taken during static initialisation and logs it
 * beside a step's name.
 */
#include "app/StartupMarks.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace app {
namespace {

// A steady clock never goes back, so changing the system time cannot distort a mark.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

}  // namespace

double millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

void markStartup(std::string_view step) {
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.1f", millisecondsSinceStart());
    engine::log::debug(std::string(step) + " after " + milliseconds + " ms");
}

}  // namespace app
