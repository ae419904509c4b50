#pragma once
// A health pack lying in the level: the first fighter that comes within pickUpRange gets RestoreHP hit points
// back and the pack goes. The fighters it watches are those tagged "Player" at its start and again after every
// revive (GameMangaer::onrespawn, heard through LevelHooks), so a revived fighter can still pick it up.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class HealthPickup : public engine::Component {
public:
    static constexpr std::string_view typeName = "HealthPickup";
    static void describe(engine::TypeBuilder<HealthPickup>& type) {
        type.field("RestoreHP", &HealthPickup::RestoreHP)
            .field("pickupSFX", &HealthPickup::pickupSFX)
            .field("pickupEffect", &HealthPickup::pickupEffect)
            .field("pickUpRange", &HealthPickup::pickUpRange)
            .field("Players", &HealthPickup::Players)
            .operation("onrevive", &HealthPickup::onrevive);
    }

    int RestoreHP = 1;                                 // hit points given back
    std::string pickupSFX;                             // played at the pickup; none for ""
    engine::Handle<engine::SceneObject> pickupEffect;  // prototype created at the pickup when taken
    float pickUpRange = 1.0f;                          // distance within which a fighter takes it
    std::vector<engine::Handle<engine::SceneObject>> Players;  // the fighters watched

    // Watches the fighters tagged "Player" now (after a revive).
    void onrevive();

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    // Gives the health to the first watched fighter in range.
    void lateUpdate() override;
};

}  // namespace game
