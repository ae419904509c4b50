#pragma once
// Fixture of the input tests: a 1280x720 window with one canvas at its reference resolution (one canvas unit is
// one pixel), an InputManager, the HUD controls placed by their centre in window pixels, pointer events pushed
// the way the platform layer pushes them, and a record of every direction and action event raised.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/input/InputManager.h"
#include "game/input/UIButton.h"
#include "game/input/UIJoystick.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/CaseName.h"

namespace game::testing {

struct HeardDirection {
    glm::vec2 dir;
    bool doubleTapActive;
};

struct HeardAction {
    std::string action;
    BUTTONSTATE state;
    friend bool operator==(const HeardAction&, const HeardAction&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const HeardAction& a) {
    return out << a.action << "/" << static_cast<int>(a.state);
}

using CaseName = engine::testsupport::CaseName;

class InputTest : public ::testing::Test {
public:
    InputTest() {
        previousSink_ = engine::log::setSink([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) errors.emplace_back(line);
        });
        InputManager::defendKeyDown = false;
        world.input().screenSize = {1280.0f, 720.0f};
        canvas = &world.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        manager = &spawnManager([](InputManager& m) { m.acceptKeyboardAndJoypad = false; });
    }
    ~InputTest() override {
        stopListening();
        InputManager::defendKeyDown = false;
        engine::log::setSink(previousSink_);
    }

    // An InputManager whose fields are set before it awakes, as the scene loader does.
    template <class Setup>
    InputManager& spawnManager(Setup setup) {
        engine::SceneObject& object = world.createObject("InputManager");
        object.setActive(false);
        InputManager& component = *object.addComponent<InputManager>();
        setup(component);
        object.setActive(true);
        return component;
    }

    void listenToDirections() {
        InputManager::onDirectionInputEvent.add(this, [this](glm::vec2 dir, bool doubleTap) {
            directions.push_back({dir, doubleTap});
        });
    }
    void listenToActions() {
        InputManager::onInputEvent.add(this, [this](std::string action, BUTTONSTATE state) {
            actions.push_back({std::move(action), state});
        });
    }
    void listen() {
        listenToDirections();
        listenToActions();
    }
    void stopListening() {
        InputManager::onDirectionInputEvent.remove(this);
        InputManager::onInputEvent.remove(this);
    }
    void forget() {
        directions.clear();
        actions.clear();
    }

    // A user-interface element centred at `center` (pixels from its parent's bottom-left corner).
    engine::SceneObject& element(const std::string& name, glm::vec2 center, glm::vec2 size,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.createObject(name, parent ? parent : canvas);
        auto* rect = object.addComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        object.addComponent<engine::UiImage>();
        return object;
    }

    // A joystick of 200 x 200 pixels with a 60-pixel knob at its centre (the knob's home).
    UIJoystick& joystick(glm::vec2 center) {
        engine::SceneObject& area = element("Joystick", center, {200.0f, 200.0f});
        engine::SceneObject& knob = element("Knob", {0.0f, 0.0f}, {60.0f, 60.0f}, &area);
        auto* knobRect = knob.getComponent<engine::RectTransform>();
        knobRect->anchorMin = knobRect->anchorMax = glm::vec2(0.5f);
        area.setActive(false);
        auto* stick = area.addComponent<UIJoystick>();
        stick->handle = knobRect;
        area.setActive(true);
        return *stick;
    }

    // An on-screen action button of 120 x 120 pixels: image, engine Button and UIButton on one object. With
    // `clickOperation` the Button's click calls that UIButton operation.
    UIButton& actionButton(const std::string& name, glm::vec2 center, std::string actionDown, std::string actionUp,
                           const std::string& clickOperation = "") {
        engine::SceneObject& object = element(name, center, {120.0f, 120.0f});
        auto* control = object.addComponent<engine::Button>();
        if (!clickOperation.empty()) {
            engine::UiCall call;
            call.target = &object;
            call.component = "UIButton";
            call.operation = clickOperation;
            control->onClick.push_back(call);
        }
        engine::SceneObject& fill = element(name + "CoolDown", {60.0f, 60.0f}, {120.0f, 120.0f}, &object);
        fill.getComponent<engine::UiImage>()->setEnabled(false);
        auto* uiButton = object.addComponent<UIButton>();
        uiButton->actionDown = std::move(actionDown);
        uiButton->actionUp = std::move(actionUp);
        uiButton->button = control;
        uiButton->buttonimage = fill.getComponent<engine::UiImage>();
        return *uiButton;
    }

    void press(int id, glm::vec2 at) { world.input().pointer({id, engine::PointerPhase::Down, at}); }
    void move(int id, glm::vec2 to) { world.input().pointer({id, engine::PointerPhase::Moved, to}); }
    void release(int id, glm::vec2 at) { world.input().pointer({id, engine::PointerPhase::Up, at}); }
    void frame(double seconds = 1.0 / 60.0) { world.frame(seconds); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Lets this much game time pass at time scale 1, in frames short enough not to be capped.
    void advance(double seconds) {
        while (seconds > 1e-9) {
            const double step = seconds < 0.1 ? seconds : 0.1;
            frame(step);
            seconds -= step;
        }
    }

    std::vector<std::string> errors;
    engine::World world;
    engine::UiSystem ui{world};
    engine::SceneObject* canvas = nullptr;
    InputManager* manager = nullptr;
    std::vector<HeardDirection> directions;
    std::vector<HeardAction> actions;

private:
    engine::log::Sink previousSink_;
};

}  // namespace game::testing
