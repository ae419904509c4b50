#pragma once
// What the renderer draws, listed as it comes and goes: the mesh renderers, blob shadows, particle bursts,
// lights, cameras and virtual cameras that are enabled on active objects. Each of those components joins its list when
// it is enabled and
// leaves it when it is disabled or destroyed, so gathering a frame reads the lists instead of walking
// the whole object tree and testing every component's type. The world keeps the registry; the first component
// to join makes it, so it is there headless and without a renderer too.

#include "engine/core/WorldSystem.h"
#include "engine/render/RegisteredList.h"

namespace engine {

class BlobShadow;
class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleBurst;
class VirtualCamera;
class World;

class RenderRegistry final : public WorldSystem {
public:
    RenderRegistry() = default;
    ~RenderRegistry() override;
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    // The world's registry, made and kept by the world on first use.
    static RenderRegistry& of(World& world);
    // The world's registry; nullptr when nothing has joined yet.
    static RenderRegistry* find(const World& world);
    // A listed component that counts this frame: still enabled, and neither its object nor one above it
    // destroyed during the frame (they go at its end).
    static bool counts(const Component& component);

    RegisteredList<MeshRenderer> meshes;
    RegisteredList<BlobShadow> shadows;
    RegisteredList<ParticleBurst> bursts;
    RegisteredList<Light> lights;
    RegisteredList<Camera> cameras;
    RegisteredList<VirtualCamera> virtualCameras;
};

}  // namespace engine
