#pragma once
// Finding a component of a type (a component class, a base class, or an interface such as PointerHandler)
// without a dynamic_cast each time. Every type looked up gets a small number, its lookup id, the first time;
// each described type remembers, per lookup id, whether its components are of that type. So the first look at
// a component of a described type casts once, and every later one reads a table.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <concepts>
#include <cstddef>
#include <type_traits>

namespace engine {

namespace lookup_detail {

// A new lookup id: 0, 1, 2, ... in the order types are first looked up.
std::size_t nextLookupId();

// Whether a Component* can become a T* by static_cast (not across a virtual base, not to an interface).
template <class T>
concept DownCastable = requires(Component* c) { static_cast<T*>(c); };

}  // namespace lookup_detail

template <class T>
std::size_t lookupIdOf() {
    static const std::size_t id = lookup_detail::nextLookupId();
    return id;
}

// The component as a T, or nullptr when it is not one; the same answer as dynamic_cast<T*>.
template <class T>
T* componentAs(Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return &component;
    } else {
        const std::size_t id = lookupIdOf<T>();
        const TypeInfo* type = component.exactType();
        const TypeInfo::Kinship kinship = type ? type->kinship(id) : TypeInfo::Kinship::Unknown;
        if (kinship == TypeInfo::Kinship::IsNot) return nullptr;
        if (kinship == TypeInfo::Kinship::Is) {
            if constexpr (lookup_detail::DownCastable<T>)
                return static_cast<T*>(&component);
            else
                return dynamic_cast<T*>(&component);
        }
        T* found = dynamic_cast<T*>(&component);
        if (type) type->rememberKinship(id, found != nullptr);
        return found;
    }
}

template <class T>
const T* componentAs(const Component& component) {
    return componentAs<T>(const_cast<Component&>(component));
}

}  // namespace engine
