#pragma once
// Checked access to the lists of scene references that the level components index by a selection or a
// random pick. An index the list does not have, or an element that is unset or gone, is logged as an error
// that names the component, the list, the index and why it was asked for; the caller then skips that step.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// "GameMangaer on /GameMangaer", for messages.
inline std::string describeOwner(const engine::Component& owner) {
    return owner.type().name() + " on " + owner.object().path();
}

// The element at `index`, or nullptr (logged). `reason` says where the index came from: "belt number 0".
template <class T>
T* listElement(const std::vector<engine::Handle<T>>& list, int index, std::string_view listName,
               std::string_view reason, const engine::Component& owner) {
    const std::string where = describeOwner(owner) + ": " + std::string(listName);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::log::error(where + " has no element " + std::to_string(index) + " for " + std::string(reason) +
                           " (it has " + std::to_string(list.size()) + ")");
        return nullptr;
    }
    T* element = list[static_cast<std::size_t>(index)].get();
    if (!element)
        engine::log::error(where + " element " + std::to_string(index) + " (for " + std::string(reason) +
                           ") is not set");
    return element;
}

// Activates the element at `index`; false (logged) when there is none.
inline bool activateListElement(const std::vector<engine::Handle<engine::SceneObject>>& list, int index,
                                std::string_view listName, std::string_view reason, const engine::Component& owner) {
    engine::SceneObject* element = listElement(list, index, listName, reason, owner);
    if (element) element->setActive(true);
    return element != nullptr;
}

// Shows or hides a referenced object; an unset reference is logged as a warning naming the field.
inline void setReferenceActive(const engine::Handle<engine::SceneObject>& reference, bool active,
                               std::string_view fieldName, const engine::Component& owner) {
    if (engine::SceneObject* target = reference.get())
        target->setActive(active);
    else
        engine::log::warning(describeOwner(owner) + ": " + std::string(fieldName) + " is not set");
}

}  // namespace game
