#pragma once
// Decoding of UTF-8 text into code points. A byte sequence that is not valid UTF-8 becomes U+FFFD, one per
// bad byte, so broken text shows as replacement marks instead of vanishing.

#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
