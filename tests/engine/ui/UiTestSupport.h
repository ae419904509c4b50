#pragma once
// Shared fixtures of the user-interface tests: a 1280x720 window with one canvas at the reference resolution
// (one canvas unit is one pixel), helpers that place elements by their centre in window pixels, pointer
// events pushed the way the platform layer pushes them, a journal of what handlers heard, and the log.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace engine::testing {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

inline void note(std::string entry) { journal().push_back(std::move(entry)); }

// Notes every pointer event it hears as "Name down 1", "Name drag 1", "Name up 1", "Name click 1".
class PointerLog : public Component, public PointerHandler {
public:
    static constexpr std::string_view typeName = "PointerLog";
    static void describe(TypeBuilder<PointerLog>&) {}

    void onPointerDown(const PointerEventData& e) override { record("down", e); }
    void onDrag(const PointerEventData& e) override { record("drag", e); }
    void onPointerUp(const PointerEventData& e) override { record("up", e); }
    void onPointerClick(const PointerEventData& e) override { record("click", e); }

private:
    void record(const char* what, const PointerEventData& e) {
        note(object().name() + " " + what + " " + std::to_string(e.pointerId));
    }
};

// Operations that bindings call; each notes "Name.Operation argument".
class Receiver : public Component {
public:
    static constexpr std::string_view typeName = "Receiver";
    static void describe(TypeBuilder<Receiver>& type) {
        type.operation("Ping", &Receiver::Ping)
            .operation("Add", &Receiver::Add)
            .operation("Scale", &Receiver::Scale)
            .operation("Say", &Receiver::Say);
    }
    void Ping() { note(object().name() + ".Ping"); }
    void Add(int amount) { note(object().name() + ".Add " + std::to_string(amount)); }
    void Scale(float factor) {
        std::ostringstream out;
        out << factor;
        note(object().name() + ".Scale " + out.str());
    }
    void Say(std::string line) { note(object().name() + ".Say " + line); }
};

// Records every log line while alive, with shorthands for the errors the user-interface tests look for.
struct LogCapture : testsupport::LogCapture {
    bool hasError(const std::vector<std::string>& fragments) const { return has(log::Level::Error, fragments); }
    std::size_t errorCount() const { return count(log::Level::Error); }
};

using CaseName = engine::testsupport::CaseName;

class UiTest : public ::testing::Test {
public:
    UiTest() {
        ui.setOverlay(&screen);  // drawn every frame, as in a window
        journal().clear();
        world.input().screenSize = {1280.0f, 720.0f};
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    // An element centred at `center` (pixels from its parent's bottom-left corner) with that size.
    SceneObject& element(const std::string& name, glm::vec2 center, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = world.createObject(name, parent ? parent : canvas);
        auto* rect = object.addComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return object;
    }
    // An element with a plain-colour image, so it takes pointers.
    SceneObject& panel(const std::string& name, glm::vec2 center, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = element(name, center, size, parent);
        object.addComponent<UiImage>();
        return object;
    }
    // A panel with a Button whose clicks are noted as "Name clicked".
    Button& button(const std::string& name, glm::vec2 center, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = panel(name, center, size, parent);
        auto* b = object.addComponent<Button>();
        b->clicked.add(this, [name] { note(name + " clicked"); });
        return *b;
    }

    void press(int id, glm::vec2 at) { world.input().pointer({id, PointerPhase::Down, at}); }
    void move(int id, glm::vec2 to) { world.input().pointer({id, PointerPhase::Moved, to}); }
    void release(int id, glm::vec2 at) { world.input().pointer({id, PointerPhase::Up, at}); }
    void frame() {
        world.frame(1.0 / 60.0);
        screen.clear();  // as the renderer empties its overlay once drawn
    }
    // A key or a button of gamepad 0 pressed for a frame and released for a frame.
    void key(const std::string& name) {
        world.input().keyDown(name);
        frame();
        world.input().keyUp(name);
        frame();
    }
    void pad(const std::string& name) {
        world.input().gamepadButton(0, name, true);
        frame();
        world.input().gamepadButton(0, name, false);
        frame();
    }
    // Down and up at one point, in two frames, as a player taps.
    void tap(glm::vec2 at, int id = 0) {
        press(id, at);
        frame();
        release(id, at);
        frame();
    }

    LogCapture logged;
    World world;
    DrawList2D screen;  // the renderer's overlay
    UiSystem ui{world};
    SceneObject* canvas = nullptr;
};

}  // namespace engine::testing
