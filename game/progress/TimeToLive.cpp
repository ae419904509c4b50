/*
 * Schedules its own end by name, so the string given to invoke must match the operation registered
 * in describe.
 */
#include "game/progress/TimeToLive.h"

#include "engine/core/World.h"

namespace game {

void TimeToLive::start() { invoke("EndOfLife", LifeTime); }

void TimeToLive::EndOfLife() {
    if (deactive)
        object().setActive(false);
    else
        world().destroy(object());
}

}  // namespace game
