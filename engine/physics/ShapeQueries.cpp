/*
 * Answers overlap and ray queries by gathering colliders into the caller's vector and sorting them
 * before returning. An overlap with a sphere or capsule walks the two broadphase trees and
 * measures each leaf in closed form, handing a pair to Bullet only when the leaf's shape is one it
 * cannot measure; any other query shape goes to Bullet's contact test. Rays go through Bullet's
 * ray test. Each path filters twice by the same rules: mayHold drops whole objects early, then
 * accepts decides on the single collider that was met.
 */
#include "engine/physics/ShapeQueries.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/RigidbodyBinding.h"
#include "engine/physics/RoundVolume.h"

#include <algorithm>

namespace engine {
namespace {

bool accepts(const ColliderBinding& binding, LayerMask mask, QueryTriggers triggers) {
    // The trigger tag is read only for a collider placed Alone; for any other placement the layer
    // alone decides.
    if (triggers == QueryTriggers::Ignore && binding.placement == ColliderBinding::Placement::Alone &&
        binding.tag.trigger)
        return false;
    return mask.contains(binding.collider.object().layer());
}

// Whether an object can hold any collider the query wants. A body is looked into part by part here already,
// so that Bullet never builds its compound test (which allocates) for a body with no wanted part: a
// fighter's own body around its floor probe, say.
bool mayHold(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    const CollisionObjectTag* tag = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag || !tag->hasVolume) return false;
    if (tag->collider) return accepts(*tag->collider, mask, triggers);
    if (!tag->body) return true;
    return std::any_of(tag->body->solids.begin(), tag->body->solids.end(),
                       [&](const ColliderBinding* part) { return accepts(*part, mask, triggers); });
}

// An object tagged with a collider of its own ignores the index; on a body the index picks the
// part.
ColliderBinding* childCollider(const btCollisionObject* object, int childIndex) {
    const CollisionObjectTag* tag = tagOf(object);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    return tag->body->partAt(childIndex);
}

// Collects from Bullet's contact callbacks, for a whole-world test and for a single pair. It
// borrows the probe and the result vector, so both must outlive it.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject& probe, LayerMask m, QueryTriggers t,
                     std::vector<ColliderBinding*>& out, bool first)
        : self(probe), mask(m), triggers(t), found(out), firstOnly(first) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (firstOnly && !found.empty()) return false;
        return mayHold(proxy, mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet can report points that are still apart, with a positive distance. Exactly 0
        // counts as touching, as it does in the closed form.
        if (point.getDistance() > 0.0f) return 0;
        // The probe can come as either side of the pair, so the other side is found by comparing
        // objects.
        const bool probeIsA = a->getCollisionObject() == &self;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        // The leaf shape names its collider; the index is the fallback for a compound seen whole.
        auto* binding = static_cast<ColliderBinding*>(other->getCollisionShape()->getUserPointer());
        if (!binding) binding = childCollider(other->getCollisionObject(), probeIsA ? indexB : indexA);
        if (!binding || !accepts(*binding, mask, triggers)) return 0;
        // needsCollision is asked per object, but one object can report several parts, so the
        // limit of one has to be kept here as well.
        if (firstOnly && !found.empty()) return 0;
        // One pair can give several contact points; the search keeps each collider to one entry.
        if (std::find(found.begin(), found.end(), binding) == found.end()) found.push_back(binding);
        return 0;
    }

    const btCollisionObject& self;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<ColliderBinding*>& found;
    bool firstOnly;
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(LayerMask m, QueryTriggers t, bool nearest, std::vector<RayQueryHit>& out)
        : mask(m), triggers(t), nearestOnly(nearest), hits(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return mayHold(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child's index in m_triangleIndex; a plain convex shape
        // comes without shape info, hence -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderBinding* binding = childCollider(result.m_collisionObject, child);
        // Handing back the unchanged fraction leaves the ray at its length, so an unwanted
        // collider does not hide a wanted one behind it.
        if (!binding || !accepts(*binding, mask, triggers)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A collider keeps one entry, its nearest: after a hit at 0.6, one at 0.4 replaces it and
        // a later one at 0.5 changes nothing.
        auto same =
            std::find_if(hits.begin(), hits.end(), [&](const RayQueryHit& hit) { return hit.collider == binding; });
        if (same == hits.end())
            hits.push_back({binding, result.m_hitFraction, normal.normalized()});
        else if (result.m_hitFraction < same->fraction)
            *same = {binding, result.m_hitFraction, normal.normalized()};
        // The base class's hasHit() goes by this pointer.
        m_collisionObject = result.m_collisionObject;
        // For the nearest hit only, farther objects can be skipped from now on.
        if (nearestOnly) m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
        return m_closestHitFraction;
    }

    LayerMask mask;
    QueryTriggers triggers;
    bool nearestOnly;
    std::vector<RayQueryHit>& hits;
};

}  // namespace

namespace {

// The colliders a sphere or capsule overlaps, tested in closed form leaf by leaf of the broadphase trees: no
// Bullet collision algorithm, manifold or probe object is made. The answers are those of Bullet's contact test.
struct RoundOverlap final : btDbvt::ICollide {
    RoundOverlap(btCollisionWorld& w, const RoundVolume& v, const btCollisionShape& s, const btTransform& p,
                 LayerMask m, QueryTriggers t, std::vector<ColliderBinding*>& out, bool first)
        : world(w), volume(v), shape(s), pose(p), mask(m), triggers(t), found(out), firstOnly(first) {}

    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
        if (firstOnly && !found.empty()) return;
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (!mayHold(proxy, mask, triggers)) return;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The tag can be dereferenced because mayHold turns away objects without one.
        const CollisionObjectTag& tag = *tagOf(object);
        if (tag.collider) {
            test(*tag.collider, *object->getCollisionShape(), object->getWorldTransform(), *object);
            return;
        }
        tag.body->forEachPart([&](ColliderBinding& part, const btCollisionShape& partShape, const btTransform& inBody) {
            // Parts are placed relative to their body, so the body's world transform comes first
            // in the product.
            test(part, partShape, object->getWorldTransform() * inBody, *object);
        });
    }

