#pragma once
// Sprites by name, read once from content/textures/ and kept: "Coin" is Coin.png, a name with an extension
// ("Coin.jpg") is that file. A picture that cannot be read is reported once (its file and the first element
// that asked for it) and then drawn as plain colour.

#include "engine/render/DrawList2D.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class SpriteCache {
public:
    explicit SpriteCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // The picture, or nullptr when it cannot be read; the error names the element that asked (its path is only
    // built then, since images ask every frame).
    const Image* find(std::string_view name, const SceneObject& requester);
    // The file name in textures/ that a sprite name stands for.
    static std::string fileNameOf(std::string_view name);

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::unique_ptr<Image>, std::less<>> loaded_;  // nullptr: failed, already reported
};

}  // namespace engine
