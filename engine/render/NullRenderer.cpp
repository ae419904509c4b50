/*
 * Refuses every screenshot request in a headless run: logs the requested path and reports failure.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

bool NullRenderer::screenshot(const std::filesystem::path& path) {
    log::error("cannot write the screenshot " + path.string() + ": a headless run draws no picture");
    return false;
}

}  // namespace engine
