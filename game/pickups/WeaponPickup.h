#pragma once
// A weapon lying in the level. It tells a fighter who comes within pickUpRange that it can be picked up
// ("ItemInRange", and "ItemOutOfRange" when the fighter walks off), and hands its weapon over when the fighter
// picks it up ("OnPickup"). Whatever weapon it holds takes the damage and durability of the weapon chosen in
// the menu when the pickup starts.
//
// The fighters it watches are those tagged "Player" when it starts and again after every revive, so that the
// new fighter standing where the old one fell can pick it up too.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/Weapon.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class WeaponPickup : public engine::Component {
public:
    static constexpr std::string_view typeName = "WeaponPickup";
    static void describe(engine::TypeBuilder<WeaponPickup>& type) {
        type.field("weapon", &WeaponPickup::weapon)
            .field("SFX", &WeaponPickup::SFX)
            .field("pickupEffect", &WeaponPickup::pickupEffect)
            .field("pickUpRange", &WeaponPickup::pickUpRange)
            .field("Players", &WeaponPickup::Players)
            .state("playerinRange", &WeaponPickup::playerinRange)
            .operation("OnPickup", &WeaponPickup::OnPickup)
            .operation("onrevive", &WeaponPickup::onrevive);
    }

    Weapon weapon;                                       // what the fighter gets
    std::string SFX;                                     // played when picked up; none for ""
    engine::Handle<engine::SceneObject> pickupEffect;    // prototype created at the pickup when picked up
    float pickUpRange = 1.0f;                            // distance within which a fighter is in range
    std::vector<engine::Handle<engine::SceneObject>> Players;  // the fighters watched
    engine::Handle<engine::SceneObject> playerinRange;   // the fighter told it is in range, if any

    // The fighter picks the weapon up: effect, sound, hand-over to its PlayerCombat, and the pickup goes.
    void OnPickup(engine::SceneObject* player);
    // Collects the fighters tagged "Player" again: a revive has put a new one in the level.
    void onrevive();

protected:
    // Listens for revives while enabled.
    void onEnable() override;
    void onDisable() override;
    // Takes the chosen weapon's damage and durability, and the fighters tagged "Player".
    void start() override;
    // Tells fighters when they come into range or leave it.
    void lateUpdate() override;
};

}  // namespace game
