#pragma once
// What the fighter and weapon carousels share: the shown model stands on the display stand and is the only one
// shown, the previous and next buttons are pressable only where there is somewhere to go, and the labels read
// the way the shops write them.

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game::menu {

// The index kept inside 0 .. count - 1 (0 when there is nothing).
int clampIndex(int index, std::size_t count);
// Gives the model at `index` the stand's position and rotation, hides every model and shows that one.
void showOnStand(const std::vector<engine::Handle<engine::SceneObject>>& models, int index,
                 const engine::Handle<engine::SceneObject>& stand, const engine::Component& owner);
// Only the model at `index` shown, where it stands.
void showOnly(const std::vector<engine::Handle<engine::SceneObject>>& models, int index);
// Previous pressable above the first, next below the last.
void setArrows(const engine::Handle<engine::Button>& previous, const engine::Handle<engine::Button>& next, int index,
               std::size_t count);
// The price label of a shown item: "Owned", or a space and the price.
std::string priceLabel(bool owned, int price);
// The coin label as a carousel step writes it: two spaces and the balance.
std::string balanceLabel(int coins);

}  // namespace game::menu
