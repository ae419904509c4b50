#pragma once
// Pictures on disk: reading a PNG or JPEG into an Image (bottom row first, as the GPU and the user interface
// want it), and writing RGBA pixels to a PNG (for screenshots).

#include "engine/render/DrawList2D.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A picture read from a file, or why it could not be read (naming the file).
struct ImageFileResult {
    Image image;
    std::string error;  // empty on success
};

ImageFileResult readImageFile(const std::filesystem::path& path);

// Writes `width` × `height` RGBA pixels, given bottom row first, as a PNG with the top row first. Returns
// an error naming the file, or an empty string.
[[nodiscard]] std::string writePngFile(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgbaBottomUp);

// The file of a material's texture name under `contentDir`/textures, or an error when the name is not a plain
// file name (no folders, so content cannot reach outside its folder).
struct TexturePathResult {
    std::filesystem::path path;
    std::string error;
};
TexturePathResult texturePath(const std::filesystem::path& contentDir, std::string_view name);

}  // namespace engine
