#pragma once
// The choices the menu hands to the level in memory: static fields that start at 0 when the program starts,
// keep their value across scene loads and are never saved. The menu's own components (the fighter and weapon
// carousels, the level lists, the versus screen) derive from these records, so `characterSelection::
// currentPlayer` names the same field in the menu and in the level.

namespace game::selections {

struct characterSelection {
    // The fighter in use, from 0.
    static inline int currentPlayer = 0;
    // The fighter last confirmed with the select button (also saved as "SelectedPlayer").
    static inline int selectedPlayer = 0;
};

struct WeaponSelection {
    // The weapon in use, from 0.
    static inline int _currentWeapon = 0;
};

struct Beltselection {
    // The chosen belt, from 1.
    static inline int beltNum = 0;
};

struct levelselection {
    // The chosen adventure level within the belt, from 1.
    static inline int levelNumber = 0;
};

struct DestructionMode {
    // The chosen destruction level, from 1.
    static inline int DeslevelNumber = 0;
};

struct MonsterMode {
    // The chosen monster level, from 1; separate from the destruction one.
    static inline int DeslevelNumber = 0;
};

struct Multiplayer {
    // The versus opponent, from 0.
    static inline int selectedenemy = 0;
};

// Every field back to 0, as at the start of the program; for tests.
inline void resetAll() {
    characterSelection::currentPlayer = 0;
    characterSelection::selectedPlayer = 0;
    WeaponSelection::_currentWeapon = 0;
    Beltselection::beltNum = 0;
    levelselection::levelNumber = 0;
    DestructionMode::DeslevelNumber = 0;
    MonsterMode::DeslevelNumber = 0;
    Multiplayer::selectedenemy = 0;
}

}  // namespace game::selections
