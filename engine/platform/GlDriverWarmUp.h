#pragma once
// Loading the OpenGL driver is the longest step of opening the window on Mesa: the driver and the LLVM it
// compiles shaders with are a few hundred megabytes of shared libraries to map and relocate. SDL loads the
// driver only when it makes the window, after its own set-up (the X connection, the input method), which
// mostly waits on the X server. The warm-up loads it meanwhile on a thread of its own: it opens Mesa's
// surfaceless EGL display, which loads the same driver library without any window system, and lets that
// display go once the window has a context of its own, which keeps the driver loaded.
//
// Start it after every other thread of the start. While a library loads, the dynamic loader holds the lock
// that a new thread needs to set up its thread-local storage, so a thread started during the driver's load
// waits for all of it (seen: the content's reading thread held back 27 ms, and the start with it).
//
// It only ever saves time: where there is no libEGL, no surfaceless platform (another vendor's driver) or no
// thread to be had, it does nothing, and the window loads its driver itself as before.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

class GlDriverWarmUp {
public:
    // Starts the warm-up's thread.
    GlDriverWarmUp();
    // Lets the display go and waits for the thread.
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

    // The window has its context: the thread lets its display go as soon as it has opened it, without the
    // caller waiting.
    void release();

private:
    void warmUp();

    std::mutex mutex_;
    std::condition_variable released_;
    bool releaseAsked_ = false;
    std::thread thread_;
};

}  // namespace engine
