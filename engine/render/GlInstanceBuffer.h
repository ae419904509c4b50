#pragma once
// The GPU copy of a frame's mesh instances: one buffer refilled each frame, from which the bound vertex array
// reads the instance inputs of the lit shader (locations 3 to 10, one step per instance).

#include "engine/render/InstanceQueue.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

class GlInstanceBuffer {
public:
    GlInstanceBuffer();
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    // Replaces the buffer's contents with `first` followed by `second`.
    void upload(const std::vector<MeshInstance>& first, const std::vector<MeshInstance>& second);
    // Points the bound vertex array's instance inputs at the instances from `firstInstance` on.
    void attach(std::size_t firstInstance) const;

private:
    GLuint buffer_ = 0;
};

}  // namespace engine
