#pragma once
// The versus controller on the versus mode object. When that object becomes active it picks a random arena,
// brings in the opponent the menu chose (`Multiplayer.selectedenemy`) at its spawn point, asks the level
// manager to place the fighter, and counts "3", "2", "1", "FIGHT" a second apart with their sounds, the fight
// controls hidden (the keyboard and the gamepad held back with them) and the opponent's AI off. A second after
// "FIGHT" the follow camera, the fighter's input, the opponent's AI and the controls are switched on. The bout
// is won when an enemy falls (`EnemyAI.isdead`): the fighter dances and the level manager's versus completion
// runs. The loss is the fighter's fall, which the manager handles.
//
// An opponent index the list does not have is logged and the fight goes on without an opponent, rather than
// reading past the list.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class Multiplayeringame : public engine::Component {
public:
    static constexpr std::string_view typeName = "Multiplayeringame";
    static void describe(engine::TypeBuilder<Multiplayeringame>& type);

    using ObjectRef = engine::Handle<engine::SceneObject>;

    // One countdown step: the sound played and the text shown, a second apart.
    struct CountdownStep {
        std::string_view sound;
        std::string_view text;
    };
    static constexpr CountdownStep Countdown[] = {{"3", "3"}, {"2", "2"}, {"1", "1"}, {"Fight", "FIGHT"}};
    static constexpr float CountdownStepSeconds = 1.0f;

    std::vector<ObjectRef> enemieslist;        // the opponents, element = Multiplayer.selectedenemy; AI off
    std::vector<ObjectRef> randomenviroment;   // the arenas, one picked per fight
    ObjectRef Controls;                        // the on-screen fight controls
    ObjectRef SpawnPoint;                      // where the opponent starts (position and rotation)
    ObjectRef Camera;                          // holds the follow camera, switched on when the fight starts
    ObjectRef PlayerPosinmultilayer;           // where the fighter starts (read by the level manager)
    engine::Handle<engine::Text> Countdowntxt; // the countdown text
    static inline engine::Handle<Multiplayeringame> instance;  // the versus controller of the scene

    // The opponent brought in for this fight, or nothing before the countdown began or without one.
    engine::SceneObject* opponent() const { return opponent_.get(); }

protected:
    void awake() override;
    void start() override;
    // The result check, after every other per-frame work.
    void lateUpdate() override;

private:
    engine::Routine countdown();
    void bringInOpponent();
    void setFollowCamera(bool on);
    void setFighterInput(bool on);
    void switchOpponentAIOn();

    ObjectRef opponent_;
};

}  // namespace game
