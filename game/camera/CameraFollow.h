#pragma once
// The level camera's follow rig: moves with the fighter (or the average of several fighters) along world x with
// damping, at a fixed height offset and, unless depth following is on, at a fixed world depth, and keeps inside
// the level's horizontal bounds. While a wave is running, that wave's area replaces the Right bound, so the
// player cannot scroll past the current fight. It collects its targets again on every revive, and looks for
// them by tag in every frame in which it has none (the level places the fighter after the camera starts). The camera itself
// is a child of this object, so camera shakes are offsets from the rig.
//
// World Right is -x: MaxRight is the lower bound of the camera's x and MinLeft the upper one.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace game {

class CameraFollow : public engine::Component {
public:
    static constexpr std::string_view typeName = "CameraFollow";
    static void describe(engine::TypeBuilder<CameraFollow>& type);

    // Sideways offset of the followed point in versus, so both fighters fit the view.
    static constexpr glm::vec3 MultiplayerOffset{-2.0f, 0.0f, 0.0f};

    glm::vec3 MiddlePosition{0.0f};                        // the point followed this frame
    std::vector<engine::Handle<engine::SceneObject>> targets;  // the objects tagged "Player"
    float distanceToTarget = 10.0f;   // camera z: absolute, or relative to the followed point with FollowZAxis
    float heightOffset = -2.0f;       // the camera's y is the followed y minus this
    float viewAngle = -6.0f;          // tilt term of the orientation: the view is pitched down 2 atan(-viewAngle/180)
    glm::vec3 AdditionalOffset{0.0f}; // added to the followed, clamped position
    bool FollowZAxis = false;         // follow the target's depth
    float DampX = 3.0f;               // damping rates per axis, per second
    float DampY = 2.0f;
    float DampZ = 3.0f;
    float MinLeft = 0.0f;             // largest camera x (the Left end of the level)
    float MaxRight = 0.0f;            // smallest camera x (the Right end)
    bool ismultiplayercam = false;    // versus offset
    bool UseWaveAreaCollider = false; // the wave area bound is in effect
    engine::Handle<engine::BoxCollider> CurrentAreaCollider;  // the running wave's area, set by the wave system
    float AreaColliderViewOffset = 0.0f;  // from the area object's x to the smallest allowed camera x
    bool firstFrameActive = false;    // the next frame places the camera without damping

    // targets := every live object tagged "Player".
    void UpdatePlayerTargets();

    // The orientation of the rig for a tilt term: a half turn about an axis tilted from the vertical, looking
    // along -z and pitched down.
    static glm::quat viewRotation(float viewAngle);

protected:
    // Listens to GameMangaer::onrespawn (through LevelHooks) while enabled.
    void onEnable() override;
    void onDisable() override;
    // Collects the targets; the first frame then places the camera exactly.
    void start() override;
    void update() override;

private:
    bool hasLiveTarget() const;
    // Collects the targets when none of them is there and a "Player" object is.
    void findTargetsWhileNone();
    // The followed point; false when there is no target at all.
    bool followedPoint(glm::vec3& point) const;
    float clampedX(float x);
};

}  // namespace game
