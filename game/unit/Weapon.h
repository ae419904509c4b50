#pragma once
// A weapon a fighter can pick up and swing: its attack, its durability and the models of its whole and broken
// states. A plain record set in content on a weapon pickup; the fighter carries a copy while it holds it.

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/DamageObject.h"

#include <string>

namespace engine {
class World;
}

namespace game {

// When a use of a weapon is counted.
enum class DEGENERATETYPE {
    DEGENERATEONUSE = 0,  // every swing
    DEGENERATEONHIT = 1,  // only swings that hit something
};

}  // namespace game

template <>
struct engine::EnumNames<game::DEGENERATETYPE> {
    static constexpr std::string_view typeName = "DEGENERATETYPE";
    static constexpr engine::EnumEntry<game::DEGENERATETYPE> entries[] = {
        {"DEGENERATEONUSE", game::DEGENERATETYPE::DEGENERATEONUSE},
        {"DEGENERATEONHIT", game::DEGENERATETYPE::DEGENERATEONHIT},
    };
};

namespace game {

struct Weapon {
    static constexpr std::string_view typeName = "Weapon";
    static void describe(engine::TypeBuilder<Weapon>& type) {
        type.field("weaponName", &Weapon::weaponName)
            .field("playerHandPrefab", &Weapon::playerHandPrefab)
            .field("WeaponEndState", &Weapon::WeaponEndState)
            .field("timesToUse", &Weapon::timesToUse)
            .field("degenerateType", &Weapon::degenerateType)
            .field("damageObject", &Weapon::damageObject)
            .field("useSound", &Weapon::useSound)
            .field("breakSound", &Weapon::breakSound);
    }

    std::string weaponName;
    // The prototype of the model held in the hand; once equipped, the hand copy made from it.
    engine::Handle<engine::SceneObject> playerHandPrefab;
    // The prototype of the broken weapon, created where the hand copy was when the weapon breaks.
    engine::Handle<engine::SceneObject> WeaponEndState;
    int timesToUse = 1;  // remaining uses
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    DamageObject damageObject;  // the weapon's attack
    std::string useSound;       // played on every swing
    std::string breakSound;     // played when a use-counted weapon breaks

    // Counts one use, whatever the degenerate type (the swing decides whether to call it).
    void useWeapon();
    // Counts a use of a weapon that wears on hits, while it has uses left.
    void onHitSomething();
    // Creates a copy of WeaponEndState at the hand copy's position (keeping the prototype's rotation); nothing
    // without WeaponEndState, and a logged warning when there is no hand copy to take the position from.
    void BreakWeapon(engine::World& world) const;
};

}  // namespace game
