#pragma once
// The boundary of a cleared wave: the wave system turns its area collider into a trigger and links this
// component to itself, so the fighter may walk through. The fighter passing starts the next wave, and the
// boundary then removes itself, so each boundary starts one wave at most.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyWaveSystem;

class AreaColliderTrigger : public engine::Component {
public:
    static constexpr std::string_view typeName = "AreaColliderTrigger";
    static void describe(engine::TypeBuilder<AreaColliderTrigger>& type);

    engine::Handle<game::EnemyWaveSystem> EnemyWaveSystem;  // empty until the wave system links it

protected:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
