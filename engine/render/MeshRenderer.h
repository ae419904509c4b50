#pragma once
// Draws a primitive mesh at its object's transform with a material. Code changes the look at run time through
// `material.color` (a car's paint), `tint` (a flash) or `visible` (a flicker); the mesh itself is built once
// per shape and size and shared.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RegisteredList.h"

#include <glm/glm.hpp>

namespace engine {

class MeshRenderer : public Component {
public:
    static constexpr std::string_view typeName = "MeshRenderer";
    static void describe(TypeBuilder<MeshRenderer>& type) {
        type.field("shape", &MeshRenderer::shape)
            .field("size", &MeshRenderer::size)
            .field("radius", &MeshRenderer::radius)
            .field("height", &MeshRenderer::height)
            .field("offset", &MeshRenderer::offset)
            .field("material", &MeshRenderer::material)
            .field("tint", &MeshRenderer::tint)
            .field("visible", &MeshRenderer::visible);
    }

    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};     // box extents; plane x and z
    float radius = 0.5f;      // sphere, capsule, cylinder
    float height = 2.0f;      // capsule, cylinder
    glm::vec3 offset{0.0f};   // the mesh's centre in the object's space, e.g. a limb hanging from its joint
    Material material;
    glm::vec4 tint{1.0f};     // multiplies the material colour
    bool visible = true;      // shown when visible and enabled on an active object

    // The shape and sizes, the key of the shared mesh.
    MeshParams meshParams() const { return {shape, size, radius, height}; }
    // The colour drawn: the material's colour times the tint.
    glm::vec4 drawnColor() const { return material.color * tint; }

protected:
    // Joins the render registry's list of meshes while enabled.
    void onEnable() override;
    void onDisable() override;

private:
    std::size_t listSlot_ = RegisteredList<MeshRenderer>::NotListed;
};

}  // namespace engine
