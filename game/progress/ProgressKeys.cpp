/*
 * Builds indexed store keys with an unpadded number: "Weapon" and 0 give "Weapon0".
 */
#include "game/progress/ProgressKeys.h"

namespace game::keys {

std::string indexed(std::string_view literal, int index) { return std::string(literal) + std::to_string(index); }

}  // namespace game::keys
