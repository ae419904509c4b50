/*
 * Turns the fighter's physics contacts into pickups. Solid collisions and trigger overlaps both
 * end in touched, which compares the other object's layer with two indexes looked up once in awake
 * and passes the contact to freeGirl or collectCoin. The other systems are reached through their
 * static instance handles, so each is tested before use. The coin count is static and is set back
 * to 0 in start.
 */
#include "game/level/TriggerCheck.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/level/GirlDancing.h"
#include "game/level/LevelCalls.h"
#include "game/progress/GlobalAudioPlayer.h"

#include <string>

namespace game {

// A negative index means the name is unknown. That is logged here once, and the component keeps
// running.
void TriggerCheck::awake() {
    girlLayer_ = world().layers().nameToLayer("Girl");
    coinLayer_ = world().layers().nameToLayer("Coin");
    if (girlLayer_ < 0 || coinLayer_ < 0)
        engine::log::error("TriggerCheck on " + object().path() +
                           ": the layers \"Girl\" and \"Coin\" must be listed in project.json");
}

void TriggerCheck::start() { counter = 0; }

void TriggerCheck::onCollisionEnter(const engine::Collision& collision) {
    if (collision.object) touched(*collision.object);
}

void TriggerCheck::onTriggerEnter(engine::Collider& other) { touched(other.object()); }

void TriggerCheck::touched(engine::SceneObject& other) {
    // A coin already collected this frame is only removed at the frame's end; it must not count twice.
    if (other.isDestroyPending()) return;
    // Objects on other layers fall through both tests and are ignored.
    if (other.layer() == girlLayer_) freeGirl();
    else if (other.layer() == coinLayer_) collectCoin(other);
}

// The steps do not depend on each other: a missing wave system or GirlDancing is logged and the
// rest still runs.
void TriggerCheck::freeGirl() {
    if (EnemyWaveSystem* waves = EnemyWaveSystem::instance.get())
        waves->Girlisfree = true;
    else
        engine::log::error("TriggerCheck on " + object().path() + ": the girl was touched, but no wave system is active");
    GlobalAudioPlayer::PlaySFXAtPosition("Thankyou", transform().position());
    if (GirlDancing* girl = GirlDancing::instance.get())
        girl->girlfuntion();
    else
        engine::log::error("TriggerCheck on " + object().path() + ": the girl was touched, but there is no GirlDancing");
}

// Counts the coin even when no GameMangaer is active; only the HUD text is then left out. With
// counter at 2, the next coin makes it 3 and the text "3".
void TriggerCheck::collectCoin(engine::SceneObject& coin) {
    effectshow();
    GlobalAudioPlayer::PlaySFXAtPosition("ButtonStart", transform().position());
    // Leaves the coin pending until the frame's end, which is the state touched tests for when a
    // second contact arrives in the same frame.
    world().destroy(coin);
    ++counter;
    if (GameMangaer* manager = GameMangaer::instance.get())
        levelcalls::setText(manager->coincounter, std::to_string(counter), "coincounter", *manager);
}

void TriggerCheck::effectshow() {
    const engine::SceneObject* effect = pickupEffect.get();
    if (!effect) return;
    // Removed by a delayed destruction rather than a routine of the fighter, so that a fighter removed within
    // the second leaves no effect behind.
    engine::SceneObject& copy = world().instantiate(*effect, transform().position(), effect->transform().rotation());
    world().destroy(copy, EffectSeconds);
}

}  // namespace game
