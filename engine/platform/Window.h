#pragma once
// The game's window with its OpenGL context, opened with SDL2: a resizable window, vsync, OpenGL 3.3 core
// (OpenGL ES 3.0 on Android). It pumps SDL's events into the frame's InputState and tells the runner when the
// player closes the window or the app goes to the background. Never opened headless: a headless run has no
// window at all, and nothing else in the engine asks for one. Where there is no display SDL falls back to its
// offscreen video driver when the system has one (Mesa's EGL): the window is then invisible but draws and
// reads back like any other.
//
// The loop, once a frame:
//     window.pumpEvents(world.input());     // adds this frame's events (the world clears them after the frame)
//     if (window.quitRequested()) stop;
//     world.frame(seconds);                 // the renderer draws inside the frame
//     window.swap();
//     after the first frame, once: window.openGamepads();

#include "engine/core/InputState.h"
#include "engine/platform/SdlInput.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <utility>

namespace engine {

// How the window opens. The size is the one wanted: the window opens no larger than the screen's usable area
// (see WindowFit.h), centred in it.
struct WindowSettings {
    std::string title = "Brawler";
    int width = 1280;   // window units
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool vsync = true;
    std::string iconFile;     // a BMP picture for the window's icon; none when empty
};

class Window {
public:
    // Opens the window and makes its OpenGL context current; throws std::runtime_error saying what SDL
    // refused (no display, no OpenGL 3.3) when it cannot.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's event queue: keys, mouse, touches and gamepads go to `input`, its screen size follows the
    // window; F11 and alt+return toggle fullscreen (and are not passed on); closing asks to quit; leaving the
    // foreground or losing focus calls the background handler once, after the events are drained.
    void pumpEvents(InputState& input);
    // Shows the frame just drawn (waits for the display's refresh when vsync is on).
    void swap();
    // Starts reading gamepads: the ones connected already and those connected later arrive as events at the
    // next pumpEvents. Apart from the window, so that the game's start can put it after its first frame (it
    // looks through the system's input devices); once is enough, again does nothing. A failure is logged and
    // leaves the game without gamepads.
    void openGamepads();
    // True when vsync was asked for and the driver accepted it (never on SDL's offscreen driver, which has no
    // display); whether it really waits only the frames' timing tells, as some drivers accept it and never wait.
    bool vsyncAccepted() const { return vsyncAccepted_; }
    // The refresh period of the window's display in seconds, or 0 when SDL does not know it.
    double refreshSeconds() const;

    // True once the player closed the window or the system asked the app to end.
    bool quitRequested() const { return quitRequested_; }
    // Called on the main thread when the app is about to go, or went, to the background, when it is being
    // ended, and when the window loses focus: the moment to save, since the app may never come back.
    void setBackgroundHandler(std::function<void()> handler) { backgroundHandler_ = std::move(handler); }

    // Desktop-sized borderless fullscreen, or back to the window; a refusal is logged and changes nothing.
    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    // The size of the framebuffer in pixels, the renderer's viewport; can differ from the window units.
    glm::ivec2 drawableSize() const;
    // The window's size in SDL window units (mouse coordinates).
    glm::ivec2 windowSize() const;
    // The size the window has when it is not fullscreen: what to remember for the next run.
    glm::ivec2 windowedSize() const { return windowedSize_; }
    // True when the context is OpenGL ES rather than desktop OpenGL.
    bool isGles() const { return gles_; }

    // SDL's window, for what this class does not wrap.
    SDL_Window* native() const { return window_; }

private:
    bool handleWindowKeys(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlInput input_;
    std::function<void()> backgroundHandler_;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    bool gles_ = false;
    bool vsyncAccepted_ = false;
    bool gamepadsOpen_ = false;
    glm::ivec2 windowedSize_{0};
};

}  // namespace engine
