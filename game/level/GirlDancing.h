#pragma once
// The girl of a girl-mission level: she waits under her particle effect until the fighter touches her
// (TriggerCheck), then dances. Reached through `instance`.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class SceneObject;
}

namespace game {

class GirlDancing : public engine::Component {
public:
    static constexpr std::string_view typeName = "GirlDancing";
    static void describe(engine::TypeBuilder<GirlDancing>& type) {
        type.field("GirlParticle", &GirlDancing::GirlParticle)
            .field("GirlAnimator", &GirlDancing::GirlAnimator)
            .operation("girlfuntion", &GirlDancing::girlfuntion);
    }

    engine::Handle<engine::SceneObject> GirlParticle;  // shown while she waits
    engine::Handle<engine::Animator> GirlAnimator;     // her animation controller
    // The girl of the level.
    static inline engine::Handle<GirlDancing> instance;

    // She is free: her animation trigger "Dance" fires and her particle effect goes.
    void girlfuntion();

protected:
    void awake() override;
};

}  // namespace game
