#pragma once
// The wave system of one level layout: the level's waves of units and its objective settings. It wakes when
// its layout is activated: it becomes `instance`, so the level manager finds the start point, and hides every
// unit until its wave begins. Enabling it freezes the game (time scale 0) until the objective panel's control
// or a resume lets time run again.
//
// At its start-up it counts the units of all waves (the progress bar's maximum), sets the countdown of bonus and
// time-limit levels going and releases the first wave. The waves then follow strictly in order: a wave ends when
// every one of its units has announced its destruction (EnemyActions::OnUnitDestroy); its boundary then turns
// into a trigger, the camera's area moves on to the next wave, and the fighter walking through the old boundary
// releases the next wave (AreaColliderTrigger). The last wave cleared sets obj0 (EnemyWaveProgress.cpp).
//
// Every frame, after all other per-frame work, it decides the level's outcome from the objective flags
// (EnemyWaveObjectives.cpp): a won level starts the manager's completion sequence, a time-limit level run out
// shows the fail panel.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/LevelHooks.h"
#include "game/level/EnemyWave.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class EnemyWaveSystem : public engine::Component, public IAttackerLimit {
public:
    static constexpr std::string_view typeName = "EnemyWaveSystem";
    static void describe(engine::TypeBuilder<EnemyWaveSystem>& type) {
        type.field("MaxAttackers", &EnemyWaveSystem::MaxAttackers)
            .field("EnemyWaves", &EnemyWaveSystem::EnemyWaves)
            .field("currentWave", &EnemyWaveSystem::currentWave)
            .field("activateSlowMotionOnLastHit", &EnemyWaveSystem::activateSlowMotionOnLastHit)
            .field("effectDuration", &EnemyWaveSystem::effectDuration)
            .field("Girlmission", &EnemyWaveSystem::Girlmission)
            .field("Girlisfree", &EnemyWaveSystem::Girlisfree)
            .field("obj0", &EnemyWaveSystem::obj0)
            .field("obj1", &EnemyWaveSystem::obj1)
            .field("timefinish", &EnemyWaveSystem::timefinish)
            .field("isbonuslevel", &EnemyWaveSystem::isbonuslevel)
            .field("fallingboxes", &EnemyWaveSystem::fallingboxes)
            .field("istimelimitlevel", &EnemyWaveSystem::istimelimitlevel)
            .field("levelObjectivetext", &EnemyWaveSystem::levelObjectivetext)
            .field("PlayerPosition", &EnemyWaveSystem::PlayerPosition)
            .field("Leveltime", &EnemyWaveSystem::Leveltime)
            .field("Levelprice", &EnemyWaveSystem::Levelprice)
            .field("totalEnemies", &EnemyWaveSystem::totalEnemies)
            .operation("StartNewWave", &EnemyWaveSystem::StartNewWave)
            .operation("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics);
    }

    // Seconds of game time from a wave's release to the dealing of its tactics.
    static constexpr float TacticsDelay = 0.1f;

    // The active layout's wave system: the last one that woke.
    // MaxAttackers, for the enemy registry.
    int maxAttackers() const override { return MaxAttackers; }
    static inline engine::Handle<EnemyWaveSystem> instance;

    int MaxAttackers = 3;                 // how many enemies attack at once
    std::vector<EnemyWave> EnemyWaves;    // the waves in play order
    int currentWave = 0;                  // the wave being fought, = the number of cleared waves
    bool activateSlowMotionOnLastHit = false;  // slow motion when the last wave is cleared
    float effectDuration = 1.5f;          // seconds of that slow motion
    bool Girlmission = false;             // the level also needs the girl freed
    bool Girlisfree = false;              // the fighter has touched the girl
    bool obj0 = false;                    // objective: every wave cleared
    bool obj1 = false;                    // objective: a bonus level's countdown has ended
    bool timefinish = false;              // a time-limit level's countdown has ended
    bool isbonuslevel = false;            // a countdown runs, coins count, and its end wins
    bool fallingboxes = false;            // boxes fall on the fighter every few seconds (GameMangaer's cycle)
    bool istimelimitlevel = false;        // a countdown runs, and its end loses
    std::string levelObjectivetext;       // shown on the objective panel
    engine::Handle<engine::SceneObject> PlayerPosition;  // the fighter starts at its position and rotation
    float Leveltime = 0.0f;               // countdown length in seconds for bonus and time-limit levels
    int Levelprice = 0;                   // coins paid for winning the level
    int totalEnemies = 0;                 // units in all waves, summed at start-up

    // Releases the current wave: its units shown, and their tactics dealt TacticsDelay later. Nothing once every
    // wave is over.
    void StartNewWave();
    // Deals the registry's tactics: the first MaxAttackers active enemies engage, the others keep medium distance.
    void SetEnemyTactics();

protected:
    // Becomes instance; when enabled, drops empty entries from every wave and hides every unit.
    void awake() override;
    // Listens for destroyed units, and freezes the game until the objective panel (or a resume) lets time run.
    void onEnable() override;
    void onDisable() override;
    // The unit count and the progress bar's maximum, the countdown, then the first wave's area and release.
    void start() override;
    // The objective check: the first outcome that applies is taken, once per level.
    void lateUpdate() override;

private:
    // Bonus and time-limit levels: the countdown set to Leveltime and started, and its display shown in place
    // of the progress bar (the coin counter too on bonus levels); every level's countdown length is Leveltime.
    void startCountdown();
    // A destroyed unit of the current wave leaves it; the wave emptied moves the fight on, or ends the level.
    void onUnitDestroy(engine::SceneObject* unit);
    // The cleared wave's boundary opened as a trigger, the current wave's area shown and given to the camera.
    void UpdateAreaColliders();
    bool allWavesCompleted() const;
    // The last-hit slow motion, when the layout asks for it.
    engine::Routine LevelComplete();
    // The time-limit loss: the level over, the HUD gone, the fail panel shown and the game frozen; no sound, ad,
    // prize or revive belongs to it.
    void timeLimitLoss();
};

}  // namespace game
