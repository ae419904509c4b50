#pragma once
// The render system of headless runs: steps the camera brain like the real one, draws nothing, touches
// neither the GPU nor SDL's video.

#include "engine/render/RenderSystem.h"

namespace engine {

class NullRenderer final : public RenderSystem {
public:
    // Always false: a headless run has no picture.
    bool screenshot(const std::filesystem::path& path) override;

protected:
    void render(World&, Camera*) override {}
};

}  // namespace engine
