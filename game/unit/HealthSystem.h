#pragma once
// The hit points of a unit or a damageable prop. Reaching 0 is a unit's only death trigger: the "Death" message
// then goes to every component of its object. Every change is announced on the one static onHealthChange event,
// whose listeners (the HUD bars) tell units apart by the object they receive.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

class HealthSystem : public engine::Component {
public:
    static constexpr std::string_view typeName = "HealthSystem";
    static void describe(engine::TypeBuilder<HealthSystem>& type) {
        type.field("MaxHp", &HealthSystem::MaxHp)
            .field("CurrentHp", &HealthSystem::CurrentHp)
            .field("invulnerable", &HealthSystem::invulnerable)
            .field("HUDPortrait", &HealthSystem::HUDPortrait)
            .field("PlayerName", &HealthSystem::PlayerName)
            .operation("SubstractHealth", &HealthSystem::SubstractHealth)
            .operation("AddHealth", &HealthSystem::AddHealth)
            .operation("SendHealthUpdateEvent", &HealthSystem::SendHealthUpdateEvent);
    }

    // Raised with (CurrentHp / MaxHp, the unit's object) after every change and at start.
    static inline engine::Event<float, engine::SceneObject*> onHealthChange;

    float MaxHp = 20.0f;       // raised by the difficulty rule when the unit starts
    float CurrentHp = 20.0f;   // kept within 0..MaxHp
    bool invulnerable = false; // hits change nothing, but are still announced
    std::string HUDPortrait;   // sprite shown by the fighter's HUD bar
    std::string PlayerName;    // name shown by the fighter's HUD bar

    // Takes damage unless invulnerable; a result of exactly 0 sends "Death" (again on every such hit, the
    // receivers ignore repeats). Always announces the percentage afterwards.
    void SubstractHealth(float damage);
    // Heals, never above MaxHp, and announces the percentage.
    void AddHealth(int amount);
    // Announces the current percentage.
    void SendHealthUpdateEvent();
    bool isDead() const { return CurrentHp == 0.0f; }
    // CurrentHp / MaxHp; 0 when MaxHp is not above 0.
    float percentage() const;

protected:
    // Applies the difficulty rule to MaxHp, fills CurrentHp and announces it.
    void start() override;
};

}  // namespace game
