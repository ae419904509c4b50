#pragma once
// The on-screen joystick of the in-level HUD. A touch on the joystick's rectangle moves the knob (`handle`)
// under the finger, held within `radius` of its home, and sends the knob's direction to the InputManager as a
// unit vector: any deflection means full speed. When the finger lifts, the knob glides home (each frame it
// loses `autoReturnSpeed` × frame time of its offset) and a zero direction is sent every frame until it is
// there, which stops the fighter at once.
//
// The knob's home is its anchor: `handle` is a RectTransform whose anchoredPosition is the offset.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputManager.h"
#include "game/input/InputManagerLookup.h"

#include <glm/glm.hpp>

namespace game {

class UIJoystick : public engine::Component, public engine::PointerHandler {
public:
    static constexpr std::string_view typeName = "UIJoystick";
    static void describe(engine::TypeBuilder<UIJoystick>& type) {
        type.field("handle", &UIJoystick::handle)
            .field("radius", &UIJoystick::radius)
            .field("autoReturnSpeed", &UIJoystick::autoReturnSpeed)
            .field("returnToStartPos", &UIJoystick::returnToStartPos)
            .field("parentRect", &UIJoystick::parentRect)
            .field("inputmanager", &UIJoystick::inputmanager);
    }

    engine::Handle<engine::RectTransform> handle;  // the knob
    float radius = 40.0f;                          // the knob's reach, in canvas units
    float autoReturnSpeed = 8.0f;                  // share of the offset lost per second while going home
    bool returnToStartPos = false;                 // the knob is going home
    // The joystick's own rectangle; the joystick object's RectTransform when not set.
    engine::Handle<engine::RectTransform> parentRect;
    // Found in the scene when not set (searched again only after the scene's tree changed).
    engine::Handle<InputManager> inputmanager;

    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    // Reports a joystick without a knob.
    void awake() override;
    // Puts the knob under the joystick's rectangle and sends it home.
    void onEnable() override;
    // The glide home.
    void update() override;

private:
    // Moves the knob under the window point, within the radius; returns its offset from home.
    glm::vec2 placeKnob(glm::vec2 windowPoint);
    void send(glm::vec2 direction);

    InputManagerLookup lookup_;
};

}  // namespace game
