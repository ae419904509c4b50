/*
 * Uploads images as RGBA textures and always hands the renderer a usable name. A material name is
 * resolved to a file, decoded once into an Image kept here, then passed through the same cache as
 * interface pictures. Whatever has no texture ends at the white pixel.
 */
#include "engine/render/GlTextures.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

void fill(GLuint texture, const Image& image) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Respecifies the whole level, so an update may change the image's size; filters and wrapping
    // stay with the texture object.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
}

}  // namespace

std::uint32_t GlTextureBackend::create(const Image& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    fill(texture, image);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps, without which
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void GlTextureBackend::update(std::uint32_t texture, const Image& image) { fill(texture, image); }

void GlTextureBackend::destroy(std::uint32_t texture) {
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

GlTextures::GlTextures() {
    Image pixel{1, 1, {255, 255, 255, 255}, 1};
    white_ = backend_.create(pixel);
}

GlTextures::~GlTextures() { backend_.destroy(white_); }

GLuint GlTextures::picture(const Image* image) {
    if (!image) return white_;
    const std::uint32_t texture = cache_.textureFor(*image);
    return texture ? texture : white_;
}

GLuint GlTextures::material(const std::filesystem::path& contentDir, std::string_view name, const SceneObject& user) {
    // A name that failed once is not tried again, which keeps the log to one line per name.
    if (name.empty() || broken_.contains(name)) return white_;
    auto it = files_.find(name);
    if (it == files_.end()) {
        const TexturePathResult path = texturePath(contentDir, name);
        // A rejected name takes the shape of a failed read, so one branch below handles both.
        ImageFileResult file = path.error.empty() ? readImageFile(path.path) : ImageFileResult{{}, path.error};
        if (!file.error.empty()) {
            log::error(file.error + " (the material of " + user.path() + "); it is drawn in its plain colour");
            broken_.emplace(name);
            return white_;
        }
        it = files_.emplace(std::string(name), std::make_unique<Image>(std::move(file.image))).first;
    }
    return picture(it->second.get());
}

}  // namespace engine
