#pragma once
// An engine module that takes part in the frame: physics, input dispatch, animation, drawing. The world calls
// each of its systems at its point of the frame (see World::frame), in the order they were added; the default
// of every hook is nothing, which is what the headless null modules rely on. The world keeps the systems made
// with World::addSystem and destroys them after its objects, newest first; World::findSystem finds them.

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Inside each physics step, after the components' physics-step hooks: advance and report contacts.
    virtual void physicsStep(World&) {}
    // Once a frame, before the frame update: pointer, touch and key events.
    virtual void dispatchInput(World&) {}
    // Once a frame, after the routines: animators advance by the frame's game time.
    virtual void animate(World&) {}
    // Once a frame, after the late update; skipped headless.
    virtual void draw(World&) {}
    // An object is about to be destroyed: drop whatever the system holds for it.
    virtual void objectDestroyed(World&, class SceneObject&) {}
};

}  // namespace engine
