/*
 * Caches the InputManager in the caller's handle; searched_ makes the first lookup run even at
 * tree version 0, searchedAt_'s initial value.
 */
#include "game/input/InputManagerLookup.h"

#include "engine/core/World.h"

namespace game {

InputManager* InputManagerLookup::find(const engine::World& world, engine::Handle<InputManager>& known) {
    if (known) return known.get();
    if (searched_ && searchedAt_ == world.treeVersion()) return nullptr;
    searched_ = true;
    searchedAt_ = world.treeVersion();
    known = world.findObjectOfType<InputManager>();
    return known.get();
}

}  // namespace game
