/*
 * Polls the selected index each update and rewrites the label when it differs from the one last
 * shown.
 */
#include "game/menu/ShownItemName.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/progress/Selections.h"

namespace game {

int ShownItemName::index() const {
    switch (item) {
    case ShownItem::Fighter: return selections::characterSelection::currentPlayer;
    case ShownItem::Weapon: return selections::WeaponSelection::_currentWeapon;
    case ShownItem::Opponent: break;
    }
    // Opponent leaves the switch to reach this return, which also covers a value outside the enum.
    return selections::Multiplayer::selectedenemy;
}

void ShownItemName::show(int shown) {
    shown_ = shown;
    if (auto* label = getComponent<engine::Text>())
        label->text = shown >= 0 && shown < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(shown)]
                                                                          : std::string{};
}

// Writes without comparing, so the label is right from the first frame.
void ShownItemName::onEnable() { show(index()); }

void ShownItemName::update() {
    if (const int now = index(); now != shown_) show(now);
}

}  // namespace game
