#pragma once
// The renderer's textures: the user interface's pictures (through a TextureCache), the materials' texture
// files read once from content/textures/, and a white pixel standing in for "no texture" so that one shader
// serves both.

#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class GlTextureBackend final : public TextureBackend {
public:
    std::uint32_t create(const Image& image) override;
    void update(std::uint32_t texture, const Image& image) override;
    void destroy(std::uint32_t texture) override;
};

class GlTextures {
public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // A 1x1 white texture: sampling it leaves the colour as it is.
    GLuint white() const { return white_; }
    // A user-interface picture's texture; white when it has none.
    GLuint picture(const Image* image);
    // A material's texture by file name under `contentDir`/textures; white for no name. A file that cannot
    // be read is reported once, naming the file and `user` (the object that asked for it), and drawn white.
    GLuint material(const std::filesystem::path& contentDir, std::string_view name, const SceneObject& user);
    // See TextureCache::endFrame and forget.
    void endFrame() { cache_.endFrame(); }
    void forget(const Image* image) { cache_.forget(image); }

private:
    GlTextureBackend backend_;
    TextureCache cache_{backend_};
    GLuint white_ = 0;
    std::map<std::string, std::unique_ptr<Image>, std::less<>> files_;
    std::set<std::string, std::less<>> broken_;
};

}  // namespace engine
