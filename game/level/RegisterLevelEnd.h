#pragma once
// The types of the level's end and its events: completion, failure and revive, the panels' controls and
// rewarded videos, coin pickups, the girl mission and the countdown.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerLevelEndTypes(engine::TypeRegistry& types);
}
