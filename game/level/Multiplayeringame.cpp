/*
 * Runs a versus fight from set-up to victory. start launches the countdown routine, which prepares
 * the arena, the opponent and the fighter, holds the camera and input back while it counts, then
 * releases them and switches the opponent's AI on. From then on lateUpdate watches the shared flag
 * EnemyAI::isdead and hands a win to the level manager. opponent_ links the two halves of the
 * routine: bringInOpponent sets it and switchOpponentAIOn reads it after the waits.
 */
#include "game/level/Multiplayeringame.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/camera/CameraFollow.h"
#include "game/enemy/EnemyAI.h"
#include "game/input/InputManager.h"
#include "game/level/GameMangaer.h"
#include "game/level/LayoutStart.h"
#include "game/level/SceneLists.h"
#include "game/player/PlayerCombat.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/Selections.h"
#include "game/unit/UnitAnimator.h"

#include <string>

namespace game {

void Multiplayeringame::describe(engine::TypeBuilder<Multiplayeringame>& type) {
    type.field("enemieslist", &Multiplayeringame::enemieslist)
        .field("randomenviroment", &Multiplayeringame::randomenviroment)
        .field("Controls", &Multiplayeringame::Controls)
        .field("SpawnPoint", &Multiplayeringame::SpawnPoint)
        .field("Camera", &Multiplayeringame::Camera)
        .field("PlayerPosinmultilayer", &Multiplayeringame::PlayerPosinmultilayer)
        .field("Countdowntxt", &Multiplayeringame::Countdowntxt)
        .state("opponent", &Multiplayeringame::opponent_);
}

// Set already here, so that the level manager finds the fighter's start point whichever starts first.
void Multiplayeringame::awake() { instance = this; }

void Multiplayeringame::start() {
    instance = this;
    // A death in an earlier level must not end this fight.
    EnemyAI::isdead = false;
    startRoutine(countdown());
}

engine::Routine Multiplayeringame::countdown() {
    setReferenceActive(Controls, false, "Controls", *this);
    activateRandomEnvironment(*this, randomenviroment);
    bringInOpponent();
    if (GameMangaer* manager = GameMangaer::instance.get())
        manager->characteractiveformultuplayer();
    else
        engine::log::error(describeOwner(*this) + ": no level manager, so the fighter is not placed");
    // The scene's follow camera serves the other modes from their start; here it waits for the fight.
    setFollowCamera(false);
    setFighterInput(false);

    engine::Text* text = Countdowntxt.get();
    if (!text) engine::log::warning(describeOwner(*this) + ": Countdowntxt is not set");
    if (text) text->object().setActive(true);
    // Four steps of one second each, so the fight starts four seconds after "3" appears. Without a
    // text the sounds and the waits still run, and only the display is lost.
    for (const CountdownStep& step : Countdown) {
        GlobalAudioPlayer::PlaySFX(std::string(step.sound));
        if (text) text->text = std::string(step.text);
        co_await engine::waitSeconds(CountdownStepSeconds);
    }
    if (text) text->object().setActive(false);
    setFollowCamera(true);
    setFighterInput(true);
    switchOpponentAIOn();
    setReferenceActive(Controls, true, "Controls", *this);
}

// When the index has no usable element, opponent_ stays as it was. On a first run that is empty,
// and the rest of the countdown carries on without an opponent.
void Multiplayeringame::bringInOpponent() {
    const int index = selections::Multiplayer::selectedenemy;
    engine::SceneObject* chosen =
        listElement(enemieslist, index, "enemieslist", "opponent " + std::to_string(index), *this);
    if (!chosen) return;
    // The opponent is moved while still waiting to be activated, so that it appears at the spawn
    // point and is not seen jumping there.
    if (const engine::SceneObject* spawn = SpawnPoint.get()) {
        chosen->transform().setPosition(spawn->transform().position());
        chosen->transform().setRotation(spawn->transform().rotation());
    } else {
        engine::log::warning(describeOwner(*this) + ": SpawnPoint is not set; the opponent starts where it stands");
    }
    chosen->setActive(true);
    opponent_ = chosen;
}

void Multiplayeringame::setFollowCamera(bool on) {
    // An unset Camera and one whose object lacks a CameraFollow end in the same warning, and the
    // countdown goes on in both cases.
    engine::SceneObject* holder = Camera.get();
    CameraFollow* follow = holder ? holder->getComponent<CameraFollow>() : nullptr;
    if (follow)
        follow->setEnabled(on);
    else
        engine::log::warning(describeOwner(*this) + ": Camera holds no CameraFollow");
}

// Hiding the on-screen controls holds a touch player back; the keyboard and the gamepad reach the fighter
// through the input manager, which waits for the fight too.
void Multiplayeringame::setFighterInput(bool on) {
    // A scene without an InputManager is passed over silently, unlike a missing camera.
    if (InputManager* input = world().findObjectOfType<InputManager>()) input->setEnabled(on);
}

void Multiplayeringame::switchOpponentAIOn() {
    // The handle is read again here because the object may have gone during the seconds of
    // waiting. No message is needed for an empty one, since listElement has already logged a
    // failed choice.
    engine::SceneObject* chosen = opponent_.get();
    if (!chosen) return;
    EnemyAI* ai = chosen->getComponent<EnemyAI>();
    if (!ai) {
        engine::log::error("No EnemyAI component found on " + chosen->name());
        return;
    }
    // Two separate switches: the component's enabled state and the AI's own enableAI flag. Both
    // are set when the fight begins.
    ai->setEnabled(true);
    ai->enableAI = true;
}

void Multiplayeringame::lateUpdate() {
    if (!EnemyAI::isdead) return;
    // The flag is static and outlives the frame, so it is cleared before the reaction. Left set,
    // it would trigger the dance and the panel again on every later frame.
    EnemyAI::isdead = false;
    const PlayerCombat* fighter = PlayerCombat::instace.get();
    // The dance is optional: with no fighter or no animator it is skipped, and the completion
    // panel is still requested.
    if (UnitAnimator* animator = fighter ? fighter->animator.get() : nullptr)
        animator->SetAnimatorTrigger("Dancinghiphop");
    if (GameMangaer* manager = GameMangaer::instance.get()) manager->showmultiplayerpanel();
}

}  // namespace game
