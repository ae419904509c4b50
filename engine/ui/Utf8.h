#pragma once
// Decoding of UTF-8 text into code points. A byte sequence that is not valid UTF-8 becomes U+FFFD, one per
// bad byte, so broken text shows as replacement marks instead of vanishing.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The code point that starts at byte `index` (which must be inside the text); moves `index` past it. Lets a
// caller walk a text without building a decoded copy.
char32_t nextCodePoint(std::string_view text, std::size_t& index);
// The whole text decoded.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
