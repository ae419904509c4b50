#pragma once
// The GPU copy of a frame's mesh instances: one buffer refilled each frame, from which the bound vertex array
// reads the instance inputs of the lit shader (locations 3 to 10, one step per instance). The queues write
// straight into the mapped buffer; its store grows when a frame needs more and is otherwise renewed in place.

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

    // Replaces the buffer's contents with the instances of `first` followed by those of `second`.
    void upload(const InstanceQueue& first, const InstanceQueue& second);
    // Points the bound vertex array's instance inputs at the instances from `firstInstance` on.
    void attach(std::size_t firstInstance) const;

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;             // bytes in the buffer's store
    std::vector<MeshInstance> fallback_;  // the instances, should the driver refuse to map the buffer
};

}  // namespace engine
