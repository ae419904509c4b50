#pragma once
// Text from outside (a content key, a script word) shown in a message: control bytes and bytes that are not
// UTF-8 appear as \xNN, so raw binary never reaches the terminal as it stands.

#include <string>
#include <string_view>

namespace engine {

std::string printable(std::string_view text);

}  // namespace engine
