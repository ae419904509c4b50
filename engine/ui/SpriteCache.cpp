/*
 * Resolves a sprite name to a picture, reading its file on the first request and keeping the
 * outcome, success or failure, under the exact name asked for.
 */
#include "engine/ui/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ImageFile.h"

namespace engine {

std::string SpriteCache::fileNameOf(std::string_view name) {
    std::string file(name);
    // A dot inside the name counts as an extension: "Coin" becomes "Coin.png", but "Coin.v2" stays
    // as it is.
    if (std::filesystem::path(file).extension().empty()) file += ".png";
    return file;
}

const Image* SpriteCache::find(std::string_view name, const SceneObject& requester) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    std::unique_ptr<Image> image;
    const TexturePathResult file = texturePath(contentDir_, fileNameOf(name));
    std::string error = file.error;
    if (error.empty()) {
        ImageFileResult read = readImageFile(file.path);
        error = read.error;
        if (error.empty()) image = std::make_unique<Image>(std::move(read.image));
    }
    if (!image)
        log::error("sprite \"" + std::string(name) + "\" of " + requester.path() + ": " + error +
                   "; drawn as plain colour");
    // Taken before the move below leaves image empty.
    const Image* result = image.get();
    loaded_.emplace(std::string(name), std::move(image));
    return result;
}

}  // namespace engine