    void test(ColliderBinding& binding, const btCollisionShape& leafShape, const btTransform& leafPose,
              const btCollisionObject& object) {
        // mayHold only showed that some part is wanted, so each part is checked again. The
        // callback has no way to end forEachPart, so once a firstOnly query has its collider the
        // remaining parts fall through here.
        if (!accepts(binding, mask, triggers) || (firstOnly && !found.empty())) return;
        const std::optional<bool> touching = touches(volume, leafShape, leafPose);
        // An empty answer is not a no: false rejects the part, while empty means the shape has no
        // closed form and Bullet decides.
        if (touching ? !*touching : !bulletTouches(binding, object)) return;
        if (std::find(found.begin(), found.end(), &binding) == found.end()) found.push_back(&binding);
    }

    // A shape the closed form does not know: Bullet's own test of the pair.
    bool bulletTouches(ColliderBinding& binding, const btCollisionObject& object) {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
        probe.setWorldTransform(pose);
        // The pair test covers the whole object, so other parts of a compound may be reported too.
        // They go into a list of their own, and firstOnly is off so that another part met first
        // cannot hide the one asked about.
        std::vector<ColliderBinding*> pair;
        OverlapCollector collector(probe, mask, triggers, pair, false);
        world.contactPairTest(&probe, const_cast<btCollisionObject*>(&object), collector);
        return std::find(pair.begin(), pair.end(), &binding) != pair.end();
    }

    // The references are borrowed from the running overlapQuery call, so this object must not
    // outlive it.
    btCollisionWorld& world;
    const RoundVolume& volume;
    const btCollisionShape& shape;
    const btTransform& pose;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<ColliderBinding*>& found;
    bool firstOnly;
};

// Visits the leaves of `tree` whose bounds meet `bounds`, as btDbvt::collideTV does, until `visit` says to stop;
// true when it did.
template <class Visit>
bool leavesAround(const btDbvt& tree, const btDbvtVolume& bounds, btAlignedObjectArray<const btDbvtNode*>& stack,
                  Visit visit) {
    if (!tree.m_root) return false;
    // A walk that was stopped leaves nodes behind; they are dropped here while the array keeps its
    // storage for the next query.
    stack.resize(0);
    stack.push_back(tree.m_root);
    while (stack.size() > 0) {
        const btDbvtNode* node = stack[stack.size() - 1];
        stack.pop_back();
        // A parent's bounds enclose its children's, so a miss rules out the whole subtree.
        if (!Intersect(node->volume, bounds)) continue;
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else if (visit(node)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void overlapQuery(BulletScene& scene, const btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                  QueryTriggers triggers, std::vector<ColliderBinding*>& found, bool firstOnly) {
    found.clear();
    if (const std::optional<RoundVolume> volume = roundVolumeOf(shape, pose)) {
        btVector3 low;
        btVector3 high;
        // The bounds only choose which leaves to visit; the exact test follows for each leaf.
        shape.getAabb(pose, low, high);
        const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
        RoundOverlap overlap(scene.world(), *volume, shape, pose, mask, triggers, found, firstOnly);
        btDbvtBroadphase& broadphase = scene.broadphase();
        // A yes-or-no question stops at the first collider found, and asks the tree of scenery that has stood
        // still first: the ground under a walker is nearly always there.
        for (const btDbvt* tree : {&broadphase.m_sets[1], &broadphase.m_sets[0]})
            if (leavesAround(*tree, bounds, scene.queryStack(), [&](const btDbvtNode* leaf) {
                    overlap.Process(leaf);
                    // Without firstOnly this stays false, so both trees are walked to the end.
                    return firstOnly && !found.empty();
                }))
                break;
    } else {
        // The probe is a temporary that is never added to the world; it only lends the shape and
        // pose to the test.
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
        probe.setWorldTransform(pose);
        OverlapCollector collector(probe, mask, triggers, found, firstOnly);
        scene.world().contactTest(&probe, collector);
    }
    // Colliders arrive in tree or contact order, which says nothing about when they joined;
    // sorting by id makes the result independent of it.
    std::sort(found.begin(), found.end(),
              [](const ColliderBinding* a, const ColliderBinding* b) { return a->id < b->id; });
}

void rayQuery(btCollisionWorld& world, const btVector3& from, const btVector3& to, LayerMask mask,
              QueryTriggers triggers, bool nearestOnly, std::vector<RayQueryHit>& hits) {
    hits.clear();
    RayCollector collector(mask, triggers, nearestOnly, hits);
    world.rayTest(from, to, collector);
    // Equal fractions are ordered by id: hits at 0.4 with ids 7 and 3 come out as 3, then 7.
    std::sort(hits.begin(), hits.end(), [](const RayQueryHit& a, const RayQueryHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    // The collector may hold several hits even here: one at 0.6 recorded before one at 0.4 stays
    // in the list, and the sort has put 0.4 first.
    if (nearestOnly && hits.size() > 1) hits.resize(1);
}

}  // namespace engine
