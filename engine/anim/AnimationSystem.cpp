/*
 * Keeps one world's animators in a list sorted by awake order and steps through a copy of it each
 * frame. Animators enter through add() and leave through remove(). animate() still tests each
 * entry before use, because a handle can go empty and an animator can be switched off between
 * frames or during one.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    // Tested before attaching: a throwing constructor runs no destructor, so the system already in
    // the world is not detached by the failed one.
    if (of(world)) throw std::logic_error("this world already has an AnimationSystem");
    world.attachSystem(*this);
    for (SceneObject* root : world.roots())
        for (Animator* animator : root->getComponentsInChildren<Animator>())
            if (animator->enabled() && animator->object().activeInHierarchy()) add(*animator);
}

AnimationSystem::~AnimationSystem() { world_.detachSystem(*this); }

AnimationSystem* AnimationSystem::of(const World& world) { return world.findSystem<AnimationSystem>(); }

void AnimationSystem::add(Animator& animator) {
    // Empty handles go first, because the search for the place below dereferences the entries it
    // visits.
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    if (std::any_of(animators_.begin(), animators_.end(), [&](const Handle<Animator>& h) { return h == &animator; }))
        return;
    // With awake orders 1, 4 and 7 listed, a re-enabled animator of order 5 goes in front of 7, so
    // disabling and enabling does not change its turn.
    const auto place = std::upper_bound(
        animators_.begin(), animators_.end(), animator.awakeOrder(),
        [](std::uint64_t order, const Handle<Animator>& h) { return order < h->awakeOrder(); });
    animators_.insert(place, Handle<Animator>(&animator));
}

void AnimationSystem::remove(Animator& animator) {
    std::erase_if(animators_, [&](const Handle<Animator>& h) { return !h || h == &animator; });
}

void AnimationSystem::animate(World& world) {
    const float seconds = world.time().deltaTime();
    // An animator enabled during the loop waits for the next frame; one disabled or destroyed
    // before its turn is skipped below.
    running_ = animators_;
    for (const Handle<Animator>& handle : running_) {
        Animator* animator = handle.get();
        if (!animator || !animator->hasStarted() || !animator->enabled() || !animator->object().activeInHierarchy())
            continue;
        try {
            animator->animate(seconds);
        } catch (const std::exception& e) {  // one broken animator never takes the frame down
            log::error("animating " + animator->object().path() + " failed: " + e.what());
        }
    }
    running_.clear();
}

}  // namespace engine
