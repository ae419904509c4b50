#pragma once
// The menu's selections by name, so tools (automation scripts, tests) can set them the way the menu does:
// "currentPlayer", "beltNum", "levelNumber", "DeslevelNumber" (destruction), "MonsterDeslevelNumber",
// "_currentWeapon", "selectedenemy", "selectedPlayer".

#include <span>
#include <string_view>

namespace game::selections {

// One named selection field.
struct SelectionField {
    std::string_view name;
    int* field;
};

// Every named field, in a fixed order; names are unique.
std::span<const SelectionField> allFields();

// The field called name, or nullptr when there is none.
int* find(std::string_view name);

}  // namespace game::selections
