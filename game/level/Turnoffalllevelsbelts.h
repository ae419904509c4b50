#pragma once
// A scene control's helper: deactivates every object of its list at once (the belts' level layouts).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class Turnoffalllevelsbelts : public engine::Component {
public:
    static constexpr std::string_view typeName = "Turnoffalllevelsbelts";
    static void describe(engine::TypeBuilder<Turnoffalllevelsbelts>& type) {
        type.field("beltlevels", &Turnoffalllevelsbelts::beltlevels)
            .operation("turrnoff", &Turnoffalllevelsbelts::turrnoff);
    }

    std::vector<engine::Handle<engine::SceneObject>> beltlevels;

    // Deactivates every element of beltlevels; unset or removed elements are passed over.
    void turrnoff();
};

}  // namespace game
