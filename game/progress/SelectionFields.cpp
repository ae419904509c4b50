#include "game/progress/SelectionFields.h"

#include "game/progress/Selections.h"

#include <array>

namespace game::selections {

std::span<const SelectionField> allFields() {
    // Destruction and monster levels share a field name in the game; the monster one takes a prefix here.
    static const std::array<SelectionField, 8> fields{{
        {"currentPlayer", &characterSelection::currentPlayer},
        {"selectedPlayer", &characterSelection::selectedPlayer},
        {"_currentWeapon", &WeaponSelection::_currentWeapon},
        {"beltNum", &Beltselection::beltNum},
        {"levelNumber", &levelselection::levelNumber},
        {"DeslevelNumber", &DestructionMode::DeslevelNumber},
        {"MonsterDeslevelNumber", &MonsterMode::DeslevelNumber},
        {"selectedenemy", &Multiplayer::selectedenemy},
    }};
    return fields;
}

int* find(std::string_view name) {
    for (const auto& entry : allFields()) {
        if (entry.name == name) return entry.field;
    }
    return nullptr;
}

}  // namespace game::selections
