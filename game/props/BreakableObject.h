#pragma once
// A breakable crate. Every hit plays its sound, leaves a broken copy, and may drop an item: the health pickup
// when `havehealth`, otherwise one of `spawnItem` (element w is the pickup of weapon w), where weapons 1 and 2
// drop only when the player owns them (the stored "Weapon1", "Weapon2" hold 1). It is no unit: it never counts
// for the level's progress. Hit through IDamagable, it stands on the "DestroyableObject" layer, where the
// attacks' hit boxes look.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/DamageObject.h"
#include "game/unit/IDamagable.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class BreakableObject : public engine::Component, public IDamagable<DamageObject> {
public:
    static constexpr std::string_view typeName = "BreakableObject";
    static void describe(engine::TypeBuilder<BreakableObject>& type) {
        type.field("hitSFX", &BreakableObject::hitSFX)
            .field("destroyedGO", &BreakableObject::destroyedGO)
            .field("orientToImpactDir", &BreakableObject::orientToImpactDir)
            .field("spawnItem", &BreakableObject::spawnItem)
            .field("health", &BreakableObject::health)
            .field("randomnumber", &BreakableObject::randomnumber)
            .field("spawnChance", &BreakableObject::spawnChance)
            .field("destroyOnHit", &BreakableObject::destroyOnHit)
            .field("havehealth", &BreakableObject::havehealth);
    }

    static constexpr float DropSpeed = 8.0f;  // a dropped item's upward speed

    std::string hitSFX;                                        // played at the crate on each hit; none for ""
    engine::Handle<engine::SceneObject> destroyedGO;           // broken crate, copied on each hit
    bool orientToImpactDir = false;                            // turn the broken copy away from the attacker
    std::vector<engine::Handle<engine::SceneObject>> spawnItem;  // weapon pickups, in weapon order
    engine::Handle<engine::SceneObject> health;                // the health pickup
    int randomnumber = 0;                                      // the last drawn element of spawnItem
    float spawnChance = 100.0f;                                // drop chance in percent
    bool destroyOnHit = false;                                 // remove the crate after the first hit
    bool havehealth = false;                                   // drop the health pickup instead of weapons

    void Hit(DamageObject d) override;

protected:
    void start() override;

private:
    // The pickup a draw of `index` drops; nullptr for none.
    const engine::SceneObject* weaponDrop(int index) const;
    void drop(const engine::SceneObject& item);
};

}  // namespace game
