#pragma once
// Hides a pooled object `seconds` of game time after each activation, so a pooled effect (a hit spark, a warning
// marker) gives its copy back to the pool by itself. Hiding, not removing: the pool keeps its copies.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class PooledLifetime : public engine::Component {
public:
    static constexpr std::string_view typeName = "PooledLifetime";
    static void describe(engine::TypeBuilder<PooledLifetime>& type) { type.field("seconds", &PooledLifetime::seconds); }

    float seconds = 1.0f;  // game seconds shown; 0 or less: until taken again

protected:
    void onEnable() override;

private:
    engine::Routine hideRoutine();
};

}  // namespace game
