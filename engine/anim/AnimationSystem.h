#pragma once
// Advances every animator of one world at frame point 7, by the frame's game time: at time scale 0 nothing
// advances and no event fires. Animators run in the order they first awoke, each one completely (advance, pose,
// root motion, events) before the next.
//
// The runner gives each world one, after the world and before the first scene, and the world keeps it:
//     world.addSystem<engine::AnimationSystem>();     // joins the world's frame
// Animators find it themselves through AnimationSystem::of(world) when they are enabled and leave it when they
// are disabled; animators already enabled when the system is made are taken over. One made by hand must not
// outlive the world.

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Animator;
class World;

class AnimationSystem final : public WorldSystem {
public:
    // Joins `world`'s frame. A world has at most one; a second one is a programming error (std::logic_error).
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The system of `world` (world.findSystem<AnimationSystem>()), or nullptr when it has none.
    static AnimationSystem* of(const World& world);

    void animate(World& world) override;

    // Enabled animators join, disabled ones leave; Animator calls these itself.
    void add(Animator& animator);
    void remove(Animator& animator);

private:
    World& world_;
    std::vector<Handle<Animator>> animators_;  // by awake order
    std::vector<Handle<Animator>> running_;    // this frame's list: animators may come and go during events
};

}  // namespace engine
