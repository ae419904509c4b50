#pragma once
// The fighter's current state; other components read and write currentState directly.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/UnitStateEnum.h"

namespace game {

class UnitState : public engine::Component {
public:
    static constexpr std::string_view typeName = "UnitState";
    static void describe(engine::TypeBuilder<UnitState>& type) { type.field("currentState", &UnitState::currentState); }

    UNITSTATE currentState = UNITSTATE::IDLE;

    void SetState(UNITSTATE state) { currentState = state; }
};

}  // namespace game
