#pragma once
// The start's reading of the content (the project settings, then the check of the shipped content, see
// ContentCheck.h) on a thread of its own, so that it runs while the window and its OpenGL context open.
//
//     ContentReading reading(world);              // starts reading into the world
//     ... open the window: nothing here may touch the world ...
//     if (std::string error = reading.finish(); !error.empty()) stop the start with it
//
// Until finish() returns the world is the thread's alone. Meanwhile the log is serialized (both threads
// write to it), and the thread reads in a C locale of its own: SDL switches the process to the user's locale
// while it opens the X input method, and a locale with a decimal comma would otherwise change how the content's
// numbers read. When no thread can be started, the reading is done at once, in the constructor.

#include "engine/core/Log.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
class World;
}

namespace app {

class ContentReading {
public:
    explicit ContentReading(engine::World& world);
    // Waits for the thread when finish() was not called (a start stopped by something else).
    ~ContentReading();
    ContentReading(const ContentReading&) = delete;
    ContentReading& operator=(const ContentReading&) = delete;

    // Waits for the reading. The message of the content error that stopped it, or empty when the content is
    // sound; any other failure of the reading is thrown again here, on the caller's thread. Once only.
    [[nodiscard]] std::string finish();

private:
    void read();
    void join();

    engine::World& world_;
    std::mutex logMutex_;
    engine::log::Sink previousSink_;
    std::string error_;
    std::exception_ptr failure_;
    std::thread thread_;
    bool finished_ = false;
};

}  // namespace app
