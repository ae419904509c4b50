/*
 * Keeps an object's place in the scene tree and its list of components, and tells the world about
 * changes that matter to it. Tag, active flag and parent are changed locally while the object is
 * not live; once it is, the same calls also have the world refile it or work out its activation
 * again. Parent and child links are plain pointers that setParent() changes together, while
 * components are owned by the object.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this), anchor_(std::make_shared<Anchor>(Anchor{this})) {}

// The anchor is shared and can outlive the object; clearing its target lets whoever still holds it
// see that the object is gone.
SceneObject::~SceneObject() { anchor_->target = nullptr; }

// For a live object tag_ is left alone here, so the world receives it with its old tag still in
// place.
void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    if (live_)
        world_->retag(*this, std::move(tag));
    else
        tag_ = std::move(tag);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (live_) world_->refreshActivation(*this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object on the way means the move would close a
    // loop, and root() and path() would then never end. Passing the object itself as parent is
    // caught too.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log::warning("cannot move " + path() + " under its own descendant " + parent->path());
            return;
        }
    // Read before the links change, because the world pose depends on the parent.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    if (live_) world_->noteTreeChange(*this, true);  // the branch leaves where it was ...
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        survivesLoad_ = false;  // a child is kept, or not, with its root
    }
    if (keepWorldPose) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
    }
    if (live_) {
        world_->fileRoot(*this);
        world_->noteTreeChange(*this, true);  // ... and joins its new place
        world_->refreshActivation(*this);
    }
}

SceneObject& SceneObject::root() {
    SceneObject* object = this;
    while (object->parent_) object = object->parent_;
    return *object;
}

// For "Model/Hand" the first turn looks for a child "Model" and leaves "Hand" for the next. Empty
// steps are skipped, so an empty path gives the object itself. Among children of the same name the
// first is taken, with no return to try the others.
SceneObject* SceneObject::find(std::string_view relativePath) const {
    const SceneObject* current = this;
    while (!relativePath.empty()) {
        const std::size_t slash = relativePath.find('/');
        const std::string_view step = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        if (step.empty()) continue;
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->children_)
            if (child->name_ == step) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const {
    // A loop, not recursion: a tree of any depth cannot use up the stack here.
    std::size_t length = 0;
    for (const SceneObject* o = this; o; o = o->parent_) length += o->name_.size() + 1;
    // Starts as all slashes and is filled from the back. For "Hand" under the root "A" the length
    // is 7: "Hand" goes in at 3, one slash is stepped over, and "A" goes in at 1, giving
    // "/A/Hand".
    std::string text(length, '/');
    for (const SceneObject* o = this; o; o = o->parent_) {
        length -= o->name_.size();
        text.replace(length, o->name_.size(), o->name_);
        --length;
    }
    return text;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (!type.isComponent()) {
        log::error(type.name() + " is not a component type; not added to " + path());
        return nullptr;
    }
    return attach(type.create(), type);
}

Component* SceneObject::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->object_ = this;
    component->type_ = &type;
    Component& added = *component;
    // True only when the created object is exactly the registered type, not something derived from
    // it.
    component->exactType_ = std::type_index(typeid(added)) == type.type();
    holdsViewRoot_ = holdsViewRoot_ || component->rootsView_;  // kept when it goes: at worst a view looks again
    components_.push_back(std::move(component));
    // Comes before the world attaches the component, which may awake it at once.
    refreshIdleHooks();
    world_->attachComponent(added);
    return &added;
}

void SceneObject::refreshIdleHooks() {
    std::uint8_t idle = Component::FixedUpdateHook | Component::UpdateHook | Component::LateUpdateHook;
    // A hook stays idle only if all components lack it: one lacking fixed and late update beside
    // one lacking just late update leaves late update alone.
    for (const auto& component : components_) idle &= component->idleHooks_;
    if (idle == idleHooks_) return;
    idleHooks_ = idle;
    world_->noteIdleHooks(*this);
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type().name() == typeName) return c.get();
    return nullptr;
}

// Goes by index and reads the size each turn, because an operation may add components and move the
// list; those added are called as well.
void SceneObject::sendMessage(std::string_view operation, const OpArg& argument) {
    if (!activeInHierarchy_) return;
    // A component without the operation lets the message pass by.
    for (std::size_t i = 0; i < components_.size(); ++i)
        static_cast<void>(components_[i]->callOperation(operation, argument));
}

}  // namespace engine
