#pragma once
// The base of every game and engine component ("component" pattern). A component belongs to one scene object
// and has an enabled flag; the world calls its hooks in the order of the frame (see World.h).

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class SceneObject;
class Transform;
class TypeInfo;
class World;
struct Collision;
class Collider;
class Collider2D;

class Component {
public:
    Component() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    // The type when it describes this very class (not a base of it), so that what it remembers about its
    // components holds for this one; nullptr otherwise. See ComponentLookup.h.
    const TypeInfo* exactType() const { return exactType_ ? type_ : nullptr; }

    bool enabled() const { return enabled_; }
    // Calls onEnable or onDisable when the object is active in the hierarchy.
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Routines: coroutines owned by this component, stopped by stopAllRoutines, by the deactivation of the
    // object and by destruction; not by disabling the component. Starting one on an inactive object logs a
    // warning and does nothing. The routine runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed calls of an operation by name, in game seconds; they outlive deactivation, not destruction.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    // Calls an operation of this component by name; false when it has none.
    [[nodiscard]] bool callOperation(std::string_view operation, const OpArg& argument = {});

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
    bool isDestroyPending() const { return destroyPending_; }

protected:
    // Says, in the constructor, that this component roots a view of the tree below its object (a user
    // interface's canvas): changes there move the world's viewTreeVersion.
    void rootsView() { rootsView_ = true; }

    // Hooks, all optional. See the frame order in World.h.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}

private:
    friend class World;
    friend class SceneObject;
    friend class ObjectCopier;

    // The frame hooks the world calls on every running component, as bits of idleHooks_.
    enum FrameHook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4 };
    // Called by the do-nothing defaults above: the component's class has no such hook, so the world may pass
    // it by in that phase from now on (most components, a figure's mesh parts say, have no frame hooks).
    void noteIdle(FrameHook hook);

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<Anchor> anchor_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable was the last of onEnable/onDisable called
    bool destroyPending_ = false;
    bool exactType_ = false;
    bool rootsView_ = false;
    std::uint8_t idleHooks_ = 0;  // FrameHook bits: hooks found to be the defaults
};

}  // namespace engine

#include "engine/core/SceneObject.h"

template <class T>
T* engine::Component::getComponent() const {
    return object_->getComponent<T>();
}
