#pragma once
// A car to smash. It is a unit (an EnemyActions), so a wave may list it and its end counts on the progress bar.
// Each hit shakes the camera, plays `hitSFX`, may drop `spawnItem`, takes the hit's damage from its hit points
// and may turn a loose part away from the attacker. At 0 hit points it is announced destroyed at once, shrinks
// to its wreck and burns for 3 seconds, explodes (its paint goes to `colorEnd`) and is removed 3 seconds later.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemy/EnemyActions.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/IDamagable.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

class carscript : public EnemyActions, public IDamagable<DamageObject> {
public:
    static constexpr std::string_view typeName = "carscript";
    static void describe(engine::TypeBuilder<carscript>& type);

    static constexpr float HitShake = 0.2f;
    static constexpr float BurnSeconds = 3.0f;       // wrecked and burning before the explosion
    static constexpr float ExplodedSeconds = 3.0f;   // from the explosion to the removal
    static constexpr float DropSpeed = 8.0f;

    std::string hitSFX;                                        // on each hit; none for ""
    std::string explosionsfx;                                  // at the explosion; none for ""
    std::vector<engine::Handle<engine::Rigidbody>> destroyedGO;  // loose parts
    engine::Handle<engine::BoxCollider> box;                   // switched off when wrecked
    engine::Handle<engine::SceneObject> fire;
    engine::Handle<engine::SceneObject> explosion;
    glm::vec4 startcolor{1.0f};
    glm::vec4 colorEnd{0.0f, 0.0f, 0.0f, 1.0f};
    bool orientToImpactDir = false;
    glm::vec3 destroyedScale{1.0f, 0.6f, 1.0f};
    engine::Handle<engine::MeshRenderer> body;                 // the painted body
    engine::Handle<engine::SceneObject> spawnItem;             // a pickup that may drop on each hit
    engine::Handle<HealthSystem> healthSystem;                 // the car's own, found at start
    float spawnChance = 100.0f;

    void Hit(DamageObject d) override;
    void camerashake();
    void Playsound();
    void spawnitem();

protected:
    // A car has no animator to find; it only takes its health, paint and layer.
    void awake() override;
    void start() override;

private:
    engine::Routine lasthit();
    bool wrecked_ = false;
};

}  // namespace game
