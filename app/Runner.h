#pragma once
// One run of the game: sets up the world and its services from the options, opens the first scene, runs the
// frame loop (with an automation script when given) and saves on the way out.
//
// Exit codes: 0 success; 1 the game could not start (broken content, unusable save folder), a script failed,
// or the progress could not be saved; 2 a bad command line or script file.

#include "app/Options.h"

#include <atomic>

namespace app {

class Runner {
public:
    explicit Runner(Options options) : options_(std::move(options)) {}
    int run();

    // Asks a running loop to end after its current frame (signals, the window's close button).
    static void requestStop() { stopRequested_ = true; }

    static constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
    static constexpr std::uint32_t HeadlessSeed = 1;

private:
    Options options_;
    static inline std::atomic<bool> stopRequested_{false};
};

}  // namespace app
