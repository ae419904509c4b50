#pragma once
// The physics of one World, over a Bullet dynamics world: rigid bodies, box, sphere and capsule colliders,
// triggers, a layer collision matrix, shape and ray queries, and collision and trigger enter callbacks.
//
// The world keeps it (or whoever makes one keeps it, and lets it go before the World):
//     World world;  world.addSystem<PhysicsWorld>();
// It joins the world's systems, takes in the bodies and colliders already enabled there, and from then on
// each Rigidbody and Collider joins it when enabled and leaves it when disabled or destroyed; they find it
// through PhysicsWorld::of(world). Without a PhysicsWorld, Rigidbody keeps the values set on it and
// nothing moves. Leaving takes effect at once; what joined is built into Bullet at the next step or query.
//
// A body's shape is every solid collider on its object and on the objects below it, down to the next object
// with a Rigidbody of its own; which body a collider belongs to is settled when either of them joins or
// leaves, not when objects change parents. The body sits at the volume-weighted centre of those colliders.
// Triggers on or below a body ride along with it. Contacts between two bodies are decided by the layer of
// each body's object; queries judge each collider by its own object's layer.
//
// Each physics step of the world, after the components' physics-step hooks:
//   1. bodies and colliders enabled since the last step are put in; a static collider or kinematic body whose
//      transform moved goes there, a dynamic body whose transform code moved is placed there; settings,
//      velocities and forces set since the last step are applied;
//   2. Bullet advances exactly one step of 0.02 s (no substeps, no interpolation);
//   3. dynamic bodies' poses are written to their transforms;
//   4. collision enter (two solids, one of them a dynamic body) and trigger enter (a trigger and a collider,
//      one of them on a body) go to the components of both objects, once per pair of colliders that began to
//      touch; not again while they stay in touch, again after they parted.
// A collider's callbacks go to its own object and, when that differs, to the object of its body.
//
// Queries see the poses of the last step, plus whatever was enabled since at its current pose. They report
// colliders on the layers of their mask (the layer matrix plays no part) and include triggers unless told
// QueryTriggers::Ignore.

#include "engine/core/Layers.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace engine {

class BulletScene;
class Collider;
struct ContactDelivery;
class ContactTracker;
class Rigidbody;
struct ColliderShape;
class SceneObject;
class World;
struct ColliderBinding;
struct RayQueryHit;
struct RigidbodyBinding;

class PhysicsWorld final : public WorldSystem {
public:
    // Joins `world`'s systems and takes in what is enabled there. One per world (std::logic_error).
    explicit PhysicsWorld(World& world);
    // Takes everything out of Bullet and itself out of the world; the components stay, with their values.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of `world` (world.findSystem<PhysicsWorld>()); nullptr when it has none.
    static PhysicsWorld* of(const World& world);

