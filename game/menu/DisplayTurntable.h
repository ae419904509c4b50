#pragma once
// Turns its object slowly about the vertical axis, as a shop's display stand turns what it shows. It runs in
// real time, so the stand turns at the same pace whatever the game's time scale.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class DisplayTurntable : public engine::Component {
public:
    static constexpr std::string_view typeName = "DisplayTurntable";
    static void describe(engine::TypeBuilder<DisplayTurntable>& type) {
        type.field("degreesPerSecond", &DisplayTurntable::degreesPerSecond);
    }

    float degreesPerSecond = 30.0f;

protected:
    void update() override;
};

}  // namespace game
