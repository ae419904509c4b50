#pragma once
// Reaching another component's operations and fields by their described names, for the parts of a unit whose
// classes are written elsewhere (the fighter's combat, the enemy's actions, projectiles, markers). Only the
// names and field types those classes are given are relied on; a component that lacks one simply does not match.

#include "engine/core/Component.h"
#include "engine/core/FieldCodecs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <string_view>

namespace game {

// True when some component of `object` has an operation of that name, i.e. a message of that name would be heard.
bool anyComponentHasOperation(const engine::SceneObject& object, std::string_view operation);

// The first component named `typeName` on `object` or any object below it (active or not); nullptr when none.
engine::Component* findComponentInTree(const engine::SceneObject& object, std::string_view typeName);

// The described field `name` of `component` when it exists and is of C++ type F; nullptr otherwise, so a field
// of the same name but another type is never misread.
template <class F>
F* describedField(engine::Component& component, std::string_view name) {
    const engine::FieldInfo* field = component.type().field(name);
    if (!field || field->codec != &engine::codecFor<F>()) return nullptr;
    return static_cast<F*>(field->address(component.type().self(component)));
}

// The same field on the first component of `object` that has it; nullptr when none has.
template <class F>
F* describedFieldOn(const engine::SceneObject& object, std::string_view name) {
    for (const auto& component : object.components())
        if (F* found = describedField<F>(*component, name)) return found;
    return nullptr;
}

}  // namespace game
