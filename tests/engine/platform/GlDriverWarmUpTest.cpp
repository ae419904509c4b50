// The driver's warm-up loads EGL on its thread and ends whether or not the window got as far as releasing
// it (a window that fails to open never does).

#include "engine/platform/GlDriverWarmUp.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace engine {
namespace {

bool eglLoaded() { return dlopen("libEGL.so.1", RTLD_NOW | RTLD_NOLOAD) != nullptr; }

TEST(GlDriverWarmUpTest, LoadsTheDriverAndEndsReleasedOrNot) {
    if (eglLoaded()) GTEST_SKIP() << "EGL was loaded before the test";
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "released" : "given up");
        GlDriverWarmUp warmUp;
        if (released) warmUp.release();
    }  // each destructor waits for its thread
    EXPECT_TRUE(eglLoaded()) << "the game's set-up installs Mesa's EGL, which the warm-up opens";
}

}  // namespace
}  // namespace engine
