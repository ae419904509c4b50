#pragma once
// The drawing module of a world, as the runner adds it: the OpenGL Renderer in a window, the NullRenderer
// headless. Both step the main camera's CameraBrain at the draw point of the frame (after every late update),
// so virtual cameras move the camera headless too.
//
// The user interface hands over its 2D triangles through overlay(): it fills the list each frame before the
// draw point (in its own late update, or in a system added to the world before this one) and the render
// system draws it over the 3D scene, then empties it. A list filled after the draw point is drawn with the
// next frame.

#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList2D.h"

#include <filesystem>

namespace engine {

class Camera;

class RenderSystem : public WorldSystem {
public:
    // The 2D list drawn over this frame's scene, in window pixels with the origin at the bottom left.
    DrawList2D& overlay() { return overlay_; }

    // Drives the camera brain, draws the frame, empties the overlay.
    void draw(World& world) final;

    // Writes the last drawn frame to a PNG; call it after the frame and before the window's swap. False, with a
    // logged error saying why, when there is no picture or the file cannot be written.
    [[nodiscard]] virtual bool screenshot(const std::filesystem::path& path) = 0;

protected:
    // Draws the frame through `camera` (nullptr when the world has no enabled camera).
    virtual void render(World& world, Camera* camera) = 0;

private:
    DrawList2D overlay_;
};

}  // namespace engine
