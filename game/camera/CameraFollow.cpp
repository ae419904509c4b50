#include "game/camera/CameraFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/LevelHooks.h"
#include "game/maths/MathUtilities.h"

namespace game {
namespace {
// Below the lower bound gives the lower bound, else above the upper bound the upper one; defined for bounds
// in either order, unlike std::clamp.
float clampLowerFirst(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}
}  // namespace

void CameraFollow::describe(engine::TypeBuilder<CameraFollow>& type) {
    type.field("MiddlePosition", &CameraFollow::MiddlePosition)
        .field("targets", &CameraFollow::targets)
        .field("distanceToTarget", &CameraFollow::distanceToTarget)
        .field("heightOffset", &CameraFollow::heightOffset)
        .field("viewAngle", &CameraFollow::viewAngle)
        .field("AdditionalOffset", &CameraFollow::AdditionalOffset)
        .field("FollowZAxis", &CameraFollow::FollowZAxis)
        .field("DampX", &CameraFollow::DampX)
        .field("DampY", &CameraFollow::DampY)
        .field("DampZ", &CameraFollow::DampZ)
        .field("MinLeft", &CameraFollow::MinLeft)
        .field("MaxRight", &CameraFollow::MaxRight)
        .field("ismultiplayercam", &CameraFollow::ismultiplayercam)
        .field("UseWaveAreaCollider", &CameraFollow::UseWaveAreaCollider)
        .field("CurrentAreaCollider", &CameraFollow::CurrentAreaCollider)
        .field("AreaColliderViewOffset", &CameraFollow::AreaColliderViewOffset)
        .field("firstFrameActive", &CameraFollow::firstFrameActive)
        .operation("UpdatePlayerTargets", &CameraFollow::UpdatePlayerTargets);
}

void CameraFollow::onEnable() { LevelHooks::onrespawn.add(this, [this] { UpdatePlayerTargets(); }); }

void CameraFollow::onDisable() { LevelHooks::onrespawn.remove(this); }

void CameraFollow::start() {
    UpdatePlayerTargets();
    firstFrameActive = true;
}

void CameraFollow::UpdatePlayerTargets() {
    // Refilled in place: the list keeps its storage, so a look-up allocates only when it grows.
    targets.clear();
    world().forEachWithTag("Player", [this](engine::SceneObject& player) { targets.emplace_back(&player); });
}

bool CameraFollow::hasLiveTarget() const {
    for (const auto& handle : targets)
        if (handle) return true;
    return false;
}

void CameraFollow::findTargetsWhileNone() {
    if (hasLiveTarget()) return;
    // The level places the fighter after the camera starts, and a revive places a new one: look by tag only
    // while no target is there, and keep the fallen one (the camera drifts towards x = 0) until one appears.
    if (world().findWithTag("Player")) UpdatePlayerTargets();
}

glm::quat CameraFollow::viewRotation(float viewAngle) {
    return glm::normalize(glm::quat(0.0f, 0.0f, 180.0f, viewAngle));  // (w, x, y, z)
}

bool CameraFollow::followedPoint(glm::vec3& point) const {
    point = glm::vec3(0.0f);
    if (targets.empty()) return false;
    if (targets.size() == 1) {
        // A single target that is gone leaves the origin: the camera drifts towards x = 0 until a revive.
        if (const engine::SceneObject* target = targets.front().get()) {
            point = target->transform().position();
            if (ismultiplayercam) point += MultiplayerOffset;
        }
        return true;
    }
    // Several targets: the average of those still there; with none left, the origin as for a single one.
    int alive = 0;
    for (const auto& handle : targets) {
        if (const engine::SceneObject* target = handle.get()) {
            point += target->transform().position();
            ++alive;
        }
    }
    if (alive > 0) point /= static_cast<float>(alive);
    return true;
}

float CameraFollow::clampedX(float x) {
    if (!CurrentAreaCollider) UseWaveAreaCollider = false;
    if (UseWaveAreaCollider) {
        const float areaX = CurrentAreaCollider->transform().position().x;
        return clampLowerFirst(x, areaX + AreaColliderViewOffset, MinLeft);
    }
    // An area set this frame takes effect from the next one.
    UseWaveAreaCollider = true;
    return clampLowerFirst(x, MaxRight, MinLeft);
}

void CameraFollow::update() {
    findTargetsWhileNone();
    if (!followedPoint(MiddlePosition)) return;
    const float dt = world().time().deltaTime();
    // Damped from where the rig follows, without the offset added last frame: fed back through the damping,
    // the offset would grow to many times its size and depend on the frame rate.
    const glm::vec3 current = transform().position() - AdditionalOffset;
    const float followedY = MiddlePosition.y - heightOffset;
    const float followedZ = FollowZAxis ? MiddlePosition.z + distanceToTarget : distanceToTarget;
    glm::vec3 wanted{MathUtilities::lerp(current.x, MiddlePosition.x, DampX * dt),
                     MathUtilities::lerp(current.y, followedY, DampY * dt),
                     FollowZAxis ? MathUtilities::lerp(current.z, followedZ, DampZ * dt) : distanceToTarget};
    if (firstFrameActive) {
        wanted = {MiddlePosition.x, followedY, followedZ};
        firstFrameActive = false;
    }
    wanted.x = clampedX(wanted.x);
    transform().setPosition(wanted + AdditionalOffset);
    transform().setRotation(viewRotation(viewAngle));
}

}  // namespace game
