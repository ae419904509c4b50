#pragma once
// A prop that bursts into pieces, in one of two uses:
// - a destructible prop (`fallingobject` false): any hit shatters it; `time` seconds later it is removed and
//   announced as a destroyed unit (the level's progress advances, the wave system hears of it);
// - a falling box (`fallingobject` true): dropped by the falling-box hazard, it takes `givedamage` hit points
//   from a fighter or enemy it lands on (no block, no knock-down), shatters on its first contact with a unit or
//   the environment and tells the hazard's marker that it has landed. Hits do nothing to it.
//
// Shattering hides `HidingObjs`, the prop's own mesh and collider, stops its body, and sends every piece of
// `Chunks` flying. A shattered prop whose automatic timer fires later shatters again; the first removal wins.
// The announcement is the enemies' own (EnemyActions::OnUnitDestroy), so a wave may list props among its units.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/DamageObject.h"
#include "game/unit/IDamagable.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class Fallingobject;

class DestructionandFallingController : public engine::Component, public IDamagable<DamageObject> {
public:
    static constexpr std::string_view typeName = "DestructionandFallingController";
    static void describe(engine::TypeBuilder<DestructionandFallingController>& type);

    static constexpr float LandingShake = 0.3f;

    std::vector<engine::Handle<engine::SceneObject>> Chunks;      // inactive pieces that fly off
    std::vector<engine::Handle<engine::SceneObject>> HidingObjs;  // parts shown while whole
    int Health = 100;                // kept for content; the prop has no hit points
    float ExplosionForce = 200.0f;   // force on each piece
    float ChunksRotation = 20.0f;    // spin factor of the pieces
    float strength = 5.0f;           // kept for content
    bool BreakByClick = false;       // kept for content
    bool DestroyAftertime = true;    // remove the prop `time` seconds after shattering
    float time = 15.0f;
    engine::Handle<engine::SceneObject> FX;  // shown when shattering
    bool AutoDestroy = true;         // shatter by itself AutoDestTime seconds after start
    float AutoDestTime = 2.0f;
    float givedamage = 5.0f;         // what a falling box takes from a unit it lands on
    bool fallingobject = false;      // the prop is a falling box
    engine::Handle<Fallingobject> Fallingobj;  // the hazard's marker, found at start
    static inline bool isboxhitted = false;    // a falling box has landed (never cleared)
    float BoxDmg = 10.0f;            // kept for content
    int timesShattered = 0;          // read-only: for scripts and tests

    // A destructible prop shatters; a falling box ignores hits.
    void Hit(DamageObject d) override;
    void Crushing();
    void DestructObject();
    void aftergettinghitfn();
    void camerashake();

protected:
    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void landOn(engine::SceneObject& other);

    bool removed_ = false;
    bool landed_ = false;
};

}  // namespace game
