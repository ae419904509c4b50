#pragma once
// The OpenGL renderer of a window. Each frame, through the main camera: the sky colour, the meshes lit by the
// sun (Lambert plus a sky-to-ground ambient, in linear light, fog towards the sky when the camera asks), the
// blob shadows on the ground, see-through meshes back to front, the particles, and then the user interface's
// overlay with alpha blending. Without an enabled camera only the overlay is drawn, over the default sky.
// Meshes in view are drawn instanced, one call per mesh and texture, round ones as finely cut as their size on
// screen needs; those wholly outside the view are left out. The frame goes to the GPU in parts as it is drawn
// (FlushPacer), so a software GPU fills one part while the next is set up (see docs/architecture-notes.md,
// Drawing).
//
//     engine::Window window;
//     engine::Renderer renderer(window, world.resources().contentDir());
//     world.attachSystem(renderer);

#include "engine/render/RenderSystem.h"

#include <filesystem>
#include <memory>

namespace engine {

class Window;
struct Image;

class Renderer final : public RenderSystem {
public:
    // Sets up the GPU state on the window's (current) OpenGL context; material textures are read from
    // `contentDir`/textures. Throws std::runtime_error when the context is too old or a shader does not build.
    Renderer(Window& window, std::filesystem::path contentDir);
    ~Renderer() override;

    bool screenshot(const std::filesystem::path& path) override;

    // Frees the GPU copy of a user-interface picture now, for a picture about to be destroyed. (Unused copies
    // are freed anyway after a few seconds.)
    void forgetImage(const Image* image);

    // What the last frame cost the GPU, for benchmarks and diagnostics.
    struct FrameStats {
        int drawCalls = 0;
        int meshes = 0;  // mesh instances drawn
        int culled = 0;  // meshes left out as wholly outside the view
        int triangles = 0;  // of the meshes drawn
        int shadows = 0;
        int particles = 0;
        int overlayTriangles = 0;
    };
    const FrameStats& lastFrame() const { return stats_; }

protected:
    void render(World& world, Camera* camera) override;

private:
    struct Gpu;

    Window& window_;
    std::filesystem::path contentDir_;
    std::unique_ptr<Gpu> gpu_;
    FrameStats stats_;
};

}  // namespace engine
