#pragma once
// Delivers the frame's pointer events to the user interface's pointer handlers (see PointerHandler): each
// pointer id is followed from down to up on its own, so several touches hold several elements at once.

#include "engine/core/Handle.h"
#include "engine/core/InputState.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <map>

namespace engine {

class UiScene;

class PointerDispatcher {
public:
    // `scene` gives the elements as they are now; it is asked again after each delivery, since a handler may
    // show or hide elements.
    using SceneSource = std::function<const UiScene&()>;

    void dispatch(const PointerEvent& event, const SceneSource& scene);
    // The object a pointer holds pressed, if any.
    SceneObject* pressedBy(int pointerId) const;

private:
    struct Press {
        Handle<SceneObject> target;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };

    void down(const PointerEvent& event, const SceneSource& scene);
    void drag(const PointerEvent& event, const SceneSource& scene);
    // `mayClick` is false when a press is closed because its pointer went down again without an up.
    void up(const PointerEvent& event, const SceneSource& scene, bool mayClick);

    std::map<int, Press> presses_;
};

}  // namespace engine
