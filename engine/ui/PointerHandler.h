#pragma once
// How a component hears pointers (the mouse and each touch). A component that derives from PointerHandler
// besides Component, e.g.
//
//     class UIJoystick : public engine::Component, public engine::PointerHandler {
//         void onPointerDown(const engine::PointerEventData& e) override;
//         void onDrag(const engine::PointerEventData& e) override;
//         void onPointerUp(const engine::PointerEventData& e) override;
//     };
//
// receives the pointers that press its object. The user interface finds the topmost raycast target under a
// pointer going down and walks up from it to the first object with an active, enabled handler: that object
// takes the press (a button's label passes its press to the button), and every handler on it then hears the
// drags and the release of that pointer, and the click when the release lands on the same object. Each
// pointer is followed on its own, so two touches can hold two elements at once. Events reach only handlers
// that are active and enabled at that moment.

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;                // 0 the mouse, 1 and up the touches
    glm::vec2 position{0.0f};         // window pixels, origin bottom left
    glm::vec2 delta{0.0f};            // since this pointer's previous event
    glm::vec2 pressPosition{0.0f};    // where it went down
    SceneObject* pressed = nullptr;   // the object that took the press
    SceneObject* hit = nullptr;       // the topmost raycast target under the pointer now; may be null
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    // The pointer moved while held down.
    virtual void onDrag(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    // Released over the object it went down on.
    virtual void onPointerClick(const PointerEventData&) {}
};

}  // namespace engine
