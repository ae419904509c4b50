/*
 * Fills in LP_NUM_THREADS in the process's own environment when it is absent, and logs at debug
 * level which value stands.
 */
#include "app/SoftwareRendererThreads.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace app {

void chooseSoftwareRendererThreads() {
    constexpr const char* Variable = "LP_NUM_THREADS";
    if (const char* own = std::getenv(Variable)) {
        engine::log::debug(std::string("the software renderer's threads are the user's: LP_NUM_THREADS=") + own);
        return;
    }
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1. With 2
    // cores the variable becomes 2, with 16 it becomes 4.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::string threads = std::to_string(std::min(DefaultSoftwareRendererThreads, cores));
#if defined(_WIN32)
    _putenv_s(Variable, threads.c_str());
#else
    setenv(Variable, threads.c_str(), 0);
#endif
    engine::log::debug("the software renderer draws on at most " + threads + " threads (LP_NUM_THREADS)");
}

}  // namespace app
