/*
 * Keeps a Bullet scene in line with a world's enabled colliders and rigidbodies, steps it, reports
 * new contacts and answers overlap and ray queries. Adding a component only makes a binding and
 * sets flags; settle() later decides which body each collider belongs to and puts it into Bullet,
 * and both the step and the queries call it first. A step then carries transforms and settings in,
 * simulates, pulls the results back and sends the callbacks last. An object whose shape or layer
 * changes leaves the scene and is added again.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/QueryShape.h"
#include "engine/physics/RigidbodyBinding.h"
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace engine {

// One side of a contact, held by handles so that callbacks which disable or destroy things cannot leave the
// rest of the delivery pointing at freed components.
struct ContactSide {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;
    // The owner's velocityAtStepStart, or zero for a collider without a body.
    glm::vec3 velocity{0.0f};
};

// One pair's contact as it is handed to both sides' callbacks.
struct ContactDelivery {
    ContactSide first, second;
    bool trigger;
    std::array<ContactPoint, ContactTracker::MaximumPoints> points;  // normals from second towards first
    // Only this many entries of points belong to the contact; the rest hold defaults.
    std::size_t pointCount;
};

namespace {

using bullet::toBt;
using bullet::toGlm;

constexpr float RayReach = 10000.0f;  // how far an unlimited ray looks
// Given to both pushPending and stepSimulation, so that the two work over the same span of time.
constexpr float Step = static_cast<float>(Time::FixedStep);

template <class Binding>
void eraseBinding(std::vector<std::unique_ptr<Binding>>& bindings, const Binding* binding) {
    // Erasing frees the binding, so whatever refers to it, the component's binding_ included, must
    // have let go before.
    std::erase_if(bindings, [&](const auto& owned) { return owned.get() == binding; });
}

// The rotation that turns +y onto `direction` (unit).
glm::quat rotationFromUp(glm::vec3 direction) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const float cosine = glm::dot(up, direction);
    // Near straight up or down the cross product below shrinks to nothing and cannot be
    // normalized, so both ends are given outright.
    if (cosine > 0.99999f) return {1.0f, 0.0f, 0.0f, 0.0f};
    if (cosine < -0.99999f) return {0.0f, 1.0f, 0.0f, 0.0f};  // half a turn about x
    // For direction +x the cosine is 0 and the axis is -z, and a quarter turn about -z carries +y
    // onto +x.
    const glm::vec3 axis = glm::normalize(glm::cross(up, direction));
    return glm::angleAxis(std::acos(std::clamp(cosine, -1.0f, 1.0f)), axis);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), scene_(std::make_unique<BulletScene>(layers_)), contacts_(std::make_unique<ContactTracker>()) {
    // Has to come before attachSystem, after which of(world) would find this very object.
    if (of(world)) throw std::logic_error("this world has a physics world already; a world has one at most");
    scene_->world().setGravity(toBt(gravity_));
    world.attachSystem(*this);
    // Colliders enabled earlier found no physics world in onEnable, so the tree is walked for them
    // now.
    for (SceneObject* root : world.roots()) adoptEnabled(*root);
}

// The components can outlive the physics world, so their binding_ is cleared; a later remove() or
// attachedRigidbody() then sees that they are in none. Bullet holds plain pointers to its objects,
// which is why each one leaves the scene before its binding is freed.
PhysicsWorld::~PhysicsWorld() {
    for (auto& collider : colliders_) {
        removeFromBullet(*collider);
        collider->collider.binding_ = nullptr;
    }
    for (auto& body : bodies_) {
        removeFromBullet(*body);
        body->rigidbody.binding_ = nullptr;
    }
    bodies_.clear();  // the bodies' compounds point at the colliders' shapes
    colliders_.clear();
    world_.detachSystem(*this);
}

// Null when the world has no physics, in which case the colliders' onEnable and onDisable do
// nothing.
PhysicsWorld* PhysicsWorld::of(const World& world) { return world.findSystem<PhysicsWorld>(); }

void PhysicsWorld::adoptEnabled(SceneObject& object) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
    // skipped.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get())) add(*rigidbody);
        if (auto* collider = dynamic_cast<Collider*>(component.get())) add(*collider);
    }
    for (SceneObject* child : object.children()) adoptEnabled(*child);
}

// --- settings ---

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    scene_->world().setGravity(toBt(gravity));  // bodies take it from their settings at the next step
}

bool PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!layers_.set(a, b, collide)) {
        log::error("layer collision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " must both lie in 0 to 31");
        return false;
    }
    // Pairs that Bullet has already filtered keep the old answer until settle() sees this flag and
    // adds everything anew.
    layersChanged_ = true;
    return true;
}

// --- joining and leaving ---

void PhysicsWorld::add(Rigidbody& rigidbody) {
    if (rigidbody.binding_) return;
    // Bodies and colliders draw their ids from one counter, so ids rise in the order of joining
    // across both kinds.
    auto binding = std::make_unique<RigidbodyBinding>(rigidbody, nextId_++);
    rigidbody.binding_ = binding.get();
    bodies_.push_back(std::move(binding));
    // The new body may take over colliders that stood alone or belonged to a body higher up, so
    // settle() must ask for every collider's owner again.
    ownersChanged_ = true;
    bodiesUnsettled_ = true;
}

void PhysicsWorld::remove(Rigidbody& rigidbody) {
    RigidbodyBinding* body = rigidbody.binding_;
    if (!body) return;
    removeFromBullet(*body);
    // The lists are copied because unplace() erases from the originals during the loop. The body
    // must still exist here, since unplace() also marks its shape dirty.
    for (ColliderBinding* part : std::vector<ColliderBinding*>(body->solids)) unplace(*part);
    for (ColliderBinding* trigger : std::vector<ColliderBinding*>(body->triggers)) unplace(*trigger);
    rigidbody.binding_ = nullptr;
    eraseBinding(bodies_, body);
    // The colliders let go above have no placement now; the next settle() gives them to a body
    // further up or lets them stand alone.
    ownersChanged_ = true;
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.binding_) return;
    auto binding = std::make_unique<ColliderBinding>(collider, nextId_++);
    collider.binding_ = binding.get();
    colliders_.push_back(std::move(binding));
    // triggerWatch_ runs parallel to colliders_: both grow together here and are erased at the
    // same index in remove(), and settle() relies on the match.
    triggerWatch_.push_back({&collider, TriggerWatch::Unknown});
    unplacedWaiting_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderBinding* binding = collider.binding_;
    if (!binding) return;
    // Comes before the erase, while the binding still exists: it takes the collider's own object
    // out of Bullet, or drops the collider from its body's parts and marks that body for a
    // rebuild.
    unplace(*binding);
    collider.binding_ = nullptr;
    const auto at = std::find_if(colliders_.begin(), colliders_.end(),
                                 [&](const auto& owned) { return owned.get() == binding; });
    triggerWatch_.erase(triggerWatch_.begin() + (at - colliders_.begin()));
    colliders_.erase(at);
}

Rigidbody* PhysicsWorld::attachedRigidbody(const ColliderBinding& binding) {
    // A placed collider knows its owner, and a trigger riding on a body answers with that body
    // too. One still waiting for settle() is looked up through the hierarchy below, so it gets an
    // answer before it is placed.
    if (binding.placement != ColliderBinding::Placement::None)
        return binding.owner ? &binding.owner->rigidbody : nullptr;
    PhysicsWorld* physics = of(binding.collider.world());
    RigidbodyBinding* owner = physics ? physics->ownerOf(binding.collider) : nullptr;
    return owner ? &owner->rigidbody : nullptr;
}

// Walks from the collider's own object towards the root, and the nearest object with a registered
// Rigidbody wins. A Rigidbody without a binding is passed over, so the collider falls to a body
// further up, or to none.
RigidbodyBinding* PhysicsWorld::ownerOf(const Collider& collider) const {
    // Asked for every collider as it is placed or its owners change: visited in place, no list built.
    for (const SceneObject* object = &collider.object(); object; object = object->parent()) {
        RigidbodyBinding* owner = nullptr;
        object->forEachComponent<Rigidbody>([&owner](Rigidbody& rigidbody) {
            if (!owner) owner = rigidbody.binding_;
        });
        if (owner) return owner;
    }
    return nullptr;
}

// --- placing colliders ---

void PhysicsWorld::settle() {
    // Every query comes here. Only after some collider's isTrigger changed are the flags read, one per collider,
    // and a binding only where its flag differs from what it was placed as; a collider placed since it was last
    // looked at was placed by its flag as it then was.
    if (const std::uint64_t triggerChanges = TriggerFlag::changes(); triggerChanges != triggerChangesSeen_) {
        triggerChangesSeen_ = triggerChanges;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            TriggerWatch& watch = triggerWatch_[i];
            if (watch.placedAs == static_cast<std::int8_t>(watch.collider->isTrigger)) continue;
            ColliderBinding& collider = *colliders_[i];
            const bool placedAsTrigger =
                collider.placement == ColliderBinding::Placement::Alone && collider.tag.trigger;
            const bool placed = collider.placement != ColliderBinding::Placement::None;
            // A static collider turned trigger stays Alone without an owner, so the comparison of
            // placement and owner further down would skip it. Unplacing it here is what makes
            // place() run again with the new flag.
            if (placed && collider.collider.isTrigger != placedAsTrigger) {
                unplace(collider);
                unplacedWaiting_ = true;
            }
            // Until it is placed again it is looked at in full; placing follows isTrigger, so the flag stays true.
            const bool stillPlaced = collider.placement != ColliderBinding::Placement::None;
            watch.placedAs = stillPlaced ? static_cast<std::int8_t>(placedAsTrigger) : TriggerWatch::Unknown;
        }
    }
    if (layersChanged_) {
        // Done before the placing below, because whatever is added there is filtered by the new
        // table anyway.
        readdEverything();
        layersChanged_ = false;
    }
    if (ownersChanged_ || unplacedWaiting_) {
        for (auto& collider : colliders_) {
            // After a body joined or left, every collider is asked for its owner again; otherwise
            // only those without a placement are.
            if (!ownersChanged_ && collider->placement != ColliderBinding::Placement::None) continue;
            RigidbodyBinding* owner = ownerOf(collider->collider);
            const auto wanted = collider->collider.isTrigger || !owner ? ColliderBinding::Placement::Alone
                                                                       : ColliderBinding::Placement::BodyPart;
            if (collider->placement == wanted && collider->owner == owner) continue;
            // unplace() resets owner and placement, so both are set after it and before place(),
            // which reads them.
            unplace(*collider);
            collider->owner = owner;
            collider->placement = wanted;
            place(*collider);
        }
        ownersChanged_ = unplacedWaiting_ = false;
    }
    if (!bodiesUnsettled_) return;
    for (auto& body : bodies_) {
        // Body shapes wait until all colliders are placed, so a body that gains five parts is
        // rebuilt once, not five times.
        if (body->shapeDirty) {
            removeFromBullet(*body);
            body->rebuildShape();
        }
        if (!body->applied) {
            removeFromBullet(*body);
            body->applySettings(body->wantedSettings(gravity_));
        }
        // Brings back bodies taken out here or by an earlier change; one that is still in the
        // scene is left as it is.
        addToBullet(*body);
    }
    // Cleared after the loop, because removeFromBullet() sets it again inside.
    bodiesUnsettled_ = false;
}

// Expects owner and placement to be set already. A body part is only listed here and its body left
// for a rebuild, while a collider that stands alone is set up and added to Bullet at once.
void PhysicsWorld::place(ColliderBinding& binding) {
    if (binding.placement == ColliderBinding::Placement::BodyPart) {
        RigidbodyBinding& body = *binding.owner;
        auto at = std::find_if(body.solids.begin(), body.solids.end(),
                               [&](const ColliderBinding* other) { return other->id > binding.id; });
        // Parts stay sorted by id however colliders come and go: with 4 and 9 in the list, 7 goes
        // in before 9.
        body.solids.insert(at, &binding);
        // Keeps the body out of Bullet until its shape is rebuilt, and sets bodiesUnsettled_,
        // without which settle() would return before doing so.
        removeFromBullet(body);
        body.shapeDirty = true;
        return;
    }
    const ColliderPlacement placement = binding.collider.worldPlacement();
    binding.buildShape(placement.shape);
    // An object left from an earlier placing is used again, so its shape, pose, surface values,
    // tag and flags are all set anew below.
    if (!binding.object) binding.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *binding.object;
    object.setCollisionShape(binding.shape.get());
    binding.placedPosition = placement.center;
    binding.placedRotation = placement.rotation;
    // Forgotten so that the next syncAlone() measures the transform in full and records what the
    // pose came from.
    binding.placedFrom.forget();
    object.setWorldTransform(toBt(binding.placedPosition, binding.placedRotation));
    binding.placedFriction = binding.collider.friction;
    binding.placedBounciness = binding.collider.bounciness;
    object.setFriction(binding.placedFriction);
    object.setRestitution(binding.placedBounciness);
    binding.tag = CollisionObjectTag{};
    binding.tag.body = binding.owner;
    binding.tag.collider = &binding;
    binding.tag.layer = binding.collider.object().layer();
    binding.tag.trigger = binding.collider.isTrigger;
    // A trigger riding on a body is moved along with it, so Bullet gets it as kinematic; without
    // an owner it counts as static.
    binding.tag.motion = binding.owner ? Motion::Kinematic : Motion::Static;
    // The tag sits inside the binding, which is held by unique_ptr and cannot be copied, so its
    // address holds while colliders_ grows.
    object.setUserPointer(&binding.tag);
    int flags = binding.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts for such an object, which the contact scan needs, but does not
    // push anything apart.
    if (binding.tag.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (binding.owner) binding.owner->triggers.push_back(&binding);
    addToBullet(binding);
}

void PhysicsWorld::unplace(ColliderBinding& binding) {
    if (binding.placement == ColliderBinding::Placement::BodyPart) {
        RigidbodyBinding& body = *binding.owner;
        removeFromBullet(body);  // its compound still names the shape until it is rebuilt
        std::erase(body.solids, &binding);
        body.shapeDirty = true;
    } else if (binding.placement == ColliderBinding::Placement::Alone) {
        removeFromBullet(binding);
        if (binding.owner) std::erase(binding.owner->triggers, &binding);
    }
    // Marks the binding as waiting. settle() looks for it only while unplacedWaiting_ or
    // ownersChanged_ is set, so a caller that keeps the collider must set one of them or place it
    // again itself.
    binding.placement = ColliderBinding::Placement::None;
    binding.owner = nullptr;
}

void PhysicsWorld::addToBullet(RigidbodyBinding& body) {
    if (body.inWorld) return;
    scene_->world().addRigidBody(body.body.get());
    // A kinematic body is moved from outside, so Bullet must not put it to sleep.
    if (body.settings.kinematic) body.body->forceActivationState(DISABLE_DEACTIVATION);
    body.inWorld = true;
}

void PhysicsWorld::removeFromBullet(RigidbodyBinding& body) {
    // Set ahead of the early return, so that a change to a body already out of the scene still
    // makes settle() finish it.
    bodiesUnsettled_ = true;  // shape and settings changes go through here too
    if (!body.inWorld) return;
    // Must run before the removal, which drops the manifolds that name the neighbours.
    wakeTouching(*body.body);
    scene_->world().removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::addToBullet(ColliderBinding& binding) {
    if (binding.inWorld || !binding.object) return;
    scene_->world().addCollisionObject(binding.object.get());
    // A static collider rests as Bullet's static bodies do; a trigger riding on a body is always looked at.
    binding.object->forceActivationState(binding.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    binding.inWorld = true;
}

void PhysicsWorld::removeFromBullet(ColliderBinding& binding) {
    if (!binding.inWorld) return;
    wakeTouching(*binding.object);
    scene_->world().removeCollisionObject(binding.object.get());
    binding.inWorld = false;
}

void PhysicsWorld::wakeTouching(const btCollisionObject& object) {
    // Bullet leaves a resting body asleep when what it rests on goes away or moves; the common engines wake it.
    btCollisionDispatcher& dispatcher = scene_->dispatcher();
    // Goes through all manifolds of the scene, so the cost grows with every contact in it, not
    // just this object's.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // A manifold may name the object on either side, so both are tried; null means it has no
        // part in this one.
        const btCollisionObject* other = manifold.getBody0() == &object   ? manifold.getBody1()
                                         : manifold.getBody1() == &object ? manifold.getBody0()
                                                                          : nullptr;
        if (other) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void PhysicsWorld::readdEverything() {
    // Bullet filters pairs when they first meet; taking everything out and back in filters them again.
    for (auto& body : bodies_)
        if (body->inWorld) {
            // Bodies outside the scene are left there, since settle() adds them once their shape
            // and settings are ready.
            removeFromBullet(*body);
            addToBullet(*body);
        }
    for (auto& collider : colliders_)
        if (collider->inWorld) {
            removeFromBullet(*collider);
            addToBullet(*collider);
        }
}

// --- the step ---

void PhysicsWorld::physicsStep(World&) {
    settle();
    syncBodies();
    syncAlone(false);
    // With zero sub-steps Bullet advances by exactly the given time in one go, instead of saving
    // time up and interpolating.
    scene_->world().stepSimulation(Step, 0, Step);
    pullBodies();
    // Runs a second time because pullBodies() may have moved the objects that triggers ride on;
    // queries made after the step then find those triggers with their bodies.
    syncAlone(true);
    // Comes last, because a callback may disable or destroy components, which changes the lists
    // the calls above loop over.
    deliverContacts();
}

void PhysicsWorld::syncBodies() {
    for (auto& owned : bodies_) {
        RigidbodyBinding& body = *owned;
        if (body.refreshChildren()) {
            removeFromBullet(body);
            body.rebuildShape();
        }
        const RigidbodyBinding::Settings wanted = body.wantedSettings(gravity_);
        // A changed kinematic flag or layer takes the body out of the scene; other changed
        // settings are applied while it stays in.
        if (!body.applied || wanted.kinematic != body.settings.kinematic || wanted.layer != body.settings.layer) {
            removeFromBullet(body);  // Bullet sorts bodies into static and moving ones as they are added
            body.applySettings(wanted);
        } else if (!(wanted == body.settings)) {
            body.applySettings(wanted);
        }
        addToBullet(body);
        // Moved by anything but the last step: the body goes where the object now is.
        const SceneObject& object = body.rigidbody.object();
        if (!body.syncedFrom.matchChain(object)) {
            const glm::vec3 position = object.transform().position();
            const glm::quat rotation = object.transform().rotation();
            // The chain of transforms can differ while the resulting pose does not, as when a
            // parent's move and a child's cancel out. Such a body is not placed again.
            if (position != body.syncedPosition || rotation != body.syncedRotation)
                body.placeAt(position, rotation, !body.settings.kinematic);
            body.syncedFrom.recordChain(object);
        }
        // Comes last, so that what is pending meets the body with its new settings and pose.
        body.pushPending(Step);
    }
}

void PhysicsWorld::syncAlone(bool afterStep) {
    for (auto& owned : colliders_) {
        ColliderBinding& binding = *owned;
        if (binding.placement != ColliderBinding::Placement::Alone) continue;
        if (afterStep && !binding.owner) continue;  // only triggers riding on bodies moved in the step
        bool readd = false;
        // Unmoved since it was placed (static scenery, nearly always): only its own sizes may have changed.
        const bool moved = !binding.placedFrom.match(binding.collider);
        ColliderPlacement placement;
        if (moved)
            placement = binding.collider.worldPlacement();
        else
            placement.shape = binding.collider.shapeAt(binding.placedFrom.scale());
        if (binding.buildShape(placement.shape)) {
            removeFromBullet(binding);
            binding.object->setCollisionShape(binding.shape.get());
            readd = true;
        }
        // The layer decides which pairs Bullet lets through as an object enters, so a new layer
        // means leaving and entering again. Friction and bounciness below can change in place.
        if (const int layer = binding.collider.object().layer(); layer != binding.tag.layer) {
            removeFromBullet(binding);
            binding.tag.layer = layer;
            readd = true;
        }
        if (binding.placedFriction != binding.collider.friction) {
            binding.placedFriction = binding.collider.friction;
            binding.object->setFriction(binding.placedFriction);
        }
        if (binding.placedBounciness != binding.collider.bounciness) {
            binding.placedBounciness = binding.collider.bounciness;
            binding.object->setRestitution(binding.placedBounciness);
        }
        const glm::vec3 position = placement.center;
        const glm::quat rotation = placement.rotation;
        if (moved) binding.placedFrom.record(binding.collider);
        // For an unmoved collider, position and rotation still hold the defaults of an empty
        // placement; without the test on moved it would jump to the origin.
        if (moved && (position != binding.placedPosition || rotation != binding.placedRotation)) {
            binding.placedPosition = position;
            binding.placedRotation = rotation;
            binding.object->setWorldTransform(toBt(position, rotation));
            if (binding.inWorld) {
                // Moves the broad-phase box at once, so that queries find the object at its new
                // place. One taken out above gets its box when it is added again.
                scene_->world().updateSingleAabb(binding.object.get());
                // A collider without a body may have been holding up sleeping bodies. A trigger
                // riding on a body supports nothing, so it wakes nobody as it moves.
                if (!binding.owner) wakeTouching(*binding.object);
            }
        }
        if (readd) addToBullet(binding);
    }
}

void PhysicsWorld::pullBodies() {
    for (auto& body : bodies_) body->pullResult();
}

// --- contacts ---

namespace {

ContactSide sideOf(const ColliderBinding& binding) {
    ContactSide side;
    side.collider = Handle<Collider>(&binding.collider);
    if (binding.owner) {
        side.rigidbody = Handle<Rigidbody>(&binding.owner->rigidbody);
        side.velocity = binding.owner->velocityAtStepStart;
    }
    return side;
}

// The collider's object, then its body's object when that is another one.
template <class Send>
void sendToSide(const ContactSide& side, Send send) {
    Collider* collider = side.collider.get();
    if (!collider) return;
    SceneObject& own = collider->object();
    send(own);
    // Asked for only after the first send, because that callback may have destroyed the body.
    Rigidbody* rigidbody = side.rigidbody.get();
    if (rigidbody && &rigidbody->object() != &own) send(rigidbody->object());
}

}  // namespace

void PhysicsWorld::deliverContacts() {
    // Has to run after each step even if nobody listens, as scan() finds new pairs by comparing
    // with those of its last run.
    const auto& began = contacts_->scan(scene_->dispatcher(), layers_);
    if (began.empty()) return;

    // Everything a callback could change is taken first; the storage is kept between steps.
    std::vector<ContactDelivery>& deliveries = deliveries_;
    deliveries.clear();
    for (const ContactTracker::Begin& begin : began)
        deliveries.push_back({sideOf(*begin.first), sideOf(*begin.second), begin.trigger, begin.points,
                              begin.pointCount});

    // Still a live collider in this physics world: a callback before may have disabled or destroyed it.
    const auto present = [](const ContactSide& side) {
        Collider* collider = side.collider.get();
        // A disabled collider can still be reached through its handle, but remove() has cleared
        // its binding_.
        return collider && collider->binding_;
    };
    for (ContactDelivery& delivery : deliveries) {
        // Turn 0 tells the first collider's side about the second, and turn 1 the other way round.
        for (int turn = 0; turn < 2; ++turn) {
            const ContactSide& self = turn == 0 ? delivery.first : delivery.second;
            const ContactSide& other = turn == 0 ? delivery.second : delivery.first;
            // If either collider is gone there is nothing to tell the other side either, so the
            // remaining turn is dropped too.
            if (!present(self) || !present(other)) break;
            if (delivery.trigger) {
                Collider& otherCollider = *other.collider.get();
                sendToSide(self, [&](SceneObject& object) {
                    // Tested again for each object, since sendToSide may call twice and the first
                    // callback may have removed the other collider.
                    if (present(other)) world_.sendTriggerEnter(object, otherCollider);
                });
                continue;
            }
            // One Collision is refilled on each turn, so its contacts vector keeps its storage
            // from step to step.
            Collision& collision = collision_;
            collision.collider = other.collider.get();
            collision.object = &collision.collider->object();
            collision.rigidbody = other.rigidbody.get();
            collision.thisCollider = self.collider.get();
            // A body falling at (0, -5, 0) onto a static floor is told (0, -5, 0), and the floor's
            // side is told (0, 5, 0).
            collision.relativeVelocity = self.velocity - other.velocity;
            collision.contacts.assign(delivery.points.begin(),
                                      delivery.points.begin() + static_cast<std::ptrdiff_t>(delivery.pointCount));
            // Stored normals point towards the first collider; on turn 1 the receiver is the
            // second, so they are flipped to point towards it.
            if (turn == 1)
                for (ContactPoint& point : collision.contacts) point.normal = -point.normal;
            sendToSide(self, [&](SceneObject& object) {
                if (present(other)) world_.sendCollisionEnter(object, collision);
            });
        }
    }
}

// --- queries ---

namespace {

ColliderShape boxVolume(glm::vec3 halfExtents) {
    ColliderShape box;
    box.kind = ColliderShape::Kind::Box;
    // Negative sizes count by their absolute value, as in the sphere and capsule queries.
    box.halfExtents = glm::abs(halfExtents);
    return box;
}

ColliderShape sphereVolume(float radius) {
    ColliderShape sphere;
    sphere.kind = ColliderShape::Kind::Sphere;
    sphere.radius = std::abs(radius);
    return sphere;
}

// A capsule from end centre to end centre: its volume, and its pose (centred between them, turned along them).
struct CapsuleQuery {
    ColliderShape volume;
    btTransform pose;
};

CapsuleQuery capsuleQuery(glm::vec3 point0, glm::vec3 point1, float radius) {
    const glm::vec3 along = point1 - point0;
    const float length = glm::length(along);
    CapsuleQuery query;
    query.volume.kind = ColliderShape::Kind::Capsule;
    query.volume.axis = 1;
    query.volume.radius = std::abs(radius);
    // The two points are the centres of the caps: points 2 apart with radius 0.5 give a height of
    // 3 from end to end.
    query.volume.height = length + 2.0f * query.volume.radius;
    // Points that coincide give no direction to turn to, and need none: the height is then two
    // radii, a sphere.
    const glm::quat rotation = length > 1e-6f ? rotationFromUp(along / length) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    query.pose = toBt(0.5f * (point0 + point1), rotation);
    return query;
}

const glm::quat Unrotated(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void PhysicsWorld::overlapInto(const ColliderShape& volume, const btTransform& pose, LayerMask mask,
                               QueryTriggers triggers, bool firstOnly) {
    // Places colliders that joined since the last step. Transforms changed since then are not read
    // for those already placed, so they are found where the last sync or step left them.
    settle();
    const QueryShape shape(volume);
    overlapQuery(*scene_, shape.shape(), pose, mask, triggers, overlapScratch_, firstOnly);
}

std::vector<Collider*> PhysicsWorld::overlapList(const ColliderShape& volume, const btTransform& pose,
                                                 LayerMask mask, QueryTriggers triggers) {
    overlapInto(volume, pose, mask, triggers, false);
    std::vector<Collider*> result;
    result.reserve(overlapScratch_.size());
    // The scratch list is overwritten by the next query, so the components are copied out for the
    // caller.
    for (ColliderBinding* binding : overlapScratch_) result.push_back(&binding->collider);
    return result;
}

std::vector<Collider*> PhysicsWorld::overlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                                LayerMask mask, QueryTriggers triggers) {
    return overlapList(boxVolume(halfExtents), toBt(center, rotation), mask, triggers);
}

void PhysicsWorld::overlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                              std::vector<Collider*>& found, QueryTriggers triggers) {
    overlapInto(boxVolume(halfExtents), toBt(center, rotation), mask, triggers, false);
    // clear() keeps the capacity, so a caller that passes the same vector again seldom pays for an
    // allocation.
    found.clear();
    for (ColliderBinding* binding : overlapScratch_) found.push_back(&binding->collider);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    return overlapList(sphereVolume(radius), toBt(center, Unrotated), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
    const CapsuleQuery query = capsuleQuery(point0, point1, radius);
    return overlapList(query.volume, query.pose, mask, triggers);
}

bool PhysicsWorld::checkBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                            QueryTriggers triggers) {
    // One overlap settles the answer, so the query is told that the first is enough.
    overlapInto(boxVolume(halfExtents), toBt(center, rotation), mask, triggers, true);
    return !overlapScratch_.empty();
}

bool PhysicsWorld::checkSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    overlapInto(sphereVolume(radius), toBt(center, Unrotated), mask, triggers, true);
    return !overlapScratch_.empty();
}

bool PhysicsWorld::checkCapsule(glm::vec3 point0, glm::vec3 point1, float radius, LayerMask mask,
                                QueryTriggers triggers) {
    const CapsuleQuery query = capsuleQuery(point0, point1, radius);
    overlapInto(query.volume, query.pose, mask, triggers, true);
    return !overlapScratch_.empty();
}

bool PhysicsWorld::castRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, bool nearestOnly, RayFrame& frame) {
    // Emptied before the early return, so that a rejected ray does not leave the hits of the one
    // before.
    rayScratch_.clear();
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with a zero direction and a
    // distance of zero or less.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
    settle();
    frame.origin = origin;
    frame.unit = direction / length;
    // The end point has to be finite, so an infinite distance becomes RayReach, and so does a
    // finite one beyond it.
    frame.reach = std::isfinite(maxDistance) ? std::min(maxDistance, RayReach) : RayReach;
    const glm::vec3 end = origin + frame.unit * frame.reach;
    rayQuery(scene_->world(), toBt(origin), toBt(end), mask, triggers, nearestOnly, rayScratch_);
    return !rayScratch_.empty();
}

RaycastHit PhysicsWorld::toHit(const RayQueryHit& hit, const RayFrame& frame) {
    RaycastHit out;
    // Bullet reports a hit as a fraction of the ray: 0.25 with a reach of 20 is a distance of 5.
    // As frame.unit has length 1, the length of the caller's direction plays no part.
    out.distance = hit.fraction * frame.reach;
    out.point = frame.origin + frame.unit * out.distance;
    out.normal = toGlm(hit.normal);
    out.collider = &hit.collider->collider;
    out.object = &out.collider->object();
    // Set for a trigger riding on a body as well as for a solid part; null for a static collider.
    out.rigidbody = hit.collider->owner ? &hit.collider->owner->rigidbody : nullptr;
    return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
    RayFrame frame;
    // frame is filled in only once castRay accepts the ray, and true means at least one hit, so
    // both are read only after this test.
    if (!castRay(origin, direction, maxDistance, mask, triggers, true, frame)) return std::nullopt;
    return toHit(rayScratch_.front(), frame);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    RayFrame frame;
    std::vector<RaycastHit> hits;
    // A rejected ray and one that meets nothing look the same to the caller: an empty list.
    if (!castRay(origin, direction, maxDistance, mask, triggers, false, frame)) return hits;
    hits.reserve(rayScratch_.size());
    for (const RayQueryHit& hit : rayScratch_) hits.push_back(toHit(hit, frame));
    return hits;
}

}  // namespace engine
