#pragma once
// GPU copies of the user interface's CPU pictures (Image), keyed by the picture's address: uploaded the first
// time a picture is drawn, uploaded again when its `version` or size changes, and freed once it has not been
// drawn for a while (so a picture that was freed, and another that happens to reuse its address later, never
// share a stale texture for long). The uploads themselves go through a backend, OpenGL in the renderer.

#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    // A new texture holding the picture; never 0.
    virtual std::uint32_t create(const Image& image) = 0;
    // Replaces a texture's pixels (and size) with the picture's.
    virtual void update(std::uint32_t texture, const Image& image) = 0;
    virtual void destroy(std::uint32_t texture) = 0;
};

class TextureCache {
public:
    explicit TextureCache(TextureBackend& backend) : backend_(backend) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture showing the picture as it is now; 0 for an empty picture or one whose pixel count does not
    // match its size (logged once per version).
    std::uint32_t textureFor(const Image& image);
    // Ends a frame: textures of pictures not drawn in the last `MaxIdleFrames` frames are freed.
    void endFrame();
    // Frees the picture's texture now; for a picture about to be destroyed.
    void forget(const Image* image);
    // How many pictures have a texture now.
    std::size_t size() const { return entries_.size(); }

    static constexpr std::int64_t MaxIdleFrames = 120;

private:
    struct Entry {
        std::uint32_t texture = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    TextureBackend& backend_;
    std::unordered_map<const Image*, Entry> entries_;
    std::unordered_map<const Image*, std::uint64_t> rejected_;  // broken pictures already reported, by version
    std::int64_t frame_ = 0;
};

}  // namespace engine
