#pragma once
// What winning a level unlocks in the progress store. A level unlocks the next one of its list only when it
// was the highest unlocked level there, so a replay writes nothing. An adventure belt has five levels; the
// next belt unlocks when the belt's counter reaches 5, which winning its fourth level does.
//
//   mode played    condition                                         writes
//   adventure      "lvlunlock" + belt (missing 0) == level number    that key + 1; from 5 on, "beltunlock"
//                                                                    (missing 1) := belt + 1 unless above belt
//   destruction    "Deslvlunlock" (missing 0) == level number        that key + 1
//   monster        "Monlvlunlock" (missing 0) == level number        that key + 1
//   versus         -                                                 nothing

namespace engine {
class KeyValueStore;
}

namespace game {

// The level just won: the saved mode and the menu's selections.
struct WonLevel {
    int mode = 0;              // "ModetoPlay"
    int beltNum = 0;           // adventure belt, from 1
    int levelNumber = 0;       // adventure level within the belt, from 1
    int destructionLevel = 0;  // destruction level, from 1
    int monsterLevel = 0;      // monster level, from 1

    // The saved mode and the selections as they stand now.
    static WonLevel current(const engine::KeyValueStore& store);
};

// Writes the unlock keys for the won level; nothing for a replay, versus or an unknown mode.
void unlockAfterWin(engine::KeyValueStore& store, const WonLevel& level);

}  // namespace game
