#pragma once
// A scene object: name, tag, layer, active flag, parent and children, a transform and an ordered list of
// components. It is active in the hierarchy when it and all its parents are active.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // A live object is refiled under its new tag at once, so the world's tag lookups find it by that tag.
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation awakes (the first time) and enables components; deactivation disables them and stops their
    // routines; both walk the children.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Moves this object under `parent` (nullptr: a root). With `keepWorldPose` the world position and
    // rotation stay as they were.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    SceneObject& root();
    // A descendant by relative path ("Model/Hand"); nullptr when there is none.
    SceneObject* find(std::string_view relativePath) const;
    // "/Root/Child/Name".
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    // Adds a component; on a live active object it awakes and is enabled at once.
    template <class T>
    T* addComponent();
    Component* addComponent(const TypeInfo& type);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Calls visit(T&) for each component of type T, in order, without building a list (for every-frame use).
    // Components added during the visit are not visited.
    template <class T, class Visit>
    void forEachComponent(Visit&& visit) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object that has it; nothing on an inactive object.
    void sendMessage(std::string_view operation, const OpArg& argument = {});

    // Kept when another scene is loaded (roots only; a child is kept with its root).
    bool survivesSceneLoad() const { return survivesLoad_; }
    bool isDestroyPending() const { return destroyPending_; }
    // True once the object is part of the running world (not a prototype, not still being loaded).
    bool isLive() const { return live_; }
    // The object's place in the order objects went live: later objects have larger numbers.
    std::uint64_t creationOrder() const { return creationOrder_; }
    // Has (or had) a component that roots a view of the tree (see World::viewTreeVersion).
    bool holdsViewRoot() const { return holdsViewRoot_; }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

private:
    friend class World;
    friend class Component;  // tells the object when one of its hooks turns out idle
    friend class ObjectCopier;

    Component* attach(std::unique_ptr<Component> component, const TypeInfo& type);
    // Works out idleHooks_ again from the components.
    void refreshIdleHooks();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // only live objects are active in the hierarchy
    bool live_ = false;
    bool survivesLoad_ = false;
    bool destroyPending_ = false;
    bool holdsViewRoot_ = false;
    std::uint64_t creationOrder_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // The frame hooks (Component::FrameHook bits) that every component here is known to lack: the world's
    // phases skip the object for those without looking at its components. Removing a component can only
    // leave it smaller than it could be; adding one works it out again. All three while it has no components.
    std::uint8_t idleHooks_ = 0b111;
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine

#include "engine/core/SceneObject.inl"
