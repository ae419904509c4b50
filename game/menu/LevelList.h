#pragma once
// What the three level lists share (adventure levels of a belt, destruction levels, monster levels): the
// first time a list is shown it reads how many of its levels are unlocked from its key (1 when missing),
// writes that count back so the key exists from then on, and locks the buttons beyond it. Pressing a level
// stores its number in the list's static level number and loads "01_Game" behind the loading screen; the mode
// was stored by the mode button before the list opened.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace game::menu {

class LevelList : public engine::Component {
public:
    // Stores the level number (from 1) and starts the level load.
    void selectLevel(int levelNumber);

protected:
    // The lock display, the first time the list is shown (in that same frame, so no frame shows it unlocked).
    void onEnable() override;

    // The list's buttons in level order and their parallel lock images.
    virtual const std::vector<engine::Handle<engine::Button>>& buttons() const = 0;
    virtual const std::vector<engine::Handle<engine::SceneObject>>& lockImages() const = 0;
    // The progress-store key of the unlock count.
    virtual std::string unlockKey() const = 0;
    // The static level number the level scene reads.
    virtual int& chosenLevel() = 0;

private:
    bool locksShown_ = false;
};

}  // namespace game::menu
