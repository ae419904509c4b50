/*
 * Provides the stateless helpers behind a carousel step: keep the index in range, pose and show
 * one model, set the arrow buttons and write the labels. The caller owns the index and passes it
 * to each helper. Unset models and buttons are passed over.
 */
#include "game/menu/Carousel.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/level/SceneLists.h"

#include <algorithm>

namespace game::menu {

// The empty case must return first: std::clamp with an upper bound of -1 below its lower bound of
// 0 is undefined.
int clampIndex(int index, std::size_t count) {
    if (count == 0) return 0;
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

// An index outside the list matches no position, so every model that is set gets hidden.
void showOnly(const std::vector<engine::Handle<engine::SceneObject>>& models, int index) {
    for (std::size_t i = 0; i < models.size(); ++i)
        if (engine::SceneObject* model = models[i].get()) model->setActive(static_cast<int>(i) == index);
}

void showOnStand(const std::vector<engine::Handle<engine::SceneObject>>& models, int index,
                 const engine::Handle<engine::SceneObject>& stand, const engine::Component& owner) {
    engine::SceneObject* model = listElement(models, index, "the models", "the shown index", owner);
    if (model) {
        // The pose is copied before showOnly activates the model. Without a stand the model keeps
        // its own pose and is still shown.
        if (const engine::SceneObject* spot = stand.get()) {
            model->transform().setPosition(spot->transform().position());
            model->transform().setRotation(spot->transform().rotation());
        } else {
            engine::log::warning(describeOwner(owner) + ": Playerpos is not set, so the model stands where it is");
        }
    }
    showOnly(models, index);
}

void setArrows(const engine::Handle<engine::Button>& previous, const engine::Handle<engine::Button>& next, int index,
               std::size_t count) {
    if (engine::Button* button = previous.get()) button->interactable = index > 0;
    // The cast to int comes before the subtraction, so a count of 0 gives -1 and the button is
    // disabled instead of the unsigned value wrapping round. With 3 models, index 2 disables next.
    if (engine::Button* button = next.get()) button->interactable = index < static_cast<int>(count) - 1;
}

std::string priceLabel(bool owned, int price) { return owned ? "Owned" : " " + std::to_string(price); }

std::string balanceLabel(int coins) { return "  " + std::to_string(coins); }

}  // namespace game::menu
