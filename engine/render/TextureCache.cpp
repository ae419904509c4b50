/*
 * Maps each picture's address to a backend texture: a draw creates or refreshes it and stamps the
 * current frame number, and endFrame advances that number and frees entries whose stamp is too
 * old.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

TextureCache::~TextureCache() {
    for (const auto& [image, entry] : entries_) backend_.destroy(entry.texture);
}

std::uint32_t TextureCache::textureFor(const Image& image) {
    // Widened before multiplying so large sizes cannot overflow int; a 2x2 picture needs 16 bytes.
    const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        if (image.width != 0 || image.height != 0 || !image.rgba.empty()) {
            // try_emplace leaves an existing record alone, so it->second is still the version last
            // reported.
            auto [it, first] = rejected_.try_emplace(&image, image.version);
            if (first || it->second != image.version) {
                it->second = image.version;
                log::error("a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " picture holds " +
                           std::to_string(image.rgba.size()) + " bytes instead of " + std::to_string(expected) +
                           "; it is drawn as plain colour");
            }
        }
        // A texture from when the picture was valid must not linger.
        forget(&image);
        return 0;
    }
    // Once valid again, a later break is logged even under the same version.
    rejected_.erase(&image);
    auto it = entries_.find(&image);
    if (it == entries_.end()) {
        it = entries_.emplace(&image, Entry{backend_.create(image), image.version, image.width, image.height, 0}).first;
    } else if (Entry& e = it->second;
               e.version != image.version || e.width != image.width || e.height != image.height) {
        backend_.update(e.texture, image);
        e.version = image.version;
        e.width = image.width;
        e.height = image.height;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextureCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& item) {
        // A picture last drawn in frame 10 survives at 130 and is freed when frame_ reaches 131.
        if (frame_ - item.second.lastUsed <= MaxIdleFrames) return false;
        backend_.destroy(item.second.texture);
        return true;
    });
}

void TextureCache::forget(const Image* image) {
    auto it = entries_.find(image);
    if (it == entries_.end()) return;
    backend_.destroy(it->second.texture);
    entries_.erase(it);
}

}  // namespace engine
