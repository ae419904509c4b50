/*
 * Owns the SDL window, its OpenGL context and the video subsystem, and drains SDL's event queue
 * once per pumpEvents call. The constructor builds these in dependency order and throws if one
 * fails; the destructor takes them down in reverse. Events pass first through the window's own
 * concerns (quit, background, size, fullscreen keys) and the rest reach the input translator. Game
 * controllers are a separate, optional step, and their failure is only logged.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/WindowFit.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Appends SDL's current error text to `what` and throws, so it ends the constructor at the point
// of the call.
[[noreturn]] void fail(const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    throw std::runtime_error(message);
}

// Desktop OpenGL 3.3 core; OpenGL ES 3.0 where that is what the device has. The shaders keep to what both share.
bool requestContext() {
#if defined(__ANDROID__)
    const bool gles = true;
#else
    const bool gles = false;
#endif
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    return gles;
}

// The first display's usable area decides; when SDL knows none, the window opens centred as wanted. The
// offscreen driver's display is a fixed stand-in with no screen behind it, so a picture of a chosen size
// (--window for screenshots) is taken at that size.
ScreenArea placeOnScreen(int width, int height) {
    SDL_Rect usable{};
    // SDL returns null when no video driver is running, and a string_view must not be built from
    // null.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The name is tested first, so the offscreen driver is never asked for its bounds. An empty
    // area counts as unknown, the same as a failed query.
    if (driver == "offscreen" || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height};
    const ScreenArea placed = fitWindow(width, height, {usable.x, usable.y, usable.w, usable.h});
    // Logged only when the size differs from the one asked for; a mere change of position stays
    // silent.
    if (placed.width != width || placed.height != height)
        log::info("the window opens at " + std::to_string(placed.width) + "x" + std::to_string(placed.height) +
                  " in place of " + std::to_string(width) + "x" + std::to_string(height) +
                  ", the most the screen's usable area of " + std::to_string(usable.w) + "x" +
                  std::to_string(usable.h) + " holds");
    return placed;
}

// A missing or unreadable icon leaves SDL's default one, with a warning: the game runs all the same.
void setIcon(SDL_Window* window, const std::string& file) {
    SDL_Surface* icon = SDL_LoadBMP(file.c_str());
    if (!icon) {
        log::warning("the window has no icon: cannot read " + file + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

}  // namespace

// A constructor that throws gets no destructor call, so each failure below first undoes the steps
// that had succeeded.
Window::Window(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start SDL's video");
    gles_ = requestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const ScreenArea placed = placeOnScreen(settings.width, settings.height);
    window_ = SDL_CreateWindow(settings.title.c_str(), placed.x, placed.y, placed.width, placed.height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("cannot open a " + std::to_string(placed.width) + "x" + std::to_string(placed.height) + " window");
    }
    // Remembers the size for windowed mode, even when the window starts in fullscreen and its
    // actual size is the desktop's.
    windowedSize_ = {placed.width, placed.height};
    if (!settings.iconFile.empty()) setIcon(window_, settings.iconFile);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail(gles_ ? "cannot create an OpenGL ES 3.0 context" : "cannot create an OpenGL 3.3 core context");
    }
    fullscreen_ = settings.fullscreen;
    log::info(std::string("window opened with SDL's ") + SDL_GetCurrentVideoDriver() + " video driver");
    // The offscreen driver has no display to wait for: it accepts the swap interval and never waits.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current, so this cannot move above it. The interval is left untouched when vsync is not
    // wanted.
    vsyncAccepted_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0 && driver != "offscreen";
    if (settings.vsync && !vsyncAccepted_)
        log::info(std::string("vsync is not available, frames are paced by the runner: ") +
                  (driver == "offscreen" ? "the offscreen video driver has no display" : SDL_GetError()));
}

Window::~Window() {
    // The controllers must be closed while their subsystem still runs. `input_` itself is
    // destroyed only after this body, by which time its slots are empty and its destructor has
    // nothing to close.
    input_.closeDevices();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // Matches the successful start in openGamepads; without one there is nothing to quit.
    if (gamepadsOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::openGamepads() {
    if (gamepadsOpen_) return;
    // The flag is set only on success, so a failed start can be tried again by a later call, while
    // a call after success returns at once and does not start the subsystem twice.
    gamepadsOpen_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!gamepadsOpen_) log::warning(std::string("no gamepads: SDL's game controllers do not start: ") + SDL_GetError());
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

double Window::refreshSeconds() const {
    SDL_DisplayMode mode{};
    // Returns 0 when the rate is unknown, which callers must tell apart from a real duration; a 60
    // Hz display gives about 0.0167.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
    return 1.0 / mode.refresh_rate;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void Window::setFullscreen(bool fullscreen) {
    // This mode covers the desktop at its present resolution instead of switching the display's
    // mode. On failure `fullscreen_` keeps its old value, so it still describes the window.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("cannot switch fullscreen ") + (fullscreen ? "on" : "off") + ": " + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

// Returns true when the event belongs to the window, which keeps it from the game's input.
// Releases and repeats of the shortcut are swallowed too, but only the first press toggles, so
// holding F11 does not flicker between modes.
bool Window::handleWindowKeys(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altReturn = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (key != SDLK_F11 && !altReturn) return false;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) toggleFullscreen();
    return true;
}

// Handles the queued events in order, then publishes the screen size and any loss of focus.
// Background signals are gathered in `toBackground`, so several in one batch (both background
// events and a lost focus, say) cause one focusLost and one handler call.
void Window::pumpEvents(InputState& input) {
    bool toBackground = false;
    SdlViewport viewport{glm::vec2(windowSize()), glm::vec2(drawableSize())};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_APP_TERMINATING:
                quitRequested_ = true;
                // Termination is treated as going to the background as well, so the background
                // handler gets its call before the program ends.
                toBackground = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                toBackground = true;
                // Done inside the loop so that the lifts keep their place among the events;
                // repeating it is harmless, as nothing is down the second time.
                input_.releasePointers(input);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    toBackground = true;
                    input_.releasePointers(input);
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Pointer events later in the same batch must be converted with the new size.
                    viewport = {glm::vec2(windowSize()), glm::vec2(drawableSize())};
                    // While fullscreen the size is the desktop's, which must not overwrite the
                    // remembered windowed one.
                    if (!fullscreen_) windowedSize_ = windowSize();
                }
                break;
            default:
                if (!handleWindowKeys(event)) input_.handle(event, viewport, input);
                break;
        }
    }
    input.screenSize = glm::vec2(drawableSize());  // read afresh: a fullscreen switch above may not have reported yet
    if (toBackground) input.focusLost();
    // The handler is optional and comes last, after the input state has been told of the lost
    // focus.
    if (toBackground && backgroundHandler_) backgroundHandler_();
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
