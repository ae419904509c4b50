/*
 * Turns a Rigidbody's settings, colliders and requests into a btRigidBody and carries the outcome
 * of a step back. rebuildShape makes the shape and clears `applied`, because applySettings must
 * then scale the new inertia by the mass; refreshChildren either moves children in place or asks
 * for such a rebuild. Around a step, pushPending hands over the requests and notes the pose, and
 * pullResult compares against that pose before writing the transform. The Bullet body sits at the
 * centre of mass, not at the object's origin, so poses are converted in both directions through
 * centerOfMass.
 */
#include "engine/physics/RigidbodyBinding.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBinding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

// Bullet takes a mass of zero for an immovable body, so a zero or negative mass is raised to this.
constexpr float MinimumMass = 1e-4f;
constexpr float PoseTolerance = 1e-5f;  // child poses closer than this to the built ones are left alone
constexpr float DefaultFriction = 0.6f;
constexpr int GyroscopicFlags = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;

// Drag as a share of speed lost per second, turned into Bullet's damping, which keeps (1 - damping)^dt of the
// speed over a step of dt seconds: one step keeps 1 - drag * dt, as the common engines do.
float dampingFor(float drag) {
    const float step = static_cast<float>(Time::FixedStep);
    // With a step of 0.02 s and a drag of 1, kept is 0.98 and the damping 1 - 0.98^50, about 0.64;
    // Bullet's (1 - 0.64)^0.02 gives back the 0.98. A drag of 50 or more stops the body within one
    // step.
    const float kept = std::clamp(1.0f - std::max(drag, 0.0f) * step, 0.0f, 1.0f);
    return std::clamp(1.0f - std::pow(kept, 1.0f / step), 0.0f, 1.0f);
}

glm::vec3 freeAxes(bool x, bool y, bool z) { return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }

bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(PoseTolerance))); }
// A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
bool near(glm::quat a, glm::quat b) { return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= PoseTolerance; }

// Whether the parents' world transform turns and scales alike on every axis. Then a collider on the body's own
// object sits in the body by its centre and the scales alone, however the body turns; a parent that stretches
// one axis more than another would skew the body as it turns, and move the collider within it.
bool carriesEvenly(const SceneObject& parent) {
    const glm::mat3 linear(parent.transform().localToWorldMatrix());
    const float length = glm::length(linear[0]);
    const float tolerance = 1e-5f * std::max(length, 1e-6f);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(glm::length(linear[axis]) - length) > tolerance) return false;
        // Axes that are not at right angles mean shear. The dot product grows with the square of
        // the length, hence the tolerance is multiplied by the length once more.
        if (std::abs(glm::dot(linear[axis], linear[(axis + 1) % 3])) > tolerance * length) return false;
    }
    return length > 0.0f;
}

bool samePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace

float RigidbodyBinding::DampingCache::of(float drag) const {
    // A NaN drag equals nothing, so it is converted every time, as without the cache.
    if (!(drag == lastDrag)) {
        lastDrag = drag;
        damping = dampingFor(drag);
    }
    return damping;
}

RigidbodyBinding::RigidbodyBinding(Rigidbody& component, std::uint64_t order)
    : rigidbody(component), id(order), compound(std::make_unique<btCompoundShape>(false)) {
    // No motion state is given, so poses pass only through placeAt and pullResult. The mass and
    // inertia of 1 hold until applySettings replaces them.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&tag);
    tag.body = this;
    tag.motion = Motion::Dynamic;
}

RigidbodyBinding::Settings RigidbodyBinding::wantedSettings(glm::vec3 worldGravity) const {
    const Rigidbody& rb = rigidbody;
    Settings s;
    s.kinematic = rb.isKinematic;
    s.mass = std::max(rb.mass, MinimumMass);
    s.linearDamping = linearDamping.of(rb.drag);
    s.angularDamping = angularDamping.of(rb.angularDrag);
    s.gravity = rb.useGravity && !rb.isKinematic ? worldGravity : glm::vec3(0.0f);
    s.layer = rb.object().layer();
    s.linearFactor = freeAxes(rb.freezePositionX, rb.freezePositionY, rb.freezePositionZ);
    s.angularFactor = freeAxes(rb.freezeRotationX, rb.freezeRotationY, rb.freezeRotationZ);
    // A Bullet body has a single friction and restitution, so the first registered solid decides
    // for all of them.
    s.friction = solids.empty() ? DefaultFriction : solids.front()->collider.friction;
    s.restitution = solids.empty() ? 0.0f : solids.front()->collider.bounciness;
    return s;
}

