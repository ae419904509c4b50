#pragma once
// The renderer's shader sources, without their version line (GlProgram adds the one of the context).
// Vertex inputs use fixed locations: 0 position, 1 normal or colour, 2 texture coordinates.

#include <string_view>

namespace engine::shaders {

// Meshes: Lambert light from one sun plus a sky-to-ground ambient, fog towards the sky, lit in linear light.
extern const std::string_view litVertex;
extern const std::string_view litFragment;
// Blob shadows and particles: unlit quads, soft round where their texture coordinates spread 0..1.
extern const std::string_view effectVertex;
extern const std::string_view effectFragment;
// The user interface: textured, tinted triangles in window pixels.
extern const std::string_view overlayVertex;
extern const std::string_view overlayFragment;

}  // namespace engine::shaders
