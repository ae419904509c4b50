/*
 * Decodes and encodes pictures with stb, whose implementation is compiled here and must be in no
 * other source file. Both directions reverse the row order, since files start at the top row and
 * the engine's pixels at the bottom one. Failures come back as text, not as exceptions from the
 * image library.
 */
#include "engine/render/ImageFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>
#include <memory>
#include <vector>

namespace engine {

ImageFileResult readImageFile(const std::filesystem::path& path) {
    ImageFileResult result;
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the row size below does not depend on
    // `channels`.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                      stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        result.error = "cannot read the picture " + path.string() + ": " + (reason ? reason : "unknown reason");
        return result;
    }
    // Widened before multiplying, so the byte counts are not computed in int.
    const auto row = static_cast<std::size_t>(width) * 4;
    result.image.width = width;
    result.image.height = height;
    result.image.rgba.resize(row * static_cast<std::size_t>(height));
    // With a height of 3, file row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int y = 0; y < height; ++y)  // files list the top row first
        std::memcpy(result.image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * row,
                    pixels.get() + static_cast<std::size_t>(y) * row, row);
    result.image.version = 1;
    return result;
}

std::string writePngFile(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgbaBottomUp) {
    if (width <= 0 || height <= 0 || !rgbaBottomUp)
        return "cannot write the picture " + path.string() + ": there are no pixels";
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    rgbaBottomUp + static_cast<std::size_t>(height - 1 - y) * row, row);
    // The last argument is the stride in bytes; rows are packed, so a width of 100 gives 400.
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)))
        return "cannot write the picture " + path.string() + ": the file cannot be created or written";
    return {};
}

TexturePathResult texturePath(const std::filesystem::path& contentDir, std::string_view name) {
    const std::filesystem::path file(name);
    // "a/b.png" is refused for its parent path; "." and ".." have none, so they are compared by
    // name. Whether the file exists is left to the reader.
    if (name.empty() || file.has_parent_path() || file.is_absolute() || name == "." || name == "..")
        return {{}, "the texture name \"" + std::string(name) + "\" is not a plain file name in textures/"};
    return {contentDir / "textures" / file, {}};
}

}  // namespace engine
