#pragma once
// The renderer's shader sources, without their version line (GlProgram adds the one of the context).
// Vertex inputs use fixed locations: 0 position, 1 normal or colour, 2 texture coordinates; for the lit
// meshes' instances 3 to 6 the placement matrix, 7 to 9 the normal matrix, 10 the linear colour (MeshInstance).

#include <string_view>

namespace engine::shaders {

// Meshes, instanced: Lambert light from one sun plus a sky-to-ground ambient, fog towards the sky, lit in
// linear light. Both stages are built in forms: with litTexturedDefine before them they sample the material's
// texture, with litFogDefine they fade to the fog. Plain colours (most of the scene) and cameras without fog
// skip that work per pixel, and the values it would need passed from vertex to pixel. With litFlatFacesDefine
// (plain colours only) the light is worked out per vertex: on a mesh of flat faces (a box, a plane) every
// corner of a face has the face's normal, so the light is the face's own and the pixels only take it (the
// floor is most of the screen). litCommon goes before both stages, after the defines.
extern const std::string_view litCommon;
extern const std::string_view litVertex;
extern const std::string_view litFragment;
extern const std::string_view litTexturedDefine;
extern const std::string_view litFogDefine;
extern const std::string_view litFlatFacesDefine;
// Blob shadows and particles: unlit quads, soft round where their texture coordinates spread 0..1.
extern const std::string_view effectVertex;
extern const std::string_view effectFragment;
// The user interface: textured, tinted triangles in window pixels; plain-coloured ones without the texture.
extern const std::string_view overlayVertex;
extern const std::string_view overlayFragment;
extern const std::string_view overlayPlainFragment;

}  // namespace engine::shaders
