#pragma once
// The Bullet side of one Rigidbody (internal to the physics module): a btRigidBody whose shape is a compound
// of the body's solid colliders, placed at the volume-weighted centre of those colliders. A body of one
// collider at that centre, unturned (every fighter and enemy), takes the collider's shape itself: Bullet then
// skips the compound's layer of tests for every pair. It turns the
// component's settings into Bullet's, pushes what the game asked for before a step and reads the pose and
// velocity back after it.

#include "engine/physics/CollisionObjectTag.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/PlacementInputs.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

struct RigidbodyBinding {
    RigidbodyBinding(Rigidbody& component, std::uint64_t order);
    RigidbodyBinding(const RigidbodyBinding&) = delete;
    RigidbodyBinding& operator=(const RigidbodyBinding&) = delete;

    // The settings as Bullet takes them; a change of `kinematic` or `layer` needs the body re-added.
    struct Settings {
        float mass = 1.0f;
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
        glm::vec3 gravity{0.0f};
        bool kinematic = false;
        int layer = 0;
        glm::vec3 linearFactor{1.0f};
        glm::vec3 angularFactor{1.0f};
        float friction = 0.0f;
        float restitution = 0.0f;
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    Settings wantedSettings(glm::vec3 worldGravity) const;
    // Bullet's damping for a drag, worked out again only when the drag changed (it takes two powers a step).
    struct DampingCache {
        float of(float drag) const;
        mutable float lastDrag = std::numeric_limits<float>::quiet_NaN();
        mutable float damping = 0.0f;
    };
    DampingCache linearDamping;
    DampingCache angularDamping;
    // Applies settings that need no re-adding (mass, damping, gravity, factors, material) and the flags.
    void applySettings(const Settings& settings);

    // Rebuilds the compound from `solids` around the object's current pose; the body must be out of the world.
    void rebuildShape();
    // True when a solid collider's volume changed (needs a rebuild); updates changed child poses in place.
    bool refreshChildren();
    // The solid collider of a compound child index, or the one collider of a bare body; nullptr when none.
    ColliderBinding* partAt(int childIndex) const;
    // Each solid part with its Bullet shape and its pose relative to the body.
    template <class Visit>
    void forEachPart(Visit visit) const {
        if (bare) {
            visit(*solids.front(), *solids.front()->shape, btTransform::getIdentity());
            return;
        }
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (auto* part = static_cast<ColliderBinding*>(compound->getChildShape(i)->getUserPointer()))
                visit(*part, *compound->getChildShape(i), compound->getChildTransform(i));
    }

    // Object pose <-> Bullet body pose (the body sits at the centre of mass).
    btTransform bodyPose(glm::vec3 objectPosition, glm::quat objectRotation) const;
    void placeAt(glm::vec3 objectPosition, glm::quat objectRotation, bool teleport);
    // Before a step: velocity set by the game, forces, wake-up; then forgets them.
    void pushPending(float step);
    // After a step: the pose into the transform (when the body moved), velocities and sleep into the component.
    void pullResult();

    Rigidbody& rigidbody;
    const std::uint64_t id;
    CollisionObjectTag tag;

    std::vector<ColliderBinding*> solids;    // children of the compound, in registration order
    std::vector<ColliderBinding*> triggers;  // triggers riding on the body
    std::unique_ptr<btCompoundShape> compound;  // also gives a bare body its inertia, as it did as a compound
    bool bare = false;                          // the body's shape is its one solid's own
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool shapeDirty = true;
    bool applied = false;       // `settings` holds what Bullet has
    Settings settings;
    glm::vec3 localInertia{1.0f};  // per unit of mass
    glm::vec3 centerOfMass{0.0f};  // from the object's origin, along the object's (unscaled) axes
    glm::vec3 syncedPosition{0.0f};  // the object's pose as the body last saw it
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The local poses of the object and its parents while the object is at the synced pose: as long as they
    // are unchanged, so is its world pose, and a step need not work it out to see whether it was moved.
    PlacementInputs syncedFrom;
    glm::vec3 velocityAtStepStart{0.0f};
    btTransform lastBodyPose = btTransform::getIdentity();  // the Bullet pose before the step
    bool moveTargetThisStep = false;
};

}  // namespace engine
