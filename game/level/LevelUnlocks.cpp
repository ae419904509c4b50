/*
 * Moves the progress counters after a win. WonLevel::current copies the saved mode and the menu's
 * selections, and unlockAfterWin picks the counter of that mode and lets raiseIfHighest compare it
 * with the level won. In adventure the result also decides whether the next belt opens.
 */
#include "game/level/LevelUnlocks.h"

#include "engine/core/KeyValueStore.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

#include <string_view>

namespace game {
namespace {

constexpr int BeltLevelsBeforeNextBelt = 5;

// Raises the counter under `key` by 1 when it holds `wonLevel`; returns the new value, or 0 when unchanged.
int raiseIfHighest(engine::KeyValueStore& store, std::string_view key, int wonLevel) {
    const int unlocked = store.getInt(key, 0);
    // A missing counter reads 0, which matches no level counted from 1, so such a win unlocks
    // nothing until the key has been set.
    if (unlocked != wonLevel) return 0;
    store.setInt(key, unlocked + 1);
    return unlocked + 1;
}

}  // namespace

WonLevel WonLevel::current(const engine::KeyValueStore& store) {
    return {store.getInt(keys::ModetoPlay, 0), selections::Beltselection::beltNum,
            selections::levelselection::levelNumber, selections::DestructionMode::DeslevelNumber,
            selections::MonsterMode::DeslevelNumber};
}

void unlockAfterWin(engine::KeyValueStore& store, const WonLevel& level) {
    switch (static_cast<GameMode>(level.mode)) {
    case GameMode::Adventure: {
        const int unlocked = raiseIfHighest(store, keys::indexed(keys::lvlunlock, level.beltNum), level.levelNumber);
        // Winning level 4 of belt 2 raises its counter to 5; with beltunlock at 2, 3 is stored. A
        // beltunlock already above 2 stays, so a win in an earlier belt never lowers it.
        if (unlocked >= BeltLevelsBeforeNextBelt && store.getInt(keys::beltunlock, 1) <= level.beltNum)
            store.setInt(keys::beltunlock, level.beltNum + 1);
        break;
    }
    case GameMode::Destruction: raiseIfHighest(store, keys::Deslvlunlock, level.destructionLevel); break;
    case GameMode::Monster: raiseIfHighest(store, keys::Monlvlunlock, level.monsterLevel); break;
    default: break;  // versus unlocks nothing
    }
}

}  // namespace game
