#pragma once
// The fighter's special power, a pooled object placed at the fighter's emitter (PlayerCombat::InstianteFireBall).
// Each activation disarms its collider for `timetodisappear` seconds (a flying power also sets off along the
// fighter's facing) and ends it 3 seconds later. Every enemy it touches with hit points left loses `Damage`,
// shows the electric hit effect, plays a hit reaction and is frozen in place for 1.5 seconds; the first hit
// ends the power 1.5 seconds later, and ending it never leaves an enemy frozen.
//
// `Damage` is read once, at the first activation, from the first SpecialPower attack of the fighter tagged
// "Player", so it already includes the fighter's damage upgrade.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/unit/DIRECTION.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Rigidbody;
}

namespace game {

class SpecialPower : public engine::Component {
public:
    static constexpr std::string_view typeName = "SpecialPower";
    static void describe(engine::TypeBuilder<SpecialPower>& type) {
        type.field("Damage", &SpecialPower::Damage)
            .field("speed", &SpecialPower::speed)
            .field("effectDuration", &SpecialPower::effectDuration)
            .field("timetodisappear", &SpecialPower::timetodisappear)
            .field("Target", &SpecialPower::Target)
            .field("direction", &SpecialPower::direction)
            .field("Collider", &SpecialPower::Collider)
            .field("isProjectileObject", &SpecialPower::isProjectileObject)
            .field("activateSlowMotionOnHit", &SpecialPower::activateSlowMotionOnHit)
            .field("HitEffect", &SpecialPower::HitEffect)
            .field("hitCount", &SpecialPower::hitCount);
    }

    static constexpr float ActiveSeconds = 3.0f;   // an activation ends this long after it began
    static constexpr float FreezeSeconds = 1.5f;   // a touched enemy is held this long; the power ends as long
                                                   // after its first hit

    float Damage = 0.0f;                 // hit points taken from each enemy touched; set at the first activation
    float speed = 10.0f;                 // flight speed of a moving power
    float effectDuration = 1.0f;         // real seconds of slow motion on a hit
    float timetodisappear = 0.0f;        // seconds after activation before the collider is armed
    engine::Handle<engine::SceneObject> Target;  // the enemy last touched
    DIRECTION direction = DIRECTION::Left;       // flight direction
    engine::Handle<engine::BoxCollider> Collider;  // the contact area
    bool isProjectileObject = false;     // the power flies
    bool activateSlowMotionOnHit = true; // a hit starts slow motion
    std::string HitEffect;               // pool tag of the electric hit effect
    int hitCount = 0;                    // read-only: enemies hit during this activation

protected:
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void readDamage();
    void touch(engine::SceneObject& other);
    engine::Routine armRoutine();
    engine::Routine endRoutine(float seconds);

    bool damageRead_ = false;
    bool hitThisActivation_ = false;
    engine::RoutineId endTimer_ = 0;
    // The enemies held now, released at the latest when the power ends. Kept between activations.
    std::vector<engine::Handle<engine::Rigidbody>> held_;
};

// Frees a unit's body the way units normally stand: no constraints, then rotation frozen.
void releaseUnitBody(engine::Rigidbody& body);

}  // namespace game