    // --- settings ---
    // (0, -9.81, 0) until changed; bodies with useGravity fall by it.
    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 gravity);
    // Whether objects on layers a and b touch at all (both ways). Every pair does until changed.
    bool layersCollide(int a, int b) const { return layers_.collides(a, b); }
    // False (and nothing changes) for a layer outside 0 to 31. Pairs already in touch part at the next step.
    [[nodiscard]] bool setLayerCollision(int a, int b, bool collide);
    const LayerCollisionMatrix& layerCollisionMatrix() const { return layers_; }

    // --- queries ---
    // Colliders overlapping the volume, each once, in the order they joined the physics world.
    std::vector<Collider*> overlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                      LayerMask mask = LayerMask::all(),
                                      QueryTriggers triggers = QueryTriggers::Include);
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, LayerMask mask = LayerMask::all(),
                                         QueryTriggers triggers = QueryTriggers::Include);
    // A capsule whose end spheres of `radius` are centred on point0 and point1.
    std::vector<Collider*> overlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius,
                                          LayerMask mask = LayerMask::all(),
                                          QueryTriggers triggers = QueryTriggers::Include);
    // The same box overlap into `found` (cleared first; its storage is reused), for hit boxes made every frame
    // that must not allocate once the list is large enough.
    void overlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                    std::vector<Collider*>& found, QueryTriggers triggers = QueryTriggers::Include);
    // Whether any collider overlaps the volume: the same test as the overlaps above, without a list, so a
    // probe made every frame allocates nothing.
    bool checkBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask = LayerMask::all(),
                  QueryTriggers triggers = QueryTriggers::Include);
    bool checkSphere(glm::vec3 center, float radius, LayerMask mask = LayerMask::all(),
                     QueryTriggers triggers = QueryTriggers::Include);
    bool checkCapsule(glm::vec3 point0, glm::vec3 point1, float radius, LayerMask mask = LayerMask::all(),
                      QueryTriggers triggers = QueryTriggers::Include);
    // The nearest collider along the ray within maxDistance (an infinite one reaches 10 km). A ray starting
    // inside a collider does not hit that collider. Nothing for a zero direction.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = LayerMask::all(),
                                      QueryTriggers triggers = QueryTriggers::Include);
    // Every collider along the ray, nearest first, each once.
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       LayerMask mask = LayerMask::all(),
                                       QueryTriggers triggers = QueryTriggers::Include);

    // --- diagnostics ---
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

    // --- the frame ---
    void physicsStep(World& world) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void add(Rigidbody& rigidbody);
    void remove(Rigidbody& rigidbody);
    void add(Collider& collider);
    void remove(Collider& collider);
    static Rigidbody* attachedRigidbody(const ColliderBinding& binding);
    void adoptEnabled(SceneObject& object);

    // Puts in what joined since the last step, finds every collider's body, rebuilds changed bodies.
    void settle();
    void place(ColliderBinding& binding);
    void unplace(ColliderBinding& binding);
    RigidbodyBinding* ownerOf(const Collider& collider) const;
    void addToBullet(RigidbodyBinding& body);
    void removeFromBullet(RigidbodyBinding& body);
    void addToBullet(ColliderBinding& binding);
    void removeFromBullet(ColliderBinding& binding);
    void readdEverything();
    void wakeTouching(const btCollisionObject& object);

    void syncBodies();
    void syncAlone(bool afterStep);
    void pullBodies();
    void deliverContacts();

    // The colliders the volume overlaps, in overlapScratch_; with firstOnly at most one.
    void overlapInto(const ColliderShape& volume, const btTransform& pose, LayerMask mask, QueryTriggers triggers,
                     bool firstOnly);
    std::vector<Collider*> overlapList(const ColliderShape& volume, const btTransform& pose, LayerMask mask,
                                       QueryTriggers triggers);
    // A ray's start, unit direction and length as cast (an infinite one is cut to RayReach).
    struct RayFrame {
        glm::vec3 origin{0.0f};
        glm::vec3 unit{0.0f};
        float reach = 0.0f;
    };
    // The ray's hits into rayScratch_; false when there are none (or the ray has no direction or length).
    bool castRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers,
                 bool nearestOnly, RayFrame& frame);
    static RaycastHit toHit(const RayQueryHit& hit, const RayFrame& frame);

    World& world_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix layers_;
    std::unique_ptr<BulletScene> scene_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<std::unique_ptr<RigidbodyBinding>> bodies_;     // in the order they joined
    std::vector<std::unique_ptr<ColliderBinding>> colliders_;  // in the order they joined
    // Beside each collider: its isTrigger as last placed (Unknown when not placed or not looked at since), so
    // that looking for changed flags reads the components and not the bindings.
    struct TriggerWatch {
        static constexpr std::int8_t Unknown = -1;
        const Collider* collider;
        std::int8_t placedAs;
    };
    std::vector<TriggerWatch> triggerWatch_;
    std::uint64_t triggerChangesSeen_ = ~std::uint64_t{0};  // TriggerFlag::changes() when last looked; none yet
    std::vector<ColliderBinding*> overlapScratch_;             // kept so that queries reuse their storage
    std::vector<RayQueryHit> rayScratch_;
    std::vector<ContactDelivery> deliveries_;  // kept between steps, so delivering contacts allocates nothing
    Collision collision_;                       // what a collision callback is handed, reused likewise
    std::uint64_t nextId_ = 1;
    bool ownersChanged_ = false;  // a body joined or left: every collider's body is looked up again
    bool unplacedWaiting_ = false;
    bool layersChanged_ = false;
    bool bodiesUnsettled_ = false;  // a body may be out of Bullet, or have its shape or settings to apply
};

}  // namespace engine
