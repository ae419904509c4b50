/*
 * Hands seven rendering component types to the caller's registry, one call each, and keeps no
 * state; a further component needs its own line here before this function registers it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void registerRenderTypes(TypeRegistry& types) {
    types.add<Camera>();
    types.add<CameraBrain>();
    types.add<VirtualCamera>();
    types.add<MeshRenderer>();
    types.add<Light>();
    types.add<BlobShadow>();
    types.add<ParticleBurst>();
}

}  // namespace engine
