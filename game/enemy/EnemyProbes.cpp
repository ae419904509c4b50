// An enemy's probes of the world around it: ground under it, a wall ahead, a cliff ahead. Each asks the physics
// world a yes-or-no question that builds no list, so walking enemies allocate nothing.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemy/EnemyActions.h"

#include <algorithm>

namespace game {
namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 WorldX{1.0f, 0.0f, 0.0f};
constexpr float GroundProbeInset = 0.1f;  // the ground capsule stops this far short of the bounds' bottom
// The ground capsule is narrower than the body's, so that a wall it leans on (a knock-back into a corner pushes
// it a little into the walls) is not taken for ground: a knock-down lifts the enemy for as long as it stands on
// ground, and against a wall it rose up the wall and over it, out of the street.
constexpr float GroundProbeWidth = 0.75f;
constexpr float CliffProbeHeight = 0.3f;  // the cliff ray starts this high above the enemy's origin
constexpr float CliffProbeLength = 1.0f;

glm::vec3 headingOf(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}
}  // namespace

// Without a physics world or a capsule there is nothing to probe with: the enemy counts as standing on open
// ground, so it can still walk.
bool EnemyActions::IsGrounded() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    if (!physics || !capsule) return isGrounded = true;
    const engine::Bounds bounds = capsule->bounds();
    const glm::vec3 top = bounds.center;
    // The narrower capsule's bottom reaches as deep under the feet as the body's width would.
    const float radius = capsule->radius * GroundProbeWidth;
    const float depth = std::max(bounds.extents.y - GroundProbeInset, 0.0f) + (capsule->radius - radius);
    const glm::vec3 bottom = bounds.center + Down * depth;
    isGrounded = physics->checkCapsule(top, bottom, radius, CollisionLayer, engine::QueryTriggers::Ignore);
    return isGrounded;
}

bool EnemyActions::WallSpotted() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    if (!physics || !capsule) return wallspotted = false;
    const glm::vec3 center = transform().position() + capsule->center + headingOf(moveDirection) * lookaheadDistance;
    wallspotted = physics->checkSphere(center, capsule->radius, CollisionLayer, engine::QueryTriggers::Ignore);
    return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    if (ignoreCliffs || !physics || !capsule) return cliffSpotted = false;
    const float ahead = (capsule->radius + lookaheadDistance) * headingOf(moveDirection).x;
    const glm::vec3 origin = transform().position() + Up * CliffProbeHeight + WorldX * ahead;
    cliffSpotted = !physics->raycast(origin, Down, CliffProbeLength, CollisionLayer, engine::QueryTriggers::Ignore)
                        .has_value();
    return cliffSpotted;
}

}  // namespace game
