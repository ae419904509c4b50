#pragma once
// A practice target: anything that hits it is counted, and its model wobbles away from the attacker. It has no
// hit points and never falls, so it suits a training corner or a test scene.
//
// Attacks find it because it stands on the "Enemy" layer: with `joinEnemyLayer` it puts itself and every
// object below it on that layer and tags itself "Enemy" when it awakes. Its collider must sit on the dummy's
// own object, where the hit boxes look for the component they hit.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/DamageObject.h"
#include "game/unit/IDamagable.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

class TrainingDummy : public engine::Component, public IDamagable<DamageObject> {
public:
    static constexpr std::string_view typeName = "TrainingDummy";
    static void describe(engine::TypeBuilder<TrainingDummy>& type) {
        type.state("hitCount", &TrainingDummy::hitCount)
            .state("lastDamage", &TrainingDummy::lastDamage)
            .field("model", &TrainingDummy::model)
            .field("wobbleAngle", &TrainingDummy::wobbleAngle)
            .field("wobbleTime", &TrainingDummy::wobbleTime)
            .field("wobbleSwings", &TrainingDummy::wobbleSwings)
            .field("hitSound", &TrainingDummy::hitSound)
            .field("joinEnemyLayer", &TrainingDummy::joinEnemyLayer)
            .state("playerDistance", &TrainingDummy::playerDistance)
            .operation("ResetCount", &TrainingDummy::ResetCount);
    }

    int hitCount = 0;         // hits taken since the start or the last ResetCount
    float lastDamage = 0.0f;  // damage of the last hit taken
    // The part that wobbles; the dummy's first child when not set, the dummy itself when it has none.
    engine::Handle<engine::SceneObject> model;
    float wobbleAngle = 12.0f;  // degrees of the first swing away from the attacker
    float wobbleTime = 0.5f;    // game seconds until the model is still again
    int wobbleSwings = 3;       // swings to one side or the other in that time, dying away
    std::string hitSound;       // played at the dummy on every hit; none for ""
    bool joinEnemyLayer = true; // puts the dummy on the "Enemy" layer and tag when it awakes
    // Read-only, for scripts and the practice corner: ground distance to the nearest object tagged "Player",
    // refreshed every frame; -1 while there is none.
    float playerDistance = -1.0f;

    // IDamagable: counts the hit, remembers its damage and wobbles (a new hit restarts the wobble).
    void Hit(DamageObject d) override;
    // Back to no hits.
    void ResetCount();

    // The model's tilt, in degrees about its own z axis, this long into a wobble that started away from +x (sign +1)
    // or -x (sign -1). Zero at the start and from wobbleTime on.
    float tiltAt(float seconds, float awaySign) const;

protected:
    void awake() override;
    void update() override;

private:
    engine::Routine wobble(float awaySign);

    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the model's local rotation when still
    engine::RoutineId wobbling_ = 0;
};

}  // namespace game
