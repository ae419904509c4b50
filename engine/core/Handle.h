#pragma once
// Handles: references to scene objects and components that know when their target is gone.
//
// Every object and component owns an Anchor; destroying the target clears it. A Handle shares the anchor,
// so a handle to a destroyed target tests false and resolves to nullptr: "if it still exists" is one test.
// Static `instance` fields are handles, never raw pointers into a scene that may have been unloaded.

#include <memory>
#include <type_traits>

namespace engine {

class Component;
class SceneObject;

// The shared cell a target clears when it is destroyed.
struct Anchor {
    void* target = nullptr;  // a Component* or a SceneObject*, stored as its base type
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : anchor_(target ? anchorOf(target) : nullptr) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        static_assert(std::is_base_of_v<Component, T> || std::is_same_v<SceneObject, std::remove_const_t<T>>,
                      "handles point at scene objects or components");
        if (!anchor_ || !anchor_->target) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(anchor_->target));
        else
            return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { anchor_.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    static std::shared_ptr<Anchor> anchorOf(T* target);
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine

namespace engine {
template <class T>
std::shared_ptr<Anchor> Handle<T>::anchorOf(T* target) {
    return target->anchor();
}
}  // namespace engine
