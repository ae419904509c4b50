#pragma once
// The fighter's contacts with the level's pickups, on the fighter prototype. Touching a coin (an object on the
// layer "Coin") collects it: a pickup effect for a second, a sound, the coin gone, and the counter and the HUD's
// coin count one higher; the level's end pays 10 coins for each. Touching the girl (layer "Girl") frees her:
// the wave system's Girlisfree, her thanks and her dance.
//
// The counter starts again at 0 whenever a fighter starts, so a revived fighter counts from 0 (the HUD keeps
// its last text until the next coin).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class SceneObject;
}

namespace game {

class TriggerCheck : public engine::Component {
public:
    static constexpr std::string_view typeName = "TriggerCheck";
    static void describe(engine::TypeBuilder<TriggerCheck>& type) {
        type.field("pickupEffect", &TriggerCheck::pickupEffect);
    }

    // Seconds the pickup effect stays.
    static constexpr float EffectSeconds = 1.0f;

    engine::Handle<engine::SceneObject> pickupEffect;  // prototype of the coin pickup effect; none when unset
    // Coins picked up since the last fighter started.
    static inline int counter = 0;

protected:
    void awake() override;
    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void touched(engine::SceneObject& other);
    void freeGirl();
    void collectCoin(engine::SceneObject& coin);
    void effectshow();

    int girlLayer_ = -1;
    int coinLayer_ = -1;
};

}  // namespace game