void RigidbodyBinding::applySettings(const Settings& s) {
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (s.kinematic) {
        // setMassProps marks a body of zero mass as static, so the flags must be written after it,
        // not before.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // and not static: Bullet then tracks its motion
        body->setCollisionFlags(flags);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        body->setMassProps(s.mass, toBt(localInertia * s.mass));
        // activate() cannot leave DISABLE_DEACTIVATION, so a body that was kinematic has to be
        // forced out of it or it would never come to rest again.
        if (body->getActivationState() == DISABLE_DEACTIVATION || body->getActivationState() == ISLAND_SLEEPING)
            body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    // Without this flag, adding the body to a world would replace its own gravity with the
    // world's, and useGravity would have no effect.
    int bodyFlags = body->getFlags() | BT_DISABLE_WORLD_GRAVITY;
    // Frozen axes must stay frozen; the gyroscopic term bypasses Bullet's angular factor.
    if (s.angularFactor != glm::vec3(1.0f)) bodyFlags &= ~GyroscopicFlags;
    body->setFlags(bodyFlags);
    body->setGravity(toBt(s.gravity));
    body->setDamping(s.linearDamping, s.angularDamping);
    body->setLinearFactor(toBt(s.linearFactor));
    body->setAngularFactor(toBt(s.angularFactor));
    body->setFriction(s.friction);
    body->setRestitution(s.restitution);
    // setMassProps changed only the local inertia; this brings the world-space tensor in line with
    // it.
    body->updateInertiaTensor();
    tag.motion = s.kinematic ? Motion::Kinematic : Motion::Dynamic;
    tag.layer = s.layer;
    settings = s;
    applied = true;
}

void RigidbodyBinding::rebuildShape() {
    const Transform& transform = rigidbody.transform();
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    // Only position and rotation are undone, not scale, so the relative poses are in world units
    // along the object's axes.
    const glm::quat toObject = glm::inverse(rotation);

    glm::vec3 weighted{0.0f};
    glm::vec3 summed{0.0f};
    float totalVolume = 0.0f;
    for (ColliderBinding* solid : solids) {
        const ColliderPlacement placement = solid->collider.worldPlacement();
        solid->buildShape(placement.shape);
        solid->relativePosition = toObject * (placement.center - position);
        solid->relativeRotation = toObject * placement.rotation;
        solid->refreshedCenter = glm::vec3(std::numeric_limits<float>::quiet_NaN());  // checked in full next step
        const float volume = volumeOf(solid->builtShape);
        // Volumes of 1 and 3 at x = 0 and x = 4 give a centre at x = 3, and the children then sit
        // at -3 and 1.
        weighted += volume * solid->relativePosition;
        summed += solid->relativePosition;
        totalVolume += volume;
    }
    // Solids without volume fall back to the plain mean of their positions, which avoids a
    // division by zero.
    if (totalVolume > 0.0f)
        centerOfMass = weighted / totalVolume;
    else
        centerOfMass = solids.empty() ? glm::vec3(0.0f) : summed / static_cast<float>(solids.size());

    // This destroys the compound the body may still point to, so nothing may use the body's shape
    // before setCollisionShape below.
    compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
    for (ColliderBinding* solid : solids)
        compound->addChildShape(toBt(solid->relativePosition - centerOfMass, solid->relativeRotation),
                                solid->shape.get());
    // A single solid is its own centre of mass up to rounding, so in effect its rotation decides.
    // A turned one needs the compound, since the body's pose has no room for a child's rotation.
    bare = solids.size() == 1 && near(solids.front()->relativePosition, centerOfMass) &&
           near(solids.front()->relativeRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    body->setCollisionShape(bare ? solids.front()->shape.get() : static_cast<btCollisionShape*>(compound.get()));

    btVector3 inertia(0.1f, 0.1f, 0.1f);  // a body without volume still turns sensibly under torque
    // Worked out for a mass of 1; applySettings multiplies it by the real mass, so a change of
    // mass needs no rebuild.
    if (!solids.empty()) compound->calculateLocalInertia(1.0f, inertia);
    localInertia = toGlm(inertia);
    tag.hasVolume = !solids.empty();
    // The centre of mass may have shifted while the object stayed, so the body is placed anew.
    // Teleporting keeps a kinematic body from taking that shift for velocity.
    placeAt(position, rotation, true);
    shapeDirty = false;
    applied = false;  // the inertia changed with the shape
}

bool RigidbodyBinding::refreshChildren() {
    const Transform& transform = rigidbody.transform();
    const SceneObject& bodyObject = rigidbody.object();
    const SceneObject* parent = bodyObject.parent();
    bool posed = false;
    glm::vec3 position{0.0f};
    glm::quat toObject{1.0f, 0.0f, 0.0f, 0.0f};
    bool moved = false;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        ColliderBinding& solid = *solids[i];
        const Collider& collider = solid.collider;
        // A collider on the body's own object keeps its place in the body for as long as its centre, the
        // object's scale and the poses of its parents stay: the body's moves and turns carry it along. Only its
        // sizes may have changed.
        const bool onBodyObject = &collider.object() == &bodyObject;
        if (onBodyObject && collider.center == solid.refreshedCenter && transform.localScale == solid.refreshedScale &&
            (!parent || solid.refreshedParents.matchChain(*parent))) {
            if (!sameSize(collider.shapeAt(solid.refreshedShapeScale), solid.builtShape)) return true;
            continue;
        }
        // The object's world pose is worked out at most once per call, and not at all when every
        // solid took the shortcut above.
        if (!posed) {
            position = transform.position();
            toObject = glm::inverse(transform.rotation());
            posed = true;
        }
        const ColliderPlacement placement = collider.worldPlacement();
        if (!sameSize(placement.shape, solid.builtShape)) return true;
        const bool carried = onBodyObject && (!parent || carriesEvenly(*parent));
        // NaN equals nothing, itself included, so a collider that is not carried evenly fails the
        // shortcut and is checked in full at each call.
        solid.refreshedCenter = carried ? collider.center : glm::vec3(std::numeric_limits<float>::quiet_NaN());
        solid.refreshedScale = transform.localScale;
        if (parent) {
            solid.refreshedParents.recordChain(*parent);
            solid.refreshedShapeScale = Collider::worldScaleOf(transform.localToWorldMatrix());
        } else {
            solid.refreshedShapeScale = transform.localScale;
        }
        const glm::vec3 relativePosition = toObject * (placement.center - position);
        const glm::quat relativeRotation = toObject * placement.rotation;
        if (near(relativePosition, solid.relativePosition) && near(relativeRotation, solid.relativeRotation)) continue;
        if (bare) return true;  // no longer at the body's centre: a compound again
        solid.relativePosition = relativePosition;
        solid.relativeRotation = relativeRotation;
        // The centre of mass stays as built, so the other children keep their offsets. The false
        // puts off the bounds, which are recalculated once after the loop.
        compound->updateChildTransform(static_cast<int>(i), toBt(relativePosition - centerOfMass, relativeRotation),
                                       false);
        moved = true;
    }
    if (moved) compound->recalculateLocalAabb();
    return false;
}

ColliderBinding* RigidbodyBinding::partAt(int childIndex) const {
    // A bare shape has no children, so the index means nothing here and is ignored.
    if (bare) return solids.front();
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderBinding*>(compound->getChildShape(childIndex)->getUserPointer());
}

btTransform RigidbodyBinding::bodyPose(glm::vec3 objectPosition, glm::quat objectRotation) const {
    // With the centre of mass at (0, 1, 0), an object at (5, 0, 0) turned 90 degrees about z puts
    // the body at (4, 0, 0). pullResult subtracts the same turned offset to get back.
    return toBt(objectPosition + objectRotation * centerOfMass, objectRotation);
}

void RigidbodyBinding::placeAt(glm::vec3 objectPosition, glm::quat objectRotation, bool teleport) {
    const btTransform pose = bodyPose(objectPosition, objectRotation);
    body->setWorldTransform(pose);
    // A kinematic body that travels keeps its previous pose here, from which Bullet works out its velocity.
    if (teleport) body->setInterpolationWorldTransform(pose);
    body->activate(true);
    syncedPosition = objectPosition;
    syncedRotation = objectRotation;
    syncedFrom.forget();  // the object may not be there (a move target): whoever knows it is records it
}

void RigidbodyBinding::pushPending(float step) {
    Rigidbody::Pending& p = rigidbody.pending_;
    bool wake = p.wakeUp;
    if (!settings.kinematic) {
        if (p.velocitySet) {
            // Bullet applies the axis factors to impulses but not to a velocity set directly, so
            // frozen axes are masked here. Velocities go in before the impulses, which would
            // otherwise be overwritten.
            const btVector3 v = toBt(rigidbody.velocity_ * settings.linearFactor);
            // Only a real change wakes the body, so game code that sets the same velocity at every
            // step still lets it rest.
            wake = wake || v != body->getLinearVelocity();
            body->setLinearVelocity(v);
        }
        if (p.angularVelocitySet) {
            const btVector3 w = toBt(rigidbody.angularVelocity_ * settings.angularFactor);
            wake = wake || w != body->getAngularVelocity();
            body->setAngularVelocity(w);
        }
        const glm::vec3 zero{0.0f};
        if (p.impulse != zero) body->applyCentralImpulse(toBt(p.impulse));
        if (p.angularImpulse != zero) body->applyTorqueImpulse(toBt(p.angularImpulse));
        if (p.force != zero) body->applyCentralForce(toBt(p.force));
        if (p.torque != zero) body->applyTorque(toBt(p.torque));
        // An acceleration needs the step's length, a velocity change does not: 10 rad/s² over 0.02
        // s adds 0.2 rad/s. Neither depends on the inertia.
        const glm::vec3 angularChange = p.angularAcceleration * step + p.angularVelocityChange;
        if (angularChange != zero)
            body->setAngularVelocity(body->getAngularVelocity() + toBt(angularChange * settings.angularFactor));
        wake = wake || p.impulse != zero || p.angularImpulse != zero || p.force != zero || p.torque != zero ||
               angularChange != zero;
    }
    if (p.targetPosition || p.targetRotation) {
        // A target for only one of position and rotation leaves the other at the last synced
        // value. A dynamic body is teleported, while a kinematic one keeps its previous pose to
        // travel from.
        placeAt(p.targetPosition.value_or(syncedPosition), p.targetRotation.value_or(syncedRotation),
                !settings.kinematic);
        moveTargetThisStep = true;
        wake = true;
    }
    if (wake) body->activate(true);
    velocityAtStepStart = toGlm(body->getLinearVelocity());
    lastBodyPose = body->getWorldTransform();
    p = Rigidbody::Pending{};
}

void RigidbodyBinding::pullResult() {
    const btTransform& pose = body->getWorldTransform();
    // lastBodyPose was noted after a move target had been placed, so reaching the target may show
    // no difference; the flag makes the transform follow all the same. A dynamic body that did not
    // move leaves the transform alone.
    if (moveTargetThisStep || (!settings.kinematic && !samePose(pose, lastBodyPose))) {
        const glm::quat rotation = toGlm(pose.getRotation());
        const glm::vec3 position = toGlm(pose.getOrigin()) - rotation * centerOfMass;
        Transform& transform = rigidbody.transform();
        transform.setPosition(position);
        transform.setRotation(rotation);
        // Read back rather than copied, because the trip through the parents' transforms can round
        // the pose, and the synced pose has to be what the object really reports.
        syncedPosition = transform.position();
        syncedRotation = transform.rotation();
        syncedFrom.recordChain(rigidbody.object());
    }
    moveTargetThisStep = false;
    // Bullet works out a kinematic body's velocity from its motion during the step, so the value
    // noted before the step is replaced.
    if (settings.kinematic) velocityAtStepStart = toGlm(body->getLinearVelocity());
    rigidbody.velocity_ = toGlm(body->getLinearVelocity());
    rigidbody.angularVelocity_ = toGlm(body->getAngularVelocity());
    rigidbody.sleeping_ = body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
