#pragma once
// How the on-screen controls find the scene's InputManager without searching the scene every frame: while none
// is known the scene is searched again only once the world's tree has changed, which an InputManager made,
// enabled or activated always does. In the menu, where there is none, a control costs a number compare a frame.

#include "engine/core/Handle.h"
#include "game/input/InputManager.h"

#include <cstdint>

namespace engine {
class World;
}

namespace game {

class InputManagerLookup {
public:
    // `known` while it lives; otherwise the scene's InputManager, searched for when the tree changed since the
    // last search, and kept in `known`. nullptr when there is none.
    InputManager* find(const engine::World& world, engine::Handle<InputManager>& known);

private:
    bool searched_ = false;
    std::uint64_t searchedAt_ = 0;  // the tree version of the last search
};

}  // namespace game
