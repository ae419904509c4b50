#include "engine/platform/GlDriverWarmUp.h"

#include "engine/platform/ThreadCLocale.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstring>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// libEGL is opened by name at run time, so that the game neither links it nor pays for loading it at start.
struct Egl {
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLGETPLATFORMDISPLAYPROC getPlatformDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLRELEASETHREADPROC releaseThread = nullptr;

    template <class Function>
    static Function find(void* library, const char* name) {
        return reinterpret_cast<Function>(dlsym(library, name));
    }

    // The library stays loaded for the process's life: unloading a GL vendor library is not safe.
    bool open() {
        void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        queryString = find<PFNEGLQUERYSTRINGPROC>(library, "eglQueryString");
        getPlatformDisplay = find<PFNEGLGETPLATFORMDISPLAYPROC>(library, "eglGetPlatformDisplay");
        initialize = find<PFNEGLINITIALIZEPROC>(library, "eglInitialize");
        terminate = find<PFNEGLTERMINATEPROC>(library, "eglTerminate");
        releaseThread = find<PFNEGLRELEASETHREADPROC>(library, "eglReleaseThread");
        return queryString && getPlatformDisplay && initialize && terminate && releaseThread;
    }

    bool hasSurfacelessPlatform() const {
        const char* extensions = queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        return extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless");
    }
};

}  // namespace

GlDriverWarmUp::GlDriverWarmUp() {
    try {
        thread_ = std::thread([this] { warmUp(); });
    } catch (const std::system_error&) {
        // No thread: the window loads its driver itself.
    }
}

GlDriverWarmUp::~GlDriverWarmUp() {
    release();
    if (thread_.joinable()) thread_.join();
}

void GlDriverWarmUp::release() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        releaseAsked_ = true;
    }
    released_.notify_one();
}

void GlDriverWarmUp::warmUp() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the driver's, some kept for the process's life
#endif
    const ThreadCLocale locale;  // the driver reads its configuration files while SDL switches the locale
    Egl egl;
    if (!egl.open() || !egl.hasSurfacelessPlatform()) return;
    EGLDisplay display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    const bool opened = display != EGL_NO_DISPLAY && egl.initialize(display, &major, &minor) == EGL_TRUE;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait(lock, [this] { return releaseAsked_; });
    }
    if (opened) egl.terminate(display);
    egl.releaseThread();
}

}  // namespace engine
