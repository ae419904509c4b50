#pragma once
// Ends its object LifeTime seconds of game time after it starts: hides the object when `deactive` is set,
// removes it otherwise. The wait is a delayed call by name, so it survives the object being hidden meanwhile.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class TimeToLive : public engine::Component {
public:
    static constexpr std::string_view typeName = "TimeToLive";
    static void describe(engine::TypeBuilder<TimeToLive>& type) {
        type.field("LifeTime", &TimeToLive::LifeTime)
            .field("deactive", &TimeToLive::deactive)
            .operation("EndOfLife", &TimeToLive::EndOfLife);
    }

    float LifeTime = 1.0f;  // seconds of game time
    bool deactive = false;  // hide instead of remove

    // Hides or removes the object; what the delayed call makes.
    void EndOfLife();

protected:
    void start() override;
};

}  // namespace game
