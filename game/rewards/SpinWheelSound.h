#pragma once
// The wheel's tick: a 2D trigger beside the pointer that plays "btnclick" whenever one of the wheel's pegs (a
// collider on an object tagged "SpinColliders") passes into it.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class SpinWheelSound : public engine::Component {
public:
    static constexpr std::string_view typeName = "SpinWheelSound";
    static void describe(engine::TypeBuilder<SpinWheelSound>&) {}

protected:
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
