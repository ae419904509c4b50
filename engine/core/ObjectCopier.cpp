/*
 * Copies an object tree in two passes that share a RemapTable. The first walks the tree depth
 * first, creates the objects and components and records which copy stands for which original. The
 * second has each copied component's type remap its fields through that table. The passes can't be
 * merged, because a field may refer to an object that is copied later.
 */
#include "engine/core/ObjectCopier.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

SceneObject& copyNode(const SceneObject& original, SceneObject* parent, World& world,
                      std::vector<std::unique_ptr<SceneObject>>& out, RemapTable& table) {
    out.push_back(std::make_unique<SceneObject>(world, original.name()));
    // Stays valid while the recursion appends to out: a growing vector moves the unique_ptrs, not
    // the objects they own.
    SceneObject& copy = *out.back();
    table.objects[&original] = &copy;
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setActive(original.activeSelf());
    copy.transform().localPosition = original.transform().localPosition;
    copy.transform().localRotation = original.transform().localRotation;
    copy.transform().localScale = original.transform().localScale;
    // The root gets a null parent, so its copy starts unparented even when the original sits under
    // another object.
    if (parent) copy.setParent(parent, false);
    for (const auto& component : original.components()) {
        const TypeInfo& type = component->type();
        Component* added = copy.addComponent(type);
        type.copyFields(type.self(*added), type.self(*component));
        added->setEnabled(component->enabled());
        table.components[component.get()] = added;
    }
    for (const SceneObject* child : original.children()) copyNode(*child, &copy, world, out, table);
    return copy;
}

}  // namespace

std::vector<std::unique_ptr<SceneObject>> ObjectCopier::copy(const SceneObject& original, World& world) {
    std::vector<std::unique_ptr<SceneObject>> out;
    RemapTable table;
    copyNode(original, nullptr, world, out, table);
    for (auto& object : out)
        for (const auto& component : object->components())
            component->type().remapFields(component->type().self(*component), table);
    return out;
}

}  // namespace engine
