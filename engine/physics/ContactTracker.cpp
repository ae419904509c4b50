#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/RigidbodyBinding.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

using bullet::toGlm;

// Surfaces closer than this have met; Bullet keeps contacts it finds up to its breaking distance (about 2 cm)
// apart, and those only count once the surfaces actually meet.
constexpr float TouchDistance = 1e-3f;

// The collider behind one side of a contact point: the object's own, or the compound child the point names.
ColliderBinding* colliderAt(const btCollisionObject* object, int childIndex) {
    const CollisionObjectTag* tag = tagOf(object);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    if (!tag->body) return nullptr;
    return tag->body->partAt(childIndex);
}

// The tag the pair rules judge a collider by: its own when alone, its body's when part of one.
const CollisionObjectTag& ruleTagOf(const ColliderBinding& binding) {
    return binding.placement == ColliderBinding::Placement::BodyPart ? binding.owner->tag : binding.tag;
}

}  // namespace

const std::vector<ContactTracker::Begin>& ContactTracker::scan(btCollisionDispatcher& dispatcher,
                                                               const LayerCollisionMatrix& layers) {
    samples_.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& contact = manifold.getContactPoint(p);
            ColliderBinding* a = colliderAt(manifold.getBody0(), contact.m_index0);
            ColliderBinding* b = colliderAt(manifold.getBody1(), contact.m_index1);
            if (!a || !b || a == b) continue;
            ContactPoint point;
            point.point = 0.5f * (toGlm(contact.getPositionWorldOnA()) + toGlm(contact.getPositionWorldOnB()));
            point.normal = toGlm(contact.m_normalWorldOnB);  // from b towards a
            point.separation = contact.getDistance();
            if (a->id > b->id) {
                std::swap(a, b);
                point.normal = -point.normal;
            }
            const bool trigger = ruleTagOf(*a).trigger || ruleTagOf(*b).trigger;
            samples_.push_back({{a->id, b->id, trigger}, a, b, point, samples_.size()});
        }
    }
    // std::sort needs no buffer, where std::stable_sort takes one from the heap on every scan.
    std::sort(samples_.begin(), samples_.end(), [](const Sample& x, const Sample& y) {
        return x.key < y.key || (!(y.key < x.key) && x.order < y.order);
    });

    began_.clear();
    nowTouching_.clear();
    for (std::size_t i = 0; i < samples_.size();) {
        std::size_t end = i;
        float closest = samples_[i].point.separation;
        while (end < samples_.size() && samples_[end].key == samples_[i].key) {
            closest = std::min(closest, samples_[end].point.separation);
            ++end;
        }
        const Sample& sample = samples_[i];
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), sample.key);
        const CollisionObjectTag& first = ruleTagOf(*sample.first);
        const CollisionObjectTag& second = ruleTagOf(*sample.second);
        const bool reports = mayTouch(first, second, layers);
        if (reports && (wasTouching || closest <= TouchDistance)) {
            nowTouching_.push_back(sample.key);
            if (!wasTouching) {
                Begin& begin = began_.emplace_back();
                begin.first = sample.first;
                begin.second = sample.second;
                begin.trigger = sample.key.trigger;
                for (std::size_t k = i; k < end && begin.pointCount < MaximumPoints; ++k)
                    begin.points[begin.pointCount++] = samples_[k].point;
            }
        }
        i = end;
    }
    touching_.swap(nowTouching_);
    return began_;
}

}  // namespace engine
