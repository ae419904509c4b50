#pragma once
// The record of one attack, configured in content: the fighter's and enemies' attack tables, weapons and
// projectiles hold these. The attacker sets `inflictor` every time it uses the record.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

struct DamageObject {
    static constexpr std::string_view typeName = "DamageObject";
    static void describe(engine::TypeBuilder<DamageObject>& type) {
        type.field("animTrigger", &DamageObject::animTrigger)
            .field("damage", &DamageObject::damage)
            .field("duration", &DamageObject::duration)
            .field("comboResetTime", &DamageObject::comboResetTime)
            .field("forwardForce", &DamageObject::forwardForce)
            .field("knockBackForce", &DamageObject::knockBackForce)
            .field("hitSFX", &DamageObject::hitSFX)
            .field("knockDown", &DamageObject::knockDown)
            .field("slowMotionEffect", &DamageObject::slowMotionEffect)
            .field("DefenceOverride", &DamageObject::DefenceOverride)
            .field("isGroundAttack", &DamageObject::isGroundAttack)
            .field("animationClip", &DamageObject::animationClip)
            .field("animationSpeed", &DamageObject::animationSpeed)
            .field("CollSize", &DamageObject::CollSize)
            .field("collDistance", &DamageObject::collDistance)
            .field("collHeight", &DamageObject::collHeight)
            .field("hitTime", &DamageObject::hitTime)
            .field("inflictor", &DamageObject::inflictor);
    }

    DamageObject() = default;
    // An attack of `damage` hit points by `inflictor`, everything else at its default.
    DamageObject(int damageAmount, engine::SceneObject* by) : damage(static_cast<float>(damageAmount)), inflictor(by) {}

    std::string animTrigger;        // the animation trigger that plays the attack; empty: skipped where the
                                    // attack tables say so
    float damage = 0.0f;            // hit points taken from the victim
    float duration = 1.0f;          // seconds until the attacker is ready again
    float comboResetTime = 0.5f;    // extra seconds after duration in which the next press continues a chain
    float forwardForce = 0.0f;      // above 0: the attacker is pushed forward at this speed as the attack starts
    float knockBackForce = 0.0f;    // carried, not read by the combat logic
    std::string hitSFX;             // sound played at the victim when the attack lands
    bool knockDown = false;
    bool slowMotionEffect = false;  // landing on an enemy slows the game for 0.2 real seconds
    bool DefenceOverride = false;   // cannot be blocked
    bool isGroundAttack = false;    // can hit an enemy lying on the ground
    std::string animationClip;      // carried, not read by the combat logic
    float animationSpeed = 1.0f;    // carried, not read by the combat logic
    float CollSize = 0.0f;          // width and height of the hit box
    float collDistance = 0.0f;      // hit box centre ahead of the attacker, along x in the facing direction
    float collHeight = 0.0f;        // hit box centre above the attacker's origin
    float hitTime = 0.0f;           // carried, not read by the combat logic
    engine::Handle<engine::SceneObject> inflictor;
};

}  // namespace game
