// The window's own keys and its focus, through SDL's event queue as the desktop delivers them: F11 and
// Alt+Enter switch fullscreen and reach no game control; a lost focus marks the frame's input. Needs a display
// (SDL's offscreen driver serves where there is none); without one the test is skipped.

#include "engine/core/InputState.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler driverAllocations;  // SDL's and the GL driver's, kept for the process's life
#endif
        try {
            window = std::make_unique<Window>(WindowSettings{"window events test", 640, 360, false, false, {}});
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "no window: " << e.what();
        }
    }

    void push(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void pushKey(SDL_Keycode key, Uint16 mod) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window->native());
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = mod;
        push(event);
        event.type = SDL_KEYUP;
        push(event);
    }

    std::unique_ptr<Window> window;
    InputState input;
};

TEST_F(WindowEventsTest, F11AndAltEnterSwitchFullscreenAndReachNoControl) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
        bool expectedFullscreen;
    };
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, true},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, false},
        {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, true},
        {"F11 again", SDLK_F11, KMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.beginFrame();
        pushKey(c.key, c.mod);
        window->pumpEvents(input);
        EXPECT_EQ(window->fullscreen(), c.expectedFullscreen);
        EXPECT_FALSE(input.getKeyDown("f11") || input.getKeyDown("return") || input.getKeyDown("keypad enter"));
    }
}

TEST_F(WindowEventsTest, ALostFocusMarksThatFrameOnlyAndCallsTheBackgroundHandler) {
    int handled = 0;
    window->setBackgroundHandler([&] { ++handled; });
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window->native());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(event);
    window->pumpEvents(input);
    EXPECT_TRUE(input.lostFocusThisFrame());
    EXPECT_EQ(handled, 1);
    input.beginFrame();
    window->pumpEvents(input);
    EXPECT_FALSE(input.lostFocusThisFrame());
}

}  // namespace
}  // namespace engine
